#include "SimulatedCard.h"

#include "CardRules.h"
#include "support/ModeJson.h"

#include <utility>

namespace BPrivate {

namespace {

bool
Matches(const ProfileAnswer& answer, const display_mode& mode)
{
	for (const auto& [key, expected] : answer.match) {
		uint32 value;
		if (!GetModeField(mode, key, &value) || value != expected)
			return false;
	}
	if (answer.flagsAll && (mode.flags & *answer.flagsAll) != *answer.flagsAll)
		return false;
	if (answer.flagsNone && (mode.flags & *answer.flagsNone) != 0)
		return false;
	return true;
}

status_t
ApplyAnswer(const ProfileAnswer& answer, display_mode* mode, status_t status)
{
	mode->flags = (mode->flags | answer.flagsSet) & ~answer.flagsClear;
	for (const auto& [key, value] : answer.fields)
		SetModeField(mode, key, value);
	return answer.status.value_or(status);
}

}	// namespace

SimulatedCard::SimulatedCard(CardProfile profile)
	:
	fProfile(std::move(profile))
{
}

bool
SimulatedCard::ScreenValid() const
{
	return fProfile.screenValid;
}

status_t
SimulatedCard::GetModeList(std::vector<display_mode>* modes) const
{
	// Emptied first, so both faults leave no stale modes: one returns an error, the other B_OK
	// with no modes.
	modes->clear();
	if (fProfile.faults.modeList == CardFaults::kError)
		return B_ERROR;
	if (fProfile.faults.modeList == CardFaults::kNone)
		*modes = fProfile.modes;
	return B_OK;
}

status_t
SimulatedCard::GetCurrentMode(display_mode* mode) const
{
	*mode = fProfile.current;
	return FailsModeRequests() ? B_ERROR : B_OK;
}

bool
SimulatedCard::FailsModeRequests() const
{
	return fProfile.faults.getModeError;
}

// The answers are matched against the record as the caller proposed it, so that a profile
// can single out a request by exactly what the program asks, whatever the card made of it.
status_t
SimulatedCard::ProposeMode(display_mode* target, const display_mode* low,
	const display_mode* high, std::string* reason) const
{
	if (target == nullptr)
		return B_BAD_VALUE;
	display_mode proposed = *target;
	status_t status = ApplyCardRules(fProfile, target, low, high, reason);
	const ProfileAnswer* answer = _FindAnswer(proposed);
	return answer != nullptr ? ApplyAnswer(*answer, target, status) : status;
}

status_t
SimulatedCard::CanSetMode(const display_mode& mode, std::string* reason) const
{
	if (fProfile.faults.setModeRefuse) {
		if (reason != nullptr)
			*reason = "the card's profile refuses every mode change";
		return B_ERROR;
	}
	// The mode serves as its own lower and upper bound, which leaves the rules no range to move
	// within; the copy takes whatever they write.
	display_mode copy = mode;
	return ApplyCardRules(fProfile, &copy, &mode, &mode, reason);
}

status_t
SimulatedCard::SetMode(const display_mode& mode, std::string* reason)
{
	// Nothing is stored: GetCurrentMode goes on giving the profile's mode after a successful
	// change.
	return CanSetMode(mode, reason);
}

void
SimulatedCard::SetModeChangedHook(ModeChangedHook)
{
}

const std::vector<MonitorLimits>&
SimulatedCard::HeadMonitors() const
{
	return fProfile.monitors;
}

const ProfileAnswer*
SimulatedCard::_FindAnswer(const display_mode& proposed) const
{
	for (const ProfileAnswer& answer : fProfile.answers) {
		if (Matches(answer, proposed))
			return &answer;
	}
	return nullptr;
}

}	// namespace BPrivate
