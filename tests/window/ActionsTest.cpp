/*
 * Drives the test, use and save commands through an open window and checks the alerts shown and
 * the modes set. Each test selects a mode, queues the button presses, posts a command and then
 * reads the fake display's record. That record keeps growing within a test, so later checks count
 * the earlier calls too. The refusal tests change the status the display returns and then check
 * which mode a later test restores.
 */
#include "Cards.h"
#include "WindowHarness.h"

#include "modes/ModeItemCode.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

typedef std::vector<std::string> Names;

// Compares the timing byte by byte, and the colour space; virtual size and other fields may differ
// without failing the match.
bool
SameTiming(const display_mode& a, const display_mode& b)
{
	return memcmp(&a.timing, &b.timing, sizeof(display_timing)) == 0 && a.space == b.space;
}

}	// namespace

TEST(Actions, ConfirmationAlerts)
{
	// Each row gives a command, the expected alert, the button to press and its effect: the number
	// of modes set and whether the mode becomes the default. Declining must set nothing, hence the
	// zero rows.
	const struct {
		uint32 code;
		const char* title;
		const char* text;
		Names buttons;
		const char* press;
		size_t setModes;
		bool makeDefault;
	} cases[] = {
		{'TEST', "Test Screen", "Current settings will be restored in 5 seconds",
			{"OOPS", "OK"}, "OOPS", 0, false},
		{'USE', "Use Screen", "Use screen temporarily?", {"Yes", "No"}, "Yes", 1, false},
		{'USE', "Use Screen", "Use screen temporarily?", {"Yes", "No"}, "No", 0, false},
		{'SAVE', "Save Screen", "Use screen permanently?", {"Yes", "No"}, "Yes", 1, true},
		{'SAVE', "Save Screen", "Use screen permanently?", {"Yes", "No"}, "No", 0, false},
	};
	for (const auto& c : cases) {
		InFreshProcess([&c] {
			FakeDisplay& display = UseMonitorCard(SECOND_HEAD_AVAILABLE);
			OpenWindow open;
			open.Post(ModeItemCode(3, ITEM_KIND_RESOLUTION, 1));
			// Dual doubles the width of the chosen mode, so 800 pixels on one head must reach the
			// display as a virtual width of 1600.
			open.Post('DUAL');
			// Queued before the command is posted, so the answer is ready when the alert asks for
			// it.
			display.PressInAlerts({c.press});
			open.Post(c.code);

			const std::vector<AlertSeen> alerts = display.Alerts();
			ASSERT_EQ(alerts.size(), 1u);
			EXPECT_EQ(alerts[0].title, c.title);
			EXPECT_EQ(alerts[0].text, c.text);
			EXPECT_EQ(alerts[0].buttons, c.buttons);
			EXPECT_EQ(alerts[0].type, 3);

			const std::vector<SetModeCall> calls = display.SetModes();
			ASSERT_EQ(calls.size(), c.setModes) << c.title << " " << c.press;
			// The declining rows end here, since there is no call to look at.
			if (calls.empty())
				return;
			EXPECT_EQ(calls[0].workspace, 2u) << "the current workspace";
			EXPECT_EQ(calls[0].makeDefault, c.makeDefault);
			EXPECT_EQ(calls[0].mode.timing.h_display, 800);
			EXPECT_EQ(calls[0].mode.virtual_width, 1600) << "normalised for dual";
		});
	}
}

TEST(Actions, TestRestoresTheActiveMode)
{
	InFreshProcess([] {
		FakeDisplay& display = UseMonitorCard();
		// A copy, because display.current may change as modes are set.
		const display_mode original = display.current;
		OpenWindow open;
		open.Post(ModeItemCode(3, ITEM_KIND_RESOLUTION, 1));
		display.PressInAlerts({"OK"});
		open.Post('TEST');
		std::vector<SetModeCall> calls = display.SetModes();
		// A confirmed test makes two calls: the tried mode at index 0, then the restored one at
		// index 1.
		ASSERT_EQ(calls.size(), 2u);
		EXPECT_EQ(calls[0].mode.timing.h_display, 800);
		EXPECT_TRUE(SameTiming(calls[1].mode, original));
		EXPECT_FALSE(calls[0].makeDefault || calls[1].makeDefault);

		// After "use", a test returns to the mode that was used.
		const display_mode used = open.AppliedPending();
		// Selects a different resolution, 1024 wide, so that the tried mode and the restored one
		// can be told apart.
		open.Post(ModeItemCode(0, ITEM_KIND_RESOLUTION, 0));
		display.PressInAlerts({"OK"});
		open.Post('TEST');
		calls = display.SetModes();
		ASSERT_EQ(calls.size(), 5u);
		EXPECT_EQ(calls[3].mode.timing.h_display, 1024);
		EXPECT_TRUE(SameTiming(calls[4].mode, used));
	});
}

// Another program changed the screen after the window opened: the test puts back that
// change, not the mode the window read when it opened.
TEST(Actions, TestRestoresTheModeInForceWhenItBegins)
{
	InFreshProcess([] {
		FakeDisplay& display = UseMonitorCard();
		OpenWindow open;
		// Changed behind the window's back after it opened, so a restore point remembered from
		// opening would fail the last check.
		display.current = display.modes[1];
		open.Post(ModeItemCode(3, ITEM_KIND_RESOLUTION, 1));
		display.PressInAlerts({"OK"});
		open.Post('TEST');
		const std::vector<SetModeCall> calls = display.SetModes();
		ASSERT_EQ(calls.size(), 2u);
		EXPECT_TRUE(SameTiming(calls[1].mode, display.modes[1]));
	});
}

TEST(Actions, RefusedModeIsReportedAndNotAdopted)
{
	InFreshProcess([] {
		FakeDisplay& display = UseMonitorCard();
		const display_mode original = display.current;
		OpenWindow open;
		open.Post(ModeItemCode(3, ITEM_KIND_RESOLUTION, 1));
		// Set after the window is open, so the refusal applies to the commands and not to the
		// opening.
		display.setModeStatus = B_ERROR;
		// Four alerts in order: confirm the use, dismiss its refusal, confirm the test, dismiss
		// its refusal. The refusals are therefore alerts 1 and 3.
		display.PressInAlerts({"Yes", "OK", "OK", "OK"});
		open.Post('USE');
		open.Post('TEST');

		std::vector<AlertSeen> alerts = display.Alerts();
		ASSERT_EQ(alerts.size(), 4u);
		for (size_t i : {1u, 3u}) {
			EXPECT_EQ(alerts[i].buttons, (Names{"OK"}));
			EXPECT_EQ(alerts[i].type, 3);
			EXPECT_NE(alerts[i].text.find("refused"), std::string::npos);
		}
		// One refused call for the use and one for the test; a restore would have made a third.
		EXPECT_EQ(display.SetModes().size(), 2u) << "a refused test is not restored";

		// The refused "use" left the mode in force as the restore point.
		display.setModeStatus = B_OK;
		display.PressInAlerts({"OK"});
		open.Post('TEST');
		const std::vector<SetModeCall> calls = display.SetModes();
		// The two refused calls still count, so this test's own pair is at 2 and 3, and index 3 is
		// the restore.
		ASSERT_EQ(calls.size(), 4u);
		EXPECT_TRUE(SameTiming(calls[3].mode, original));
	});
}

// Whatever refuses a save, nothing was stored and the alert says why.
TEST(Actions, ARefusedSaveSaysWhoRefusedIt)
{
	// Three statuses that must each be explained in different words, though the alert's title
	// stays the same.
	const struct {
		status_t status;
		const char* why;
	} cases[] = {
		{B_ERROR, "The graphics driver refused this mode."},
		{B_BUSY, "Another program is testing a mode on this screen."},
		{B_NOT_ALLOWED, "The screen's guard"},
	};
	for (const auto& c : cases) {
		InFreshProcess([&c] {
			FakeDisplay& display = UseMonitorCard();
			OpenWindow open;
			open.Post(ModeItemCode(3, ITEM_KIND_RESOLUTION, 1));
			display.setModeStatus = c.status;
			// The first press confirms the save, the second closes the alert that reports the
			// refusal.
			display.PressInAlerts({"Yes", "OK"});
			open.Post('SAVE');
			const std::vector<AlertSeen> alerts = display.Alerts();
			ASSERT_EQ(alerts.size(), 2u);
			EXPECT_EQ(alerts[1].title, "Mode Refused");
			// Position 0 means the text must begin with the reason; more may follow, as the third
			// row gives only the opening words.
			EXPECT_EQ(alerts[1].text.find(c.why), 0u) << alerts[1].text;
		});
	}
}

// A save whose mode was set but could not be stored says so, with the system's reason, and
// the mode on screen becomes the restore point.
TEST(Actions, UnstoredSaveIsReportedAndAdopted)
{
	InFreshProcess([] {
		FakeDisplay& display = UseMonitorCard();
		OpenWindow open;
		open.Post(ModeItemCode(3, ITEM_KIND_RESOLUTION, 1));
		// A system error here stands for a mode that was set but not stored, unlike the statuses
		// above, which mean that it was never set.
		display.setModeStatus = B_FROM_POSIX_ERROR(ENOSPC);
		display.PressInAlerts({"Yes", "OK"});
		open.Post('SAVE');

		const std::vector<AlertSeen> alerts = display.Alerts();
		ASSERT_EQ(alerts.size(), 2u);
		EXPECT_EQ(alerts[1].title, "Mode Not Saved");
		EXPECT_EQ(alerts[1].text, "The screen now uses this mode, but it could not be saved as "
			"the workspace's default: No space left on device.");
		EXPECT_EQ(alerts[1].buttons, (Names{"OK"}));
		EXPECT_EQ(alerts[1].type, 3);

		// Lets the next calls succeed, so the test below can run through to its restore.
		display.setModeStatus = B_OK;
		display.PressInAlerts({"OK"});
		open.Post('TEST');
		const std::vector<SetModeCall> calls = display.SetModes();
		// The unstored save is call 0, the tried mode call 1 and the restore call 2.
		ASSERT_EQ(calls.size(), 3u);
		EXPECT_EQ(calls[2].mode.timing.h_display, 800) << "the test returns to the mode in use";
	});
}
