/*
 * Runs real windows and an application against the fake platform and checks quitting, message
 * order, and when frames and visibility are published. Tests send messages through the fake server
 * or PostMessage, the window handles them in its own thread, and a shared MessageLog tells the
 * test when a handler or a destructor has got that far. Waiting on that log, or on the server's
 * own WaitFor, is what keeps the two threads in step. Settings on a window are made before the
 * message that uses them is sent.
 */
#include "FakePlatform.h"
#include "MessageLog.h"

#include <AppDefs.h>
#include <Application.h>
#include <Button.h>
#include <OS.h>
#include <Window.h>

#include <gtest/gtest.h>

#include <atomic>

namespace {

using BPrivate::FakePlatform;
using BPrivate::InstallFakePlatform;

// A window that logs its commands, answers quit requests as told, and reports its deletion.
class TestWindow : public BWindow {
public:
	TestWindow(MessageLog* log, const char* title = "test")
		:
		BWindow(BRect(100, 100, 299, 199), title, B_TITLED_WINDOW, B_NOT_RESIZABLE),
		fLog(log)
	{
	}

	// Runs before the BWindow part is torn down, so 'DEAD' in the log does not yet mean the server
	// has dropped the window. The log must outlive the window: the fixture destroys fLog before
	// fApplication, so a test has to see its windows gone before it ends.
	~TestWindow() override { fLog->Add('DEAD'); }

	void MessageReceived(BMessage* message) override
	{
		// fGate must be set before 'SLOW' is sent. The wait gives up after ten seconds, so a gate
		// left shut cannot hang the run.
		if (message->what == 'SLOW')
			fGate->Wait();
		if (message->what == 'GROW') {
			for (int32 step = 0; step < 5; step++)
				ResizeBy(1, 0);
		}
		if (message->what == 'STEP') {
			ResizeBy(1, 0);
			bigtime_t start = system_time();
			snooze(kStepPause);
			fPaused = system_time() - start;
		}
		// Logged last, so a test that waits for the code knows the work above is done and can read
		// fPaused.
		fLog->Add(message->what);
	}

	bool QuitRequested() override
	{
		fAsked++;
		if (fTellApplication)
			be_app->PostMessage(B_QUIT_REQUESTED);
		// Refuses the first fRefusals requests: with 1, the first gives 1 > 1 and is refused, the
		// second 2 > 1 and is granted.
		return fAsked > fRefusals;
	}

	// In microseconds, so half a second: time for a test to see the new frame while the handler is
	// still pausing.
	static constexpr bigtime_t kStepPause = 500000;

	MessageLog* fLog;
	Gate* fGate = nullptr;
	bigtime_t fPaused = 0;
	// Atomic because the window's thread counts while the test's thread may read.
	std::atomic<int32> fAsked{0};
	int32 fRefusals = 0;
	bool fTellApplication = false;
};


class WindowTest : public testing::Test {
protected:
	FakePlatform& fPlatform = InstallFakePlatform();
	BApplication fApplication{"application/x-vnd.Test-Kit"};
	MessageLog fLog;

	// Returns the token of the newest window, so call it before creating another one.
	int32 ShowNew(TestWindow* window)
	{
		window->Show();
		return fPlatform.fServer.NewestOfKind("window");
	}
};


TEST_F(WindowTest, QuitRequestThatIsGrantedClosesAndDeletesTheWindow)
{
	TestWindow* window = new TestWindow(&fLog);
	int32 token = ShowNew(window);
	EXPECT_TRUE(fPlatform.fServer.StateOf(token).visible);

	fPlatform.fServer.Post(token, new BMessage(B_QUIT_REQUESTED));
	ASSERT_TRUE(fLog.WaitFor('DEAD'));
	// Needs a wait of its own, since the base class is still being destroyed when 'DEAD' is
	// logged.
	EXPECT_TRUE(fPlatform.fServer.WaitFor([&] { return !fPlatform.fServer.HasWindow(token); }));
	EXPECT_EQ(fApplication.CountWindows(), 0);
}


TEST_F(WindowTest, QuitRequestThatIsRefusedKeepsTheWindow)
{
	TestWindow* window = new TestWindow(&fLog);
	window->fRefusals = 1;
	int32 token = ShowNew(window);

	fPlatform.fServer.Post(token, new BMessage(B_QUIT_REQUESTED));
	// Queued behind the quit request, so once 'DONE' is logged the request has been answered.
	fPlatform.fServer.Post(token, new BMessage('DONE'));
	ASSERT_TRUE(fLog.WaitFor('DONE'));
	EXPECT_TRUE(fPlatform.fServer.HasWindow(token));
	EXPECT_EQ(window->fAsked, 1);

	ASSERT_TRUE(window->Lock());
	window->Quit();
	EXPECT_TRUE(fLog.WaitFor('DEAD'));
}


TEST_F(WindowTest, RunReturnsOnceTheApplicationHasQuitAndEveryWindowIsGone)
{
	TestWindow* window = new TestWindow(&fLog);
	window->fTellApplication = true;
	int32 token = ShowNew(window);
	fPlatform.fServer.Post(token, new BMessage(B_QUIT_REQUESTED));

	fApplication.Run();
	// No wait is needed: Run must not return before the window's destructor has logged. The exact
	// match also shows a single deletion.
	EXPECT_EQ(fLog.Codes(), std::vector<uint32>{'DEAD'});
	EXPECT_EQ(fApplication.CountWindows(), 0);
}


TEST_F(WindowTest, ApplicationQuitAsksEveryWindowAndGoesOnWhenOneRefuses)
{
	TestWindow* agreeing = new TestWindow(&fLog, "agreeing");
	TestWindow* refusing = new TestWindow(&fLog, "refusing");
	refusing->fRefusals = 1;
	agreeing->Show();
	refusing->Show();
	fApplication.PostMessage(B_QUIT_REQUESTED);
	// The first request meets the refusal and Run must carry on; the second finds both windows
	// willing, or already gone, and ends it.
	fApplication.PostMessage(B_QUIT_REQUESTED);

	fApplication.Run();
	EXPECT_EQ(fApplication.CountWindows(), 0);
	EXPECT_EQ(fLog.Codes().size(), 2u);
}


TEST(ApplicationTest, EndIsReportedWhenTheApplicationIsDestroyed)
{
	FakePlatform& platform = InstallFakePlatform();
	// Compared as a difference, so the count need not start at zero.
	int32 before = platform.Ended();
	{
		BApplication application("application/x-vnd.Test-Kit");
		EXPECT_EQ(be_app, &application);
		application.PostMessage(B_QUIT_REQUESTED);
		application.Run();
	}
	EXPECT_EQ(platform.Ended(), before + 1);
	EXPECT_EQ(be_app, nullptr);
}


TEST_F(WindowTest, BlockedHandlerHoldsUpOnlyItsWindowAndInputWaitsInOrder)
{
	Gate gate;
	TestWindow* slow = new TestWindow(&fLog, "slow");
	slow->fGate = &gate;
	slow->AddChild(new BButton(BRect(10, 10, 80, 30), "button", "press", new BMessage('BUTN')));
	int32 slowToken = ShowNew(slow);
	TestWindow* other = new TestWindow(&fLog, "other");
	int32 otherToken = ShowNew(other);

	slow->PostMessage('SLOW');
	// The point lies inside the button, but its window is stuck in 'SLOW', so the click has to
	// queue.
	fPlatform.fServer.Click(slowToken, BPoint(20, 20));
	fPlatform.fServer.Post(otherToken, new BMessage('PING'));
	ASSERT_TRUE(fLog.WaitFor('PING'));
	gate.Open();
	ASSERT_TRUE(fLog.WaitFor('BUTN'));
	// 'SLOW' was sent first but is logged after the gate opens, hence behind 'PING'; 'BUTN'
	// follows as the click waited its turn.
	EXPECT_EQ(fLog.Codes(), (std::vector<uint32>{'PING', 'SLOW', 'BUTN'}));

	for (TestWindow* window : {slow, other}) {
		window->Lock();
		window->Quit();
	}
}


TEST_F(WindowTest, ResizeInsideAHandlerIsPublishedStepByStep)
{
	TestWindow* window = new TestWindow(&fLog);
	int32 token = ShowNew(window);
	window->PostMessage('GROW');
	ASSERT_TRUE(fLog.WaitFor('GROW'));
	// The last step is published as the handler gives up the window's lock.
	window->Lock();
	window->Unlock();

	std::vector<BRect> frames = fPlatform.fServer.FramesOf(token);
	// The frame it was shown with plus five steps, with right edges from 299 to 304.
	ASSERT_EQ(frames.size(), 6u);
	for (size_t step = 0; step < frames.size(); step++)
		EXPECT_EQ(frames[step], BRect(100, 100, 299 + step, 199)) << "step " << step;
	window->Lock();
	window->Quit();
}


// An animation's step is drawn and published inside the pause that follows it, which still
// lasts as long as it was asked to.
TEST_F(WindowTest, AResizeIsPublishedDuringTheHandlersPause)
{
	TestWindow* window = new TestWindow(&fLog);
	int32 token = ShowNew(window);
	window->PostMessage('STEP');
	ASSERT_TRUE(fPlatform.fServer.WaitFor([&] {
		return fPlatform.fServer.FramesOf(token).size() == 2;
	}));
	// 'STEP' is logged after the pause, so an empty log proves the second frame came out while the
	// handler was still running.
	EXPECT_TRUE(fLog.Codes().empty()) << "published only once the handler ended";
	ASSERT_TRUE(fLog.WaitFor('STEP'));
	EXPECT_GE(window->fPaused, TestWindow::kStepPause);
	EXPECT_EQ(fPlatform.fServer.FramesOf(token).back(), BRect(100, 100, 300, 199));
	window->Lock();
	window->Quit();
}


TEST_F(WindowTest, WindowIsHiddenUntilShownAndTellsThePlatformEachTime)
{
	TestWindow* window = new TestWindow(&fLog);
	// The server knows the window from its construction, before Show.
	int32 token = fPlatform.fServer.NewestOfKind("window");
	EXPECT_FALSE(fPlatform.fServer.StateOf(token).visible);
	EXPECT_TRUE(window->IsHidden());
	int32 shown = fPlatform.Shown();
	window->Show();
	EXPECT_EQ(fPlatform.Shown(), shown + 1);
	EXPECT_TRUE(fPlatform.fServer.StateOf(token).visible);
	window->Hide();
	EXPECT_FALSE(fPlatform.fServer.StateOf(token).visible);
	window->Lock();
	window->Quit();
}

}	// namespace
