#include "MonitorFollower.h"

#include "SavedDefault.h"
#include "guard/ScreenLock.h"
#include "support/MessageLine.h"

namespace BPrivate {

namespace {

void
Tell(const std::string& line)
{
	WriteMessageLine("bivisor-apply-default: " + line);
}


// Sets the default saved for the monitors connected now, under the test lock. Without a
// lock (the system would not make its socket) it still sets, as a guard still arms.
void
PutForNewMonitors(Card& card, const std::string& settingsFolder, const std::string& serverKey)
{
	ScreenLock testLock;
	std::string error;
	status_t locked = testLock.Take(ScreenLock::kTestUse, serverKey, &error);
	if (locked == B_BUSY) {
		Tell("a test is under way on the screen; the default saved for the monitors "
			"connected now was not set");
		return;
	}
	if (locked != B_OK)
		Tell(error);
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
}

}	// namespace


status_t
FollowMonitors(Card& card, const std::string& settingsFolder, const std::string& serverKey,
	std::string* why)
{
	std::optional<MonitorSet> seen = card.Monitors();
	PutForNewMonitors(card, settingsFolder, serverKey);
	status_t status;
	while ((status = card.WaitForMonitorChange(why)) == B_OK) {
		std::optional<MonitorSet> now = card.Monitors();
		if (now == seen)
			continue;
		seen = now;
		PutForNewMonitors(card, settingsFolder, serverKey);
	}
	return status == B_NOT_SUPPORTED ? status : B_OK;
}

}	// namespace BPrivate
