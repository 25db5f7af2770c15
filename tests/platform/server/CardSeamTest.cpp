// How the server drives a card: which requests put a mode on the heads, what a failed one
// leaves, how a change made from outside is followed, and how a screen already in use starts.
#include "ServerFixture.h"

#include "support/ModeJson.h"

using namespace servertest;

namespace {

// Drives a Desktop against a recording card and compares what the server believes with what the
// heads show. The fixture prepares the folder, defaults and trace, and a test then sets up the
// card and calls Start(). Requests go from the Desktop to ScreenCard::SetMode, while outside
// changes come back through the hook the Desktop installs. Modes are compared by their JSON form,
// which SameMode treats as equality.
bool
SameMode(const display_mode& a, const display_mode& b)
{
	return ModeToJson(a) == ModeToJson(b);
}


// The built-in card, recording every mode put on its heads; it can be made to fail them, to
// act as a screen in use before the platform, and to report a change made from outside.
class ScreenCard : public SimulatedCard {
public:
	ScreenCard() : SimulatedCard(BuiltInCard()), fShown(Profile().current) {}

	bool StartsWithPlatform() const override { return fStartsWithPlatform; }

	status_t GetCurrentMode(display_mode* mode) const override
	{
		*mode = fShown;
		return B_OK;
	}

	// The mode is recorded before the failure check, so fApplied counts attempts, including
	// refused ones. Only an accepted mode reaches fShown, which is what GetCurrentMode reports.
	status_t SetMode(const display_mode& mode, std::string* reason) override
	{
		fApplied.push_back(mode);
		if (fFailSets)
			return B_ERROR;
		fShown = mode;
		return SimulatedCard::SetMode(mode, reason);
	}

	void SetModeChangedHook(ModeChangedHook hook) override { fHook = std::move(hook); }

	// Goes round SetMode, so nothing is added to fApplied. It needs the hook, so Start() must come
	// first, and fShown changes before the call so that a server asking for the current mode gets
	// the new one.
	void ChangeFromOutside(const display_mode& mode)
	{
		fShown = mode;
		fHook(mode);
	}

	// A listed mode other than the one shown.
	display_mode OtherMode() const
	{
		std::vector<display_mode> modes;
		GetModeList(&modes);
		for (const display_mode& mode : modes) {
			if (!SameMode(mode, fShown))
				return mode;
		}
		// Returning the shown mode instead would let tests pass without any change taking place.
		throw std::runtime_error("the card lists a single mode");
	}

	bool fStartsWithPlatform = true;
	bool fFailSets = false;
	display_mode fShown;
	std::vector<display_mode> fApplied;
	ModeChangedHook fHook;
};


class CardSeamTest : public ::testing::Test {
protected:
	void SetUp() override
	{
		fFolder = TemporaryFolder();
		std::string warning;
		ASSERT_TRUE(fDefaults.Load(fFolder, &warning)) << warning;
		std::string error;
		ASSERT_EQ(fTrace.Open(fFolder + "/trace.jsonl", &error), B_OK) << error;
	}

	void TearDown() override
	{
		// The desktop goes before the folder that holds its trace and defaults.
		fDesktop.reset();
		std::filesystem::remove_all(fFolder);
	}

	// Kept out of SetUp so that a test can first store defaults or change how the card behaves.
	void Start()
	{
		fDesktop = std::make_unique<Desktop>(fCard, fDefaults, fTrace, fPresenter, [] {});
	}

	// The workspace counts from 0 and must be within the list, as the index is not checked.
	display_mode Mode(uint32 workspace) { return fDesktop->WorkspaceModes()[workspace].mode; }

	std::string fFolder;
	ScreenCard fCard;
	StoredDefaults fDefaults;
	Trace fTrace;
	HeadlessPresenter fPresenter;
	std::unique_ptr<Desktop> fDesktop;
};

}	// namespace


TEST_F(CardSeamTest, OnlyTheCurrentWorkspacesModeIsPutOnTheHeads)
{
	Start();
	display_mode first = fCard.fShown;
	display_mode other = fCard.OtherMode();

	// Workspace 0 is current, so this mode is only remembered for workspace 1 and reaches the card
	// when that workspace is activated.
	ASSERT_EQ(fDesktop->SetMode(1, other, false), B_OK);
	EXPECT_TRUE(fCard.fApplied.empty());
	fDesktop->ActivateWorkspace(2);
	EXPECT_TRUE(fCard.fApplied.empty()) << "workspace 2 is in the mode already shown";
	fDesktop->ActivateWorkspace(1);
	ASSERT_EQ(fCard.fApplied.size(), 1u);
	EXPECT_TRUE(SameMode(fCard.fApplied[0], other));
	// Workspace 1 is now current, so the same call goes straight to the heads.
	ASSERT_EQ(fDesktop->SetMode(1, first, false), B_OK);
	ASSERT_EQ(fCard.fApplied.size(), 2u);
	EXPECT_TRUE(SameMode(fCard.fApplied[1], first));
}


TEST_F(CardSeamTest, AModeTheHeadsCannotTakeLeavesWhatTheyShow)
{
	Start();
	display_mode first = fCard.fShown;
	display_mode other = fCard.OtherMode();
	fCard.fFailSets = true;

	// Even with the last argument true, a refused mode must leave no stored default behind.
	EXPECT_EQ(fDesktop->SetMode(0, other, true), B_ERROR);
	EXPECT_TRUE(SameMode(Mode(0), first));
	EXPECT_FALSE(fDefaults.Default(0));

	// Succeeds although the card refuses modes, because the heads are not touched yet. The refusal
	// comes on activation: the switch still happens, and the workspace gives up its own mode.
	ASSERT_EQ(fDesktop->SetMode(1, other, false), B_OK);
	fDesktop->ActivateWorkspace(1);
	EXPECT_EQ(fDesktop->CurrentWorkspace(), 1u);
	EXPECT_TRUE(SameMode(Mode(1), first)) << "the workspace takes what the heads show";
}


TEST_F(CardSeamTest, AChangeFromOutsideBecomesTheCurrentWorkspacesMode)
{
	Start();
	display_mode other = fCard.OtherMode();
	fCard.ChangeFromOutside(other);
	EXPECT_TRUE(SameMode(Mode(0), other));
	EXPECT_FALSE(SameMode(Mode(1), other));
	// The card already shows the mode, so the server must follow it without setting it again.
	EXPECT_TRUE(fCard.fApplied.empty());
	// The trace is still open here, so the record must already have been written out to the file.
	std::ifstream in(fFolder + "/trace.jsonl");
	std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
	EXPECT_NE(text.find("\"op\": \"screen_mode\""), std::string::npos) << text;

	fDesktop.reset();
	EXPECT_FALSE(fCard.fHook) << "the server leaves no hook behind";
}


TEST_F(CardSeamTest, AScreenInUseStartsInWhatItShows)
{
	// Works before Start() because the card's constructor fills in fShown.
	display_mode other = fCard.OtherMode();
	ASSERT_EQ(fDefaults.Store(0, other), B_OK);
	ASSERT_EQ(fDefaults.Store(1, other), B_OK);
	// Both workspaces have a stored mode, but only the current one gives way to what the screen
	// shows; workspace 1 keeps its own.
	fCard.fStartsWithPlatform = false;
	Start();
	EXPECT_TRUE(SameMode(Mode(0), fCard.fShown));
	EXPECT_TRUE(SameMode(Mode(1), other));
	EXPECT_TRUE(fCard.fApplied.empty());
}
