#include "FakePlatform.h"
#include "MessageLog.h"

#include "support/Activity.h"

#include <Alert.h>
#include <AppDefs.h>
#include <Application.h>
#include <OS.h>
#include <Screen.h>
#include <Window.h>

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <thread>

namespace {

using BPrivate::FakePlatform;
using BPrivate::InstallFakePlatform;

// Asks with an alert when told 'ASK ' and logs the answer's index as 'AN' followed by it.
class AskingWindow : public BWindow {
public:
	AskingWindow(MessageLog* log, std::atomic<int32>* answer)
		:
		BWindow(BRect(100, 100, 399, 199), "asking", B_TITLED_WINDOW, 0),
		fAnswer(answer),
		fLog(log)
	{
	}

	void MessageReceived(BMessage* message) override
	{
		if (message->what == 'MODE') {
			// A test's set, sleep and way back, then a set whose alert tells of it.
			BScreen screen(this);
			display_mode mode = {};
			screen.SetMode(&mode);
			snooze(1000);
			screen.SetMode(&mode);
			screen.SetMode(&mode);
		}
		if (message->what == 'ASK ' || message->what == 'MODE') {
			BAlert* alert = new BAlert("Test Screen",
				"Current settings will be restored in 5 seconds", "OOPS", fSecondLabel, NULL,
				B_WIDTH_AS_USUAL, B_OFFSET_SPACING, B_WARNING_ALERT);
			if (fShortcutButton >= 0)
				alert->SetShortcut(fShortcutButton, fShortcut);
			*fAnswer = alert->Go();
			fLockedAfter = IsLocked() && CountLocks() == 1;
		}
		fLog->Add(message->what);
	}

	std::atomic<int32>* fAnswer;
	bool fLockedAfter = false;
	const char* fSecondLabel = "OK";		// NULL: an alert of one button
	int32 fShortcutButton = -1;
	char fShortcut = 0;

private:
	MessageLog* fLog;
};


class AlertTest : public testing::Test {
protected:
	void SetUp() override
	{
		fWindow = new AskingWindow(&fLog, &fAnswer);
		fWindow->Show();
		fWindowToken = fPlatform.fServer.NewestOfKind("window");
	}

	void TearDown() override
	{
		// The quit test clears the pointer because its window is already gone.
		if (fWindow == nullptr)
			return;
		// Quit needs the lock and deletes the window, so no Unlock follows.
		fWindow->Lock();
		fWindow->Quit();
	}

	// Posting returns before the alert exists, so this polls until the newest alert is visible and
	// returns its token.
	int32 AskAndWaitForTheAlert()
	{
		fWindow->PostMessage('ASK ');
		int32 token = -1;
		EXPECT_TRUE(fPlatform.fServer.WaitFor([&] {
			token = fPlatform.fServer.NewestOfKind("alert");
			return token >= 0 && fPlatform.fServer.StateOf(token).visible;
		}));
		return token;
	}

	// Members are initialised in this order, so the fake is installed before the application is
	// constructed.
	FakePlatform& fPlatform = InstallFakePlatform();
	BApplication fApplication{"application/x-vnd.Test-Kit"};
	MessageLog fLog;
	// Matches no expected answer: 0 and 1 are buttons, -1 is the quit case.
	std::atomic<int32> fAnswer{-2};
	AskingWindow* fWindow;
	int32 fWindowToken;
};


TEST_F(AlertTest, GoReturnsTheIndexOfTheClickedButtonAndTheAlertGoesAway)
{
	int32 alert = AskAndWaitForTheAlert();
	BPrivate::WindowState state = fPlatform.fServer.StateOf(alert);
	EXPECT_EQ(state.kind, "alert");
	EXPECT_EQ(state.text, "Current settings will be restored in 5 seconds");
	EXPECT_EQ(state.buttons, (std::vector<std::string>{"OOPS", "OK"}));
	EXPECT_EQ(state.alertType, B_WARNING_ALERT);

	ASSERT_TRUE(fPlatform.fServer.ClickLabel(alert, "OOPS"));
	ASSERT_TRUE(fLog.WaitFor('ASK '));
	EXPECT_EQ(fAnswer, 0);
	EXPECT_TRUE(fWindow->fLockedAfter);
	EXPECT_FALSE(fPlatform.fServer.HasWindow(alert));
}


TEST_F(AlertTest, EnterPressesTheLastButton)
{
	int32 alert = AskAndWaitForTheAlert();
	const char enter[] = {B_ENTER, 0};
	fPlatform.fServer.Key(alert, enter);
	ASSERT_TRUE(fLog.WaitFor('ASK '));
	EXPECT_EQ(fAnswer, 1);
}


// Keys are handled in order, so the answer tells which key pressed a button first.
TEST_F(AlertTest, AShortcutPressesItsButtonAndEscapeTheOnlyOne)
{
	struct Case {
		const char* name;
		const char* secondLabel;
		int32 shortcutButton;
		char shortcut;
		std::vector<char> keys;
		int32 answer;
	};
	const Case cases[] = {
		{"Escape given to the first of two", "OK", 0, B_ESCAPE, {B_ESCAPE}, 0},
		{"a letter given to the second", "OK", 1, 'y', {'y'}, 1},
		{"Escape with no shortcut among two does nothing", "OK", -1, 0, {B_ESCAPE, B_ENTER},
			1},
		{"Escape presses the only button", NULL, -1, 0, {B_ESCAPE}, 0},
	};
	size_t asked = 0;
	for (const Case& test : cases) {
		SCOPED_TRACE(test.name);
		fWindow->fSecondLabel = test.secondLabel;
		fWindow->fShortcutButton = test.shortcutButton;
		fWindow->fShortcut = test.shortcut;
		// Without this reset a stale answer could pass, since the second and third cases both
		// expect 1.
		fAnswer = -2;
		int32 alert = AskAndWaitForTheAlert();
		for (char key : test.keys) {
			const char bytes[] = {key, 0};
			fPlatform.fServer.Key(alert, bytes);
		}
		// The log keeps entries from earlier cases, so the third case waits for a third 'ASK '.
		ASSERT_TRUE(fLog.WaitFor('ASK ', ++asked));
		EXPECT_EQ(fAnswer, test.answer);
	}
}


TEST_F(AlertTest, WaitingCallerGivesUpItsLockAndItsUnitOfWork)
{
	int32 alert = AskAndWaitForTheAlert();
	// The alert is clicked only further down, so if Go kept the window's lock, this call would
	// wait for a click that never comes.
	ASSERT_TRUE(fWindow->Lock());
	EXPECT_EQ(fWindow->CountLocks(), 1);
	fWindow->Unlock();
	EXPECT_TRUE(BPrivate::Activity::Default().WaitIdle(10000000));

	fPlatform.fServer.ClickLabel(alert, "OK");
	ASSERT_TRUE(fLog.WaitFor('ASK '));
	EXPECT_EQ(fAnswer, 1);
}


// A handler's sets are provisional until it waits in an alert or returns: the set the alert
// tells of is in use, and the handler's return ends nothing more.
TEST_F(AlertTest, AnAlertEndsTheHandlersProvisionalChange)
{
	fPlatform.ClearProvisional();
	fWindow->PostMessage('MODE');
	int32 alert = -1;
	ASSERT_TRUE(fPlatform.fServer.WaitFor([&] {
		alert = fPlatform.fServer.NewestOfKind("alert");
		return alert >= 0 && fPlatform.fServer.StateOf(alert).visible;
	}));
	EXPECT_EQ(fPlatform.Provisional(), (std::vector<std::string>{"begin", "set", "sleep",
		"begin", "set", "begin", "set", "end"}));
	fPlatform.fServer.ClickLabel(alert, "OK");
	ASSERT_TRUE(fLog.WaitFor('MODE'));
	EXPECT_EQ(fPlatform.Provisional().size(), 8u) << "the end came again after the alert";
}


TEST_F(AlertTest, ApplicationQuitRoundMakesGoReturnMinusOne)
{
	AskAndWaitForTheAlert();
	fApplication.PostMessage(B_QUIT_REQUESTED);
	// The alert is still open here, so Go has to return -1 before the window can finish its
	// message and close.
	fApplication.Run();
	EXPECT_EQ(fLog.Codes(), std::vector<uint32>{'ASK '});
	EXPECT_EQ(fAnswer, -1);
	EXPECT_EQ(fApplication.CountWindows(), 0);
	fWindow = nullptr;
}


TEST(AlertLayoutTest, AlertIsCentredWithItsButtonsRightAlignedAtTheBottom)
{
	FakePlatform& platform = InstallFakePlatform();
	BApplication application("application/x-vnd.Test-Kit");
	BAlert* alert = new BAlert("Invalid Screen", "Failed to get screen information", "Quit",
		NULL, NULL, B_WIDTH_AS_USUAL, B_OFFSET_SPACING, B_WARNING_ALERT);
	// Copied now because the alert no longer exists after Go.
	BRect frame = alert->Frame();
	EXPECT_EQ(frame.Width(), 309);
	// This is (1023 - 309) / 2; the next line centres the height within 767 in the same way.
	EXPECT_EQ(frame.left, 357);
	EXPECT_EQ(std::floor((767 - frame.Height()) / 2), frame.top);

	int32 token = platform.fServer.NewestOfKind("alert");
	std::thread presser([&] {
		platform.fServer.WaitFor([&] { return platform.fServer.StateOf(token).visible; });
		BPrivate::WindowState state = platform.fServer.StateOf(token);
		const BPrivate::ViewState* button = BPrivate::FindViewState(state.views, "Quit");
		ASSERT_NE(button, nullptr);
		EXPECT_EQ(button->className, "BButton");
		EXPECT_EQ(button->screenFrame.right, frame.right - 10);
		EXPECT_EQ(button->screenFrame.bottom, frame.bottom - 10);
		platform.fServer.ClickLabel(token, "Quit");
	});
	EXPECT_EQ(alert->Go(), 0);
	// The thread uses locals by reference, so it must end before they do.
	presser.join();
}

}	// namespace
