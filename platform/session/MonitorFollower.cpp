#include "MonitorFollower.h"

#include "SavedDefault.h"
#include "support/MessageLine.h"

namespace BPrivate {

namespace {

void
Tell(const std::string& line)
{
	WriteMessageLine("bivisor-apply-default: " + line);
}


// Sets the default saved for the monitors connected now, under the test lock.
void
PutForNewMonitors(Card& card, const std::string& settingsFolder, ScreenLock& testLock)
{
	if (!testLock.TryLock()) {
		Tell("a test is under way on the screen; the default saved for the monitors "
			"connected now was not set");
		return;
	}
	std::string error;
	switch (PutSavedDefault(card, settingsFolder, &error)) {
		case SavedDefaultOutcome::kRefused:
		case SavedDefaultOutcome::kUnusableSettings:
			Tell(error);
			break;
		case SavedDefaultOutcome::kNoneSaved:
		case SavedDefaultOutcome::kShownAlready:
		case SavedDefaultOutcome::kSet:
			break;
	}
	testLock.Unlock();
}

}	// namespace


status_t
FollowMonitors(Card& card, const std::string& settingsFolder, ScreenLock& testLock,
	std::string* why)
{
	std::optional<MonitorSet> seen = card.Monitors();
	PutForNewMonitors(card, settingsFolder, testLock);
	status_t status;
	while ((status = card.WaitForMonitorChange(why)) == B_OK) {
		std::optional<MonitorSet> now = card.Monitors();
		if (now == seen)
			continue;
		seen = now;
		PutForNewMonitors(card, settingsFolder, testLock);
	}
	return status == B_NOT_SUPPORTED ? status : B_OK;
}

}	// namespace BPrivate
