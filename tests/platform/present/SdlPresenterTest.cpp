// The window presentation under a virtual X server of 640 x 480: it opens a window no larger
// than the host screen that shows the screen pixel for pixel, takes host input back to the
// desktop point under it, asks to close when the host says so, and wakes from any thread.
// Skipped when Xvfb is not installed.
#include "present/SdlPresenter.h"

#include <AppDefs.h>

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <thread>
#include <sys/wait.h>
#include <unistd.h>

using namespace BPrivate;

namespace {

// An Xvfb of its own for this test program, on the first free display number; it tells us
// which through -displayfd. It must not reset when its last client goes: SDL opens and closes
// a connection of its own before the real one, and each test closes its presenter, so a
// resetting server could refuse the next connection while it starts over.
class VirtualDisplay {
public:
	bool Start()
	{
		int fds[2];
		if (pipe(fds) != 0)
			return false;
		fPid = fork();
		if (fPid == 0) {
			close(fds[0]);
			std::string fd = std::to_string(fds[1]);
			execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "640x480x24",
				"-noreset", "-nolisten", "tcp", static_cast<char*>(nullptr));
			_exit(127);
		}
		close(fds[1]);
		std::string number;
		char byte;
		while (fPid > 0 && read(fds[0], &byte, 1) == 1 && byte != '\n')
			number += byte;
		close(fds[0]);
		if (number.empty())
			return false;
		setenv("DISPLAY", (":" + number).c_str(), 1);
		return true;
	}

	void Stop()
	{
		if (fPid <= 0)
			return;
		kill(fPid, SIGTERM);
		waitpid(fPid, nullptr, 0);
		fPid = -1;
	}

private:
	pid_t fPid = -1;
};


VirtualDisplay sDisplay;
bool sDisplayStarted = false;


// Two heads of 800 x 600 in dual mode, larger together than the virtual screen.
PresentedScreen
DualScreen()
{
	PresentedScreen screen;
	screen.image = Pixmap(1608, 600, 0xff336698);
	screen.heads = {{BRect(0, 0, 799, 599), BPoint(0, 0)},
		{BRect(808, 0, 1607, 599), BPoint(800, 0)}};
	return screen;
}


class SdlPresenterTest : public ::testing::Test {
protected:
	static void SetUpTestSuite() { sDisplayStarted = sDisplay.Start(); }
	static void TearDownTestSuite() { sDisplay.Stop(); }

	void SetUp() override
	{
		if (!sDisplayStarted)
			GTEST_SKIP() << "Xvfb is not installed or did not start";
		std::string error;
		fPresenter = SdlPresenter::Open(HostWindowLook{"Test", std::vector<uint8>(4096, 200)},
			nullptr, &error);
		ASSERT_NE(fPresenter, nullptr) << error;
		fPresenter->Present(DualScreen());
	}

	void TearDown() override { fPresenter.reset(); }

	void Push(SDL_Event event)
	{
		event.common.timestamp = SDL_GetTicks();
		ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
	}

	SDL_Event Button(uint32 type, int32 x, int32 y)
	{
		SDL_Event button = {};
		button.type = type;
		button.button.windowID = fPresenter->WindowId();
		button.button.button = SDL_BUTTON_LEFT;
		button.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
		button.button.clicks = 1;
		button.button.x = x;
		button.button.y = y;
		return button;
	}

	// Handles everything queued so far; the wake keeps the wait from sleeping once the
	// queue is empty.
	void HandleQueued()
	{
		fPresenter->Wake();
		fPresenter->Wait([this](const InputEvent& event) { fInput.push_back(event); },
			[this] { fCloseRequests++; }, kNoDeadline);
	}

	std::unique_ptr<SdlPresenter> fPresenter;
	std::vector<InputEvent> fInput;
	int fCloseRequests = 0;
};

}	// namespace


// The host screen is 640 x 480 and the dual screen 1608 x 600: the window shows it pixel for
// pixel, from the top-left, until the pointer rests at the window's right edge.
TEST_F(SdlPresenterTest, TheViewFollowsThePointerToTheSecondHeadAtFullSize)
{
	ASSERT_NE(fPresenter->WindowId(), 0u);
	int width = 0;
	int height = 0;
	SDL_GetWindowSize(SDL_GetWindowFromID(fPresenter->WindowId()), &width, &height);
	EXPECT_EQ(width, 640);
	EXPECT_EQ(height, 480);
	EXPECT_EQ(fPresenter->ViewOrigin(), BPoint(0, 0));

	// The real pointer, which the host moves into the window on its own as it maps.
	HandleQueued();
	SDL_WarpMouseInWindow(SDL_GetWindowFromID(fPresenter->WindowId()), 639, 300);
	auto watchdog = std::chrono::steady_clock::now() + std::chrono::seconds(10);
	while (fPresenter->ViewOrigin().x < 968 && std::chrono::steady_clock::now() < watchdog) {
		fPresenter->Wait([this](const InputEvent& event) { fInput.push_back(event); }, [] {},
			watchdog);
		if (fPresenter->ScreenLost())
			fPresenter->Present(DualScreen());
	}
	EXPECT_EQ(fPresenter->ViewOrigin(), BPoint(968, 0));

	// A click near the window's right edge lands near the secondary head's right edge, at
	// the desktop's (1590, 300).
	Push(Button(SDL_MOUSEBUTTONDOWN, 590, 300));
	Push(Button(SDL_MOUSEBUTTONUP, 590, 300));
	HandleQueued();
	std::vector<InputEvent> buttons;
	for (const InputEvent& event : fInput) {
		if (event.kind == InputEvent::kMouseDown || event.kind == InputEvent::kMouseUp)
			buttons.push_back(event);
	}
	ASSERT_EQ(buttons.size(), 2u);
	EXPECT_EQ(buttons[0].kind, InputEvent::kMouseDown);
	EXPECT_EQ(buttons[0].buttons, uint32(B_PRIMARY_MOUSE_BUTTON));
	EXPECT_EQ(buttons[0].where, BPoint(1550, 300));
	EXPECT_EQ(buttons[1].kind, InputEvent::kMouseUp);
	EXPECT_EQ(buttons[1].buttons, 0u);
}


// The host's wait pointer shows while the pointer is over a busy window, and only then.
TEST_F(SdlPresenterTest, TheWaitPointerShowsOverABusyWindow)
{
	// The real pointer, so that no move of the host's own comes after it.
	auto moveTo = [this](int32 x, int32 y) {
		SDL_WarpMouseInWindow(SDL_GetWindowFromID(fPresenter->WindowId()), x, y);
		auto watchdog = std::chrono::steady_clock::now() + std::chrono::seconds(10);
		auto there = [&] {
			return !fInput.empty() && fInput.back().kind == InputEvent::kMouseMoved
				&& fInput.back().where == BPoint(x, y);
		};
		while (!there() && std::chrono::steady_clock::now() < watchdog) {
			fPresenter->Wait([this](const InputEvent& event) { fInput.push_back(event); },
				[] {}, watchdog);
		}
		ASSERT_TRUE(there()) << "the pointer did not come to " << x << ", " << y;
	};
	const std::vector<BusyWindow> busy = {{1, BRect(100, 100, 299, 199)}};
	moveTo(150, 150);
	EXPECT_EQ(SDL_GetCursor(), SDL_GetDefaultCursor()) << "no window is busy yet";
	fPresenter->ShowBusy(busy);
	EXPECT_NE(SDL_GetCursor(), SDL_GetDefaultCursor()) << "over the busy window";
	moveTo(350, 150);
	EXPECT_EQ(SDL_GetCursor(), SDL_GetDefaultCursor()) << "beside the busy window";
	moveTo(299, 199);
	EXPECT_NE(SDL_GetCursor(), SDL_GetDefaultCursor()) << "back over its corner";
	fPresenter->ShowBusy({});
	EXPECT_EQ(SDL_GetCursor(), SDL_GetDefaultCursor()) << "the window answers again";
}


// A window that grows past the host screen's right edge moves back onto it.
TEST_F(SdlPresenterTest, AGrowingWindowStaysOnTheHostScreen)
{
	PresentedScreen small;
	small.image = Pixmap(300, 200, 0xff336698);
	small.heads = {{BRect(0, 0, 299, 199), BPoint(0, 0)}};
	fPresenter->Present(small);
	SDL_Window* window = SDL_GetWindowFromID(fPresenter->WindowId());
	SDL_SetWindowPosition(window, 300, 250);
	PresentedScreen larger;
	larger.image = Pixmap(500, 300, 0xff336698);
	larger.heads = {{BRect(0, 0, 499, 299), BPoint(0, 0)}};
	fPresenter->Present(larger);

	int x = 0;
	int y = 0;
	SDL_GetWindowPosition(window, &x, &y);
	EXPECT_EQ(x, 140);
	EXPECT_EQ(y, 180);
}


TEST_F(SdlPresenterTest, KeysAndTextBecomeKeyEvents)
{
	SDL_Event enter = {};
	enter.type = SDL_KEYDOWN;
	enter.key.keysym.sym = SDLK_RETURN;
	Push(enter);
	SDL_Event letter = enter;
	letter.key.keysym.sym = SDLK_a;
	Push(letter);
	SDL_Event text = {};
	text.type = SDL_TEXTINPUT;
	strcpy(text.text.text, "a\xc3\xa9");
	Push(text);
	HandleQueued();

	std::vector<std::pair<InputEvent::Kind, std::string>> keys;
	for (const InputEvent& event : fInput) {
		if (event.kind == InputEvent::kKeyDown || event.kind == InputEvent::kKeyUp)
			keys.push_back({event.kind, event.bytes});
	}
	// The letter's key press types nothing itself: its text does.
	std::vector<std::pair<InputEvent::Kind, std::string>> expected = {
		{InputEvent::kKeyDown, std::string(1, B_ENTER)},
		{InputEvent::kKeyDown, "a"}, {InputEvent::kKeyUp, "a"},
		{InputEvent::kKeyDown, "\xc3\xa9"}, {InputEvent::kKeyUp, "\xc3\xa9"},
	};
	EXPECT_EQ(keys, expected);
}


TEST_F(SdlPresenterTest, ClosingTheHostWindowAsksToQuit)
{
	SDL_Event quit = {};
	quit.type = SDL_QUIT;
	Push(quit);
	HandleQueued();
	EXPECT_EQ(fCloseRequests, 1);
}


// The wait stays on the thread that made the window, as every video call must; whether the
// other thread's wake comes before or during it, the wait returns.
TEST_F(SdlPresenterTest, AWakeFromAnotherThreadEndsTheWait)
{
	HandleQueued();
	std::thread waker([this] { fPresenter->Wake(); });
	fPresenter->Wait([](const InputEvent&) {}, [] {}, kNoDeadline);
	waker.join();
}


TEST_F(SdlPresenterTest, ADeadlineEndsTheWaitWithoutEvents)
{
	HandleQueued();
	fPresenter->Wait([](const InputEvent&) {}, [] {},
		std::chrono::steady_clock::now() + std::chrono::milliseconds(1));
}
