// The screen side of the server: start modes, SetMode and its defaults, faults, and the
// trace of every request and of window frames.
#include "ServerFixture.h"

#include "support/ModeJson.h"

using namespace servertest;

namespace {

CardProfile
FaultyCard(const std::string& faults)
{
	CardProfile profile;
	std::string error;
	// `faults` is pasted in unquoted, so it must itself be JSON text, such as {"set_mode":
	// "refuse"}.
	if (!ParseCardProfile("{\"name\": \"faulty\", \"faults\": " + faults + "}", &profile, &error))
		throw std::runtime_error(error);
	return profile;
}


bool
SameMode(const display_mode& a, const display_mode& b)
{
	// Compared through the JSON form, which spares a field-by-field list here; a field that
	// ModeToJson() left out would go unnoticed.
	return ModeToJson(a) == ModeToJson(b);
}


// A mode the card lists but does not start in.
display_mode
OtherListedMode(const SimulatedCard& card)
{
	std::vector<display_mode> modes;
	card.GetModeList(&modes);
	for (const display_mode& mode : modes) {
		// Being listed is not enough: the card must also accept the mode, or the tests that set it
		// would fail for the wrong reason.
		if (!SameMode(mode, card.Profile().current) && card.CanSetMode(mode) == B_OK)
			return mode;
	}
	throw std::runtime_error("the card lists a single mode");
}


// The fixture for a card that refuses to set a mode and fails when asked for the current one.
class RefusingCardTest : public ServerTest {
protected:
	RefusingCardTest()
		:
		ServerTest(FaultyCard("{\"set_mode\": \"refuse\", \"get_mode\": \"error\"}"))
	{
	}
};

}	// namespace


// Builds its own desktop instead of using ServerTest, whose SetUp() starts from a fresh folder:
// here the defaults must be stored before the desktop exists.
TEST(WorkspaceStart, StoredDefaultWinsOnlyWhenTheCardAcceptsIt)
{
	std::string folder = TemporaryFolder();
	SimulatedCard card(BuiltInCard());
	display_mode listed = OtherListedMode(card);
	display_mode impossible = listed;
	// Differs from the listed mode in the pixel clock alone, so that is the only ground for
	// refusing it.
	impossible.timing.pixel_clock = 4000000;
	{
		// A separate object stores the modes and is gone before the next one loads the folder.
		// What the desktop sees must therefore have come through the files.
		StoredDefaults stored;
		std::string warning;
		ASSERT_TRUE(stored.Load(folder, &warning));
		ASSERT_EQ(stored.Store(1, listed), B_OK);
		ASSERT_EQ(stored.Store(2, impossible), B_OK);
	}
	StoredDefaults defaults;
	std::string warning;
	ASSERT_TRUE(defaults.Load(folder, &warning));
	Trace trace;
	HeadlessPresenter presenter;
	Desktop desktop(card, defaults, trace, presenter, [] {});

	std::vector<WorkspaceInfo> workspaces = desktop.WorkspaceModes();
	ASSERT_EQ(workspaces.size(), 4u);
	EXPECT_TRUE(SameMode(workspaces[0].mode, card.Profile().current));
	EXPECT_TRUE(SameMode(workspaces[1].mode, listed));
	EXPECT_TRUE(SameMode(workspaces[2].mode, card.Profile().current));
	// Workspace 2 falls back to the card's current mode, yet its refused default stays stored and
	// is still reported.
	ASSERT_TRUE(workspaces[2].storedDefault);
	EXPECT_TRUE(SameMode(*workspaces[2].storedDefault, impossible));
	std::filesystem::remove_all(folder);
}


TEST_F(ServerTest, SetModeSwitchesTheWorkspaceAndStoresOnlyWhenAsked)
{
	display_mode mode = OtherListedMode(fCard);
	ASSERT_EQ(fDesktop->SetMode(0, mode, false), B_OK);
	display_mode current;
	ASSERT_EQ(fDesktop->GetMode(0, &current), B_OK);
	EXPECT_TRUE(SameMode(current, mode));
	// The third argument was false, so the workspace changed but no default may have been written.
	EXPECT_FALSE(fDefaults.Default(0));
	// BRect edges are inclusive, hence the minus one: a mode 1024 wide and 768 high gives a frame
	// from 0, 0 to 1023, 767.
	EXPECT_EQ(fDesktop->ScreenFrame(),
		BRect(0, 0, mode.virtual_width - 1, mode.virtual_height - 1));

	ASSERT_EQ(fDesktop->SetMode(3, mode, true), B_OK);
	ASSERT_TRUE(fDefaults.Default(3));
	EXPECT_TRUE(SameMode(*fDefaults.Default(3), mode));

	// Workspaces count from 0 and there are four, so 3 is the last valid index and 4 is the first
	// one past the end.
	EXPECT_EQ(fDesktop->SetMode(4, mode, true), B_BAD_INDEX);
	EXPECT_EQ(fDesktop->GetMode(4, &current), B_BAD_INDEX);
}


TEST_F(ServerTest, SetModeOfAModeTheCardCannotShowIsRefused)
{
	display_mode impossible = OtherListedMode(fCard);
	impossible.timing.pixel_clock = 4000000;
	display_mode before;
	fDesktop->GetMode(0, &before);
	// Asks for the mode to be made the default as well, to show that a refused mode is neither put
	// in force nor stored.
	EXPECT_EQ(fDesktop->SetMode(0, impossible, true), B_ERROR);
	display_mode after;
	fDesktop->GetMode(0, &after);
	EXPECT_TRUE(SameMode(before, after));
	EXPECT_FALSE(fDefaults.Default(0));
}


TEST_F(RefusingCardTest, FaultsRefuseSetModeAndFailGetMode)
{
	// This is the mode the card already runs, so the refusal below can only come from the injected
	// fault and not from the mode.
	display_mode mode = fCard.Profile().current;
	EXPECT_EQ(fDesktop->SetMode(0, mode, true), B_ERROR);
	EXPECT_FALSE(fDefaults.Default(0));
	display_mode asked = {};
	EXPECT_EQ(fDesktop->GetMode(0, &asked), B_ERROR);
	// The workspace itself still has the card's mode in force.
	EXPECT_TRUE(SameMode(fDesktop->WorkspaceModes()[0].mode, mode));
}


TEST_F(ServerTest, EveryScreenRequestIsTraced)
{
	EXPECT_TRUE(fDesktop->IsValid());
	std::vector<display_mode> modes;
	ASSERT_EQ(fDesktop->GetModeList(&modes), B_OK);
	display_mode current;
	fDesktop->GetMode(0, &current);
	// ProposeMode() may change its target in place. The untouched `current` is kept to check the
	// record's "in" against, while `target` afterwards must match "out".
	display_mode target = current;
	display_mode low = current;
	status_t proposed = fDesktop->ProposeMode(&target, &low, nullptr);
	fDesktop->SetMode(1, current, true);

	EXPECT_EQ(TraceRecords("is_valid")[0]["result"], true);
	nlohmann::json list = TraceRecords("get_mode_list").at(0);
	EXPECT_EQ(list["count"], modes.size());
	EXPECT_EQ(list["status"], 0);
	EXPECT_EQ(TraceRecords("get_mode").at(0)["mode"], ModeToJson(current));
	nlohmann::json propose = TraceRecords("propose").at(0);
	EXPECT_EQ(propose["in"], ModeToJson(current));
	EXPECT_EQ(propose["low"], ModeToJson(low));
	// No upper bound was passed, and the record shows that as a JSON null.
	EXPECT_TRUE(propose["high"].is_null());
	EXPECT_EQ(propose["out"], ModeToJson(target));
	EXPECT_EQ(propose["status"], proposed);
	nlohmann::json set = TraceRecords("set_mode").at(0);
	EXPECT_EQ(set["workspace"], 1);
	EXPECT_EQ(set["mode"], ModeToJson(current));
	EXPECT_EQ(set["make_default"], true);
	EXPECT_EQ(set["status"], 0);
}


TEST_F(ServerTest, FramesAreTracedFromTheFirstAppearanceOn)
{
	RecordingClient client;
	WindowState state = Window("Traced", BRect(10, 20, 109, 69));
	state.visible = false;
	int32 token = fDesktop->AddWindow(&client, state);
	// From 10, 20, 109, 69 to 15, 25, 114, 74. The move leaves no record of its own, but the first
	// record must show the moved frame.
	state.frame.OffsetBy(5, 5);
	fDesktop->UpdateWindow(token, state);		// hidden: not yet
	state.visible = true;
	fDesktop->UpdateWindow(token, state);		// first appearance
	fDesktop->UpdateWindow(token, state);		// nothing changed
	// The right edge goes from 114 to 164 while the other three stay.
	state.frame.right += 50;
	fDesktop->UpdateWindow(token, state);		// grown
	state.visible = false;
	// The left edge goes from 15 to 115 and the right from 164 to 264. Once a window has appeared,
	// a move is traced even while it is hidden.
	state.frame.OffsetBy(100, 0);
	fDesktop->UpdateWindow(token, state);		// moved while hidden

	std::vector<nlohmann::json> frames = TraceRecords("frame");
	// Of the five steps after adding the window, the move before its first appearance and the
	// repeated update leave no record.
	ASSERT_EQ(frames.size(), 3u);
	EXPECT_EQ(frames[0]["window"], "Traced");
	EXPECT_EQ(frames[0]["frame"], nlohmann::json({15, 25, 114, 74}));
	EXPECT_EQ(frames[1]["frame"], nlohmann::json({15, 25, 164, 74}));
	EXPECT_EQ(frames[2]["frame"], nlohmann::json({115, 25, 264, 74}));
	EXPECT_TRUE(frames[0]["t_us"].is_number_integer());
}
