// The server's presentation: it composes and presents only when something visible changed,
// shows the monitors' note after a mode change until a deadline it sleeps towards, and
// composes screenshots of its latest state on request.
#include "ServerFixture.h"

#include "support/ModeFlags.h"

using namespace servertest;

namespace {

const BRect kFrame(200, 200, 399, 299);


// Counts what the server presents, and lets a test wait until the server sleeps with nothing
// left to do: inside Wait, with no wake pending.
class RecordingPresenter : public ScreenPresenter {
public:
	void Wait(const std::function<void(const InputEvent&)>&, const std::function<void()>&,
		PresentDeadline deadline) override
	{
		std::unique_lock<std::mutex> lock(fLock);
		fAsleep = true;
		fDeadline = deadline;
		fChanged.notify_all();
		if (deadline == kNoDeadline)
			fChanged.wait(lock, [this] { return fWakePending; });
		else
			fChanged.wait_until(lock, deadline, [this] { return fWakePending; });
		fWakePending = false;
		fAsleep = false;
	}

	void Wake() override
	{
		std::lock_guard<std::mutex> lock(fLock);
		fWakePending = true;
		fChanged.notify_all();
	}

	void Present(const PresentedScreen& screen) override
	{
		std::lock_guard<std::mutex> lock(fLock);
		fPresented.push_back(screen);
		fChanged.notify_all();
	}

	bool IsVisible() const override { return false; }

	// The screens presented so far, once the server has gone to sleep; the deadline it
	// sleeps towards.
	std::vector<PresentedScreen> WhenAsleep(PresentDeadline* deadline = nullptr)
	{
		std::unique_lock<std::mutex> lock(fLock);
		EXPECT_TRUE(fChanged.wait_for(lock, std::chrono::seconds(10),
			[this] { return fAsleep && !fWakePending; }));
		if (deadline != nullptr)
			*deadline = fDeadline;
		return fPresented;
	}

	// Waits for at least `count` screens, whatever the server does meanwhile.
	std::vector<PresentedScreen> WaitForScreens(size_t count)
	{
		std::unique_lock<std::mutex> lock(fLock);
		EXPECT_TRUE(fChanged.wait_for(lock, std::chrono::seconds(10),
			[&] { return fPresented.size() >= count; }));
		return fPresented;
	}

private:
	std::mutex fLock;
	std::condition_variable fChanged;
	bool fAsleep = false;
	bool fWakePending = false;
	PresentDeadline fDeadline = kNoDeadline;
	std::vector<PresentedScreen> fPresented;
};


class PresentationTest : public ::testing::Test {
protected:
	void SetUp() override
	{
		fFolder = TemporaryFolder();
		std::string warning;
		ASSERT_TRUE(fDefaults.Load(fFolder, &warning)) << warning;
		fDesktop = std::make_unique<Desktop>(fCard, fDefaults, fTrace, fPresenter, [] {});
	}

	void TearDown() override
	{
		fDesktop.reset();
		std::error_code ignored;
		std::filesystem::remove_all(fFolder, ignored);
	}

	int32 Show(const WindowState& state)
	{
		int32 token = fDesktop->AddWindow(&fClient, state);
		fDesktop->UpdateWindow(token, state);
		return token;
	}

	// The built-in card's current mode, in another head mode and as wide as it needs.
	display_mode HeadMode(uint32 headMode)
	{
		display_mode mode = fCard.Profile().current;
		mode.flags = (mode.flags & ~kHeadModeMask) | headMode;
		mode.virtual_width = uint16(mode.timing.h_display * 2);
		return mode;
	}

	std::string fFolder;
	SimulatedCard fCard{BuiltInCard()};
	StoredDefaults fDefaults;
	Trace fTrace;
	RecordingPresenter fPresenter;
	RecordingClient fClient;
	std::unique_ptr<Desktop> fDesktop;
};


uint32
PixelAt(const PresentedScreen& screen, int32 x, int32 y)
{
	return screen.image.Row(y)[x];
}

}	// namespace


TEST_F(PresentationTest, NothingIsPresentedWhenNothingChanged)
{
	WindowState state = Window("Program", kFrame);
	int32 token = Show(state);
	size_t settled = fPresenter.WhenAsleep().size();
	ASSERT_GE(settled, 1u);

	// A window republishes its state after every message it handles; the pointer moves over
	// the bare desktop; a hidden window goes.
	fDesktop->UpdateWindow(token, state);
	InputEvent moved;
	moved.where = BPoint(800, 700);
	fDesktop->Inject(moved);
	ASSERT_TRUE(fDesktop->WaitInputHandled(10000000));
	WindowState hidden = Window("Hidden", kFrame);
	hidden.visible = false;
	fDesktop->RemoveWindow(fDesktop->AddWindow(&fClient, hidden));
	PresentDeadline deadline;
	EXPECT_EQ(fPresenter.WhenAsleep(&deadline).size(), settled);
	EXPECT_EQ(deadline, kNoDeadline);

	// New pixels from the window are presented once.
	state.contents = std::make_shared<const Pixmap>(200, 100, 0xff102030);
	fDesktop->UpdateWindow(token, state);
	std::vector<PresentedScreen> screens = fPresenter.WhenAsleep();
	ASSERT_EQ(screens.size(), settled + 1);
	EXPECT_EQ(PixelAt(screens.back(), 300, 250), 0xff102030u);
}


// A window tells the server it is shown before it draws its first frame (so that a host of
// windows can make its own meanwhile); a composed screen shows nothing of it until then.
TEST_F(PresentationTest, AWindowShownBeforeItsFirstFrameIsLeftOffTheScreenUntilThen)
{
	WindowState state = Window("Program", kFrame);
	int32 token = Show(state);
	std::vector<PresentedScreen> undrawn = fPresenter.WhenAsleep();
	for (const PresentedScreen& screen : undrawn) {
		for (BPoint where : {kFrame.LeftTop(), BPoint(300, 250), kFrame.RightBottom()})
			EXPECT_EQ(PixelAt(screen, int32(where.x), int32(where.y)), kDesktopColor);
	}

	state.contents = std::make_shared<const Pixmap>(200, 100, 0xff102030);
	fDesktop->UpdateWindow(token, state);
	std::vector<PresentedScreen> drawn = fPresenter.WhenAsleep();
	ASSERT_EQ(drawn.size(), undrawn.size() + 1);
	EXPECT_EQ(PixelAt(drawn.back(), 300, 250), 0xff102030u);
}


TEST_F(PresentationTest, TheNoteOfANewModeGoesAtItsDeadline)
{
	Show(Window("Program", kFrame));
	size_t settled = fPresenter.WhenAsleep().size();
	ASSERT_EQ(fDesktop->SetMode(0, HeadMode(kHeadModeDual), false), B_OK);
	PresentDeadline deadline;
	std::vector<PresentedScreen> noted = fPresenter.WhenAsleep(&deadline);
	ASSERT_EQ(noted.size(), settled + 1);
	EXPECT_NE(deadline, kNoDeadline);
	ASSERT_EQ(noted.back().heads.size(), 2u);
	int32 noteX = 512;
	int32 noteY = 768 / 12 + 8;
	EXPECT_NE(PixelAt(noted.back(), noteX, noteY), kDesktopColor);

	// Nobody wakes the server: its own deadline makes it compose the screen once more.
	std::vector<PresentedScreen> after = fPresenter.WaitForScreens(settled + 2);
	ASSERT_EQ(after.size(), settled + 2);
	EXPECT_EQ(PixelAt(after.back(), noteX, noteY), kDesktopColor);
	EXPECT_EQ(fPresenter.WhenAsleep(&deadline).size(), settled + 2);
	EXPECT_EQ(deadline, kNoDeadline);
}


TEST_F(PresentationTest, AScreenshotShowsTheLatestState)
{
	WindowState state = Window("Program", kFrame);
	int32 token = Show(state);
	state.frame = BRect(600, 400, 799, 499);
	state.contents = std::make_shared<const Pixmap>(200, 100, 0xff102030);
	fDesktop->UpdateWindow(token, state);
	PresentedScreen shot = fDesktop->Screenshot();
	EXPECT_EQ(shot.image.width, 1024);
	EXPECT_EQ(PixelAt(shot, 700, 450), 0xff102030u);
	EXPECT_EQ(PixelAt(shot, 300, 250), kDesktopColor);

	ASSERT_EQ(fDesktop->SetMode(0, HeadMode(kHeadModeSwitch), false), B_OK);
	PresentedScreen switched = fDesktop->Screenshot();
	ASSERT_EQ(switched.heads.size(), 2u);
	EXPECT_EQ(switched.image.width, 2 * 1024 + kHeadGap);
	// The window stands on the primary's part of the desktop, which the secondary shows.
	EXPECT_EQ(PixelAt(switched, 1024 + kHeadGap + 700, 450), 0xff102030u);
	EXPECT_EQ(PixelAt(switched, 700, 450), kDesktopColor);
}


TEST_F(PresentationTest, ASwitchToAWorkspaceInAnotherModeShowsTheNote)
{
	ASSERT_EQ(fDesktop->SetMode(1, HeadMode(kHeadModeClone), false), B_OK);
	EXPECT_EQ(fDesktop->Screenshot().heads.size(), 1u);
	fDesktop->ActivateWorkspace(1);
	PresentedScreen shot = fDesktop->Screenshot();
	ASSERT_EQ(shot.heads.size(), 2u);
	EXPECT_NE(PixelAt(shot, 1024 + kHeadGap + 512, 768 / 12 + 8), kDesktopColor);
}
