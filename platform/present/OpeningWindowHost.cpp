#include "OpeningWindowHost.h"

#include <cstdlib>

namespace BPrivate {

OpeningWindowHost::OpeningWindowHost(Opener open,
	std::function<void(const std::string& reason)> failed)
	:
	fFailed(std::move(failed))
{
	fOpening = std::thread([this, open = std::move(open)] { fOpened = open(&fReason); });
}


OpeningWindowHost::~OpeningWindowHost()
{
	std::call_once(fTaken, [this] { fOpening.join(); });
}


// The opening thread's results are read only after it has been joined, which the once flag
// makes happen before any caller goes on.
WindowHost&
OpeningWindowHost::_Host()
{
	std::call_once(fTaken, [this] { fOpening.join(); });
	if (fOpened == nullptr) {
		std::call_once(fFailedOnce, [this] { fFailed(fReason); });
		std::abort();
	}
	return *fOpened;
}


void
OpeningWindowHost::Wait(const std::function<void(const InputEvent&)>& input,
	const std::function<void()>& closeRequested, PresentDeadline deadline)
{
	_Host().Wait(input, closeRequested, deadline);
}


void
OpeningWindowHost::Wake()
{
	_Host().Wake();
}


void
OpeningWindowHost::ShowBusy(const std::vector<BusyWindow>& windows)
{
	_Host().ShowBusy(windows);
}


void
OpeningWindowHost::PresentWindows(const HostedScene& scene)
{
	_Host().PresentWindows(scene);
}


BRect
OpeningWindowHost::MonitorAt(BPoint where)
{
	return _Host().MonitorAt(where);
}

}	// namespace BPrivate
