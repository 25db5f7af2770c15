#include "OutputCard.h"

#include "OutputModes.h"
#include "ProposalLimits.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <limits>
#include <utility>

namespace BPrivate {

namespace {

// What of a layout the screen must show as it was asked: the heads that are on, their
// sizes, refreshes and places, the TV standards, and the screen's size where it has one of
// its own. A compositor may round a scale or a refresh it was given, so the refresh is
// compared to the hertz.
bool
Shows(const OutputLayout& shown, const OutputLayout& asked)
{
	if (asked.width > 0 && (shown.width != asked.width || shown.height != asked.height))
		return false;
	for (const OutputHeadState& head : asked.heads) {
		const OutputHeadState* now = FindHeadState(shown, head.name);
		if (now == nullptr || now->enabled != head.enabled
			|| now->tvStandard != head.tvStandard)
			return false;
		if (head.enabled && (now->mode.width != head.mode.width
				|| now->mode.height != head.mode.height
				|| (now->mode.refresh + 500) / 1000 != (head.mode.refresh + 500) / 1000
				|| now->x != head.x || now->y != head.y || now->transform != head.transform))
			return false;
	}
	return true;
}

}	// namespace


OutputCard::OutputCard(std::unique_ptr<OutputBackend> backend)
	:
	fBackend(std::move(backend))
{
	if (fBackend->Probe(&fProbed, &fInitError) == B_OK && fProbed.heads.empty())
		fInitError = fProbed.what + " reports no output";
	fMonitors.assign(2, MonitorLimits{std::numeric_limits<uint32>::max(),
		std::numeric_limits<uint32>::max(), std::numeric_limits<uint16>::max(),
		std::numeric_limits<uint16>::max()});
	fBackend->SetWatcher(this);
}


// The backend goes first, and its thread with it, while what the watcher uses still is.
OutputCard::~OutputCard()
{
	fBackend.reset();
}


status_t
OutputCard::InitCheck(std::string* error) const
{
	if (fInitError.empty())
		return B_OK;
	*error = fInitError;
	return B_ERROR;
}


bool
OutputCard::ScreenValid() const
{
	std::lock_guard<std::mutex> lock(fLock);
	return fInitError.empty() && ChooseOutputHeads(fProbed).primary != nullptr;
}


void
OutputCard::SetLostHook(LostHook lost)
{
	std::lock_guard<std::mutex> lock(fHookLock);
	fLostHook = std::move(lost);
}


void
OutputCard::SetModeChangedHook(ModeChangedHook hook)
{
	std::lock_guard<std::mutex> lock(fHookLock);
	fHook = std::move(hook);
}


// On the backend's thread. The mode is the screen's as the backend read it, so the card's
// lock, which a follower of the monitors holds while it waits, is not needed.
void
OutputCard::ScreenChanged(const OutputScreen& screen)
{
	display_mode mode = _ModeOf(screen);
	std::lock_guard<std::mutex> lock(fHookLock);
	if (fHook)
		fHook(mode);
}


void
OutputCard::ScreenGone(const std::string& gone)
{
	_TellGone(gone);
}


void
OutputCard::_TellGone(const std::string& gone) const
{
	std::lock_guard<std::mutex> lock(fHookLock);
	if (fLostHook)
		fLostHook(gone);
}


// Called with the lock held after a request failed. A screen that has gone ends the process
// through the hook with one line, so nothing else is told.
void
OutputCard::_CheckGone() const
{
	std::string gone = fBackend->Gone();
	if (!gone.empty())
		_TellGone(gone);
}


// Called with the lock held.
status_t
OutputCard::_Reprobe(std::string* error) const
{
	if (fBackend->Probe(&fProbed, error) == B_OK)
		return B_OK;
	_CheckGone();
	if (!fBackend->Lost())
		fprintf(stderr, "%s: %s\n", fBackend->Name(), error->c_str());
	return B_ERROR;
}


// Called with the lock held, after a request that changes the screen went unanswered: the
// compositor takes it when it comes back, so the card waits for that rather than take the
// screen for what it showed before. Each probe waits out the backend's deadline; nothing
// polls. B_OK once the compositor answered, fProbed then being what it shows.
status_t
OutputCard::_AwaitAnswer(const std::string& silence, const char* waiting,
	std::string* error) const
{
	const auto since = std::chrono::steady_clock::now();
	fprintf(stderr, "%s: %s; %s\n", fBackend->Name(), silence.c_str(), waiting);
	status_t status;
	do
		status = fBackend->Probe(&fProbed, error);
	while (status == B_TIMED_OUT);
	if (status == B_OK) {
		auto seconds = std::chrono::duration_cast<std::chrono::seconds>(
			std::chrono::steady_clock::now() - since).count();
		fprintf(stderr, "%s: the compositor answered again after %lld more seconds\n",
			fBackend->Name(), static_cast<long long>(seconds));
	}
	return status;
}


status_t
OutputCard::GetModeList(std::vector<display_mode>* modes) const
{
	std::lock_guard<std::mutex> lock(fLock);
	std::string error;
	if (_Reprobe(&error) != B_OK) {
		modes->clear();
		return B_ERROR;
	}
	*modes = OutputModeList(fProbed);
	return B_OK;
}


status_t
OutputCard::GetCurrentMode(display_mode* mode) const
{
	std::lock_guard<std::mutex> lock(fLock);
	std::string error;
	status_t status = _Reprobe(&error);
	*mode = _ModeOf(fProbed);
	return status;
}


display_mode
OutputCard::_ModeOf(const OutputScreen& screen) const
{
	std::string oddity;
	display_mode mode = OutputCurrentMode(screen, &oddity);
	std::lock_guard<std::mutex> lock(fOddityLock);
	if (!oddity.empty() && !(fOddityTold == screen.layout)) {
		fOddityTold = screen.layout;
		fprintf(stderr, "%s: %s; shown as one head until a mode is set\n", fBackend->Name(),
			oddity.c_str());
	}
	return mode;
}


status_t
OutputCard::ProposeMode(display_mode* target, const display_mode* low,
	const display_mode* high, std::string* reason) const
{
	if (target == nullptr)
		return B_BAD_VALUE;
	std::lock_guard<std::mutex> lock(fLock);
	return ProposeOutputMode(fProbed, target, low, high, reason);
}


std::string
OutputCard::CannotChangeMonitors() const
{
	return fBackend->CannotChangeMonitors();
}


status_t
OutputCard::CanSetMode(const display_mode& mode, std::string* reason) const
{
	std::string cannot = fBackend->CannotChangeMonitors();
	if (!cannot.empty())
		return RefuseWith(reason, cannot);
	std::lock_guard<std::mutex> lock(fLock);
	OutputLayout layout;
	std::string moved;
	return _LayoutFor(mode, &layout, &moved, reason);
}


bool
OutputCard::ShowsExactly(const display_mode& mode) const
{
	std::lock_guard<std::mutex> lock(fLock);
	OutputLayout layout;
	std::string ignored;
	return _Reprobe(&ignored) == B_OK
		&& OutputLayoutForMode(fProbed, mode, &layout, &ignored) == B_OK
		&& Shows(fProbed.layout, layout);
}


// The layout is made from the one in force now, so that a change made by another program
// since the last request is not undone by accident.
status_t
OutputCard::SetMode(const display_mode& mode, std::string* reason)
{
	std::lock_guard<std::mutex> lock(fLock);
	std::string why = fBackend->CannotChangeMonitors();
	std::string moved;
	OutputLayout layout;
	fMoved.clear();
	status_t status = why.empty() ? fBackend->Probe(&fProbed, &why) : B_ERROR;
	if (status == B_OK)
		status = _LayoutFor(mode, &layout, &moved, &why);
	if (status == B_OK)
		status = _Put(layout, &why);
	if (status != B_OK)
		return _Failed("mode", why, reason);
	fMoved = moved;
	if (!fMoved.empty())
		fprintf(stderr, "%s: %s\n", fBackend->Name(), fMoved.c_str());
	return B_OK;
}


// Called with the lock held. The other heads stay where they are unless the compositor
// refuses them there; then they move along with the card's heads, if it takes that. A
// compositor that did not answer is not asked again.
status_t
OutputCard::_LayoutFor(const display_mode& mode, OutputLayout* layout, std::string* moved,
	std::string* reason) const
{
	if (OutputLayoutForMode(fProbed, mode, layout, reason, moved) != B_OK)
		return B_ERROR;
	status_t status = fBackend->Verify(*layout, reason);
	if (status != B_ERROR)
		return status;
	OutputLayout beside;
	std::string besideMoved;
	std::string ignored;
	if (OutputLayoutBesideHeads(fProbed, mode, &beside, &ignored, &besideMoved) != B_OK
		|| besideMoved.empty() || fBackend->Verify(beside, &ignored) != B_OK)
		return B_ERROR;
	*layout = std::move(beside);
	*moved = "the compositor would not keep every other head where it was: " + besideMoved;
	return B_OK;
}


std::string
OutputCard::TakeMovedOutputs()
{
	std::lock_guard<std::mutex> lock(fLock);
	return std::exchange(fMoved, "");
}


// The layout captured is put back as it is: the compositor showed it, so it is not checked
// again. The way back waits for a compositor that does not answer (stopped, or hung) for as
// long as it takes, since the tried layout must not stay and nothing else can put it back
// while the compositor is silent; the session's end (the compositor gone) ends the wait. A
// screen that already shows the way back (the guard put it there) is left as it is.
status_t
OutputCard::Restore(const RestorePoint& point, std::string* reason)
{
	std::lock_guard<std::mutex> lock(fLock);
	std::string why = fBackend->CannotChangeMonitors();
	fMoved.clear();
	OutputLayout layout;
	status_t status = B_ERROR;
	if (why.empty() && !ParseOutputLayoutText(point.state, &layout))
		why = "the layout held does not read";
	else if (why.empty())
		status = fBackend->Probe(&fProbed, &why);
	if (status == B_TIMED_OUT) {
		status = _AwaitAnswer(why, "the layout from before the test goes back once it "
			"answers", &why);
	}
	if (status == B_OK && !Shows(fProbed.layout, layout))
		status = _Put(layout, &why);
	return status == B_OK ? B_OK : _Failed("layout from before the test", why, reason);
}


// A compositor found gone ends the process here, before any line of its own.
status_t
OutputCard::_Failed(const char* what, const std::string& why, std::string* reason) const
{
	_CheckGone();
	fprintf(stderr, "%s: the %s was not set: %s\n", fBackend->Name(), what, why.c_str());
	if (reason != nullptr)
		*reason = why;
	return B_ERROR;
}


// Called with the lock held, fProbed being the layout found before. What the screen shows
// afterwards decides: an apply that failed while another program (the guard) put the same
// layout there has nothing to undo, and one the compositor did not answer is taken or not
// once it answers.
status_t
OutputCard::_Put(const OutputLayout& layout, std::string* reason)
{
	OutputLayout before = fProbed.layout;
	std::string ignored;
	status_t status = fBackend->Apply(layout, reason);
	status_t shown = status == B_TIMED_OUT
		? _AwaitAnswer(*reason, "what it shows is read once it answers", &ignored)
		: fBackend->Probe(&fProbed, &ignored);
	if (shown != B_OK)
		return status == B_TIMED_OUT ? shown : status;
	if (Shows(fProbed.layout, layout))
		return B_OK;
	if (status == B_OK || status == B_TIMED_OUT) {
		*reason = "the compositor took the configuration but shows another: "
			+ OutputLayoutText(fProbed.layout);
		status = B_ERROR;
	}
	fBackend->Apply(before, &ignored);
	fBackend->Probe(&fProbed, &ignored);
	return status;
}


RestorePoint
OutputCard::Capture() const
{
	std::lock_guard<std::mutex> lock(fLock);
	std::string error;
	if (_Reprobe(&error) != B_OK)
		return {};
	return {OutputLayoutText(fProbed.layout)};
}


status_t
OutputCard::WaitForMonitorChange(std::string* why)
{
	std::lock_guard<std::mutex> lock(fLock);
	status_t status = fBackend->WaitForHeadsChange(why);
	return status == B_OK ? fBackend->Probe(&fProbed, why) : status;
}


// Each head's monitor as its backend tells it; a backend that tells nothing of the monitors
// names the heads alone.
std::optional<MonitorSet>
OutputCard::Monitors() const
{
	std::lock_guard<std::mutex> lock(fLock);
	MonitorSet monitors;
	for (const OutputHead& head : fProbed.heads) {
		MonitorIdentity monitor = head.monitor;
		monitor.output = head.name;
		monitors.push_back(monitor);
	}
	std::sort(monitors.begin(), monitors.end());
	return monitors;
}


std::optional<MonitorSet>
OutputCard::FormerMonitors() const
{
	if (!fBackend->KnewMonitorsByConnector())
		return std::nullopt;
	return ByConnectorAlone(*Monitors());
}

}	// namespace BPrivate
