// The program on a real X screen: what each head mode does to the CRTCs, how long a test
// holds its mode and what it puts back, what starting, an outside change and a refused set
// leave, and what the screen's depth allows.
#include "RandrFixture.h"

#include "support/FolderWatch.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <thread>

using namespace randrtest;

namespace {

bool
TraceHas(const Session& session, int run, const std::string& op)
{
	return testsupport::ReadFile(session.Path("trace" + std::to_string(run) + ".jsonl"))
		.find("\"op\": \"" + op + "\"") != std::string::npos;
}


class RandrDepth16Test : public RandrTest {
protected:
	RandrDepth16Test() : RandrTest(16) {}
};

}	// namespace


TEST_F(RandrTest, EachHeadModePlacesTheCrtcsAndOpensAgainAsItself)
{
	TwoOutputsOneLit();
	struct Case {
		const char* button;
		const char* size;
		const char* primary;
		const char* secondary;
	};
	const Case cases[] = {
		{"Dual Head", "1600x600", "800x600+0+0 normal", "800x600+800+0 normal"},
		{"Switch Head", "1600x600", "800x600+800+0 normal", "800x600+0+0 normal"},
		{"Clone Head", "800x600", "800x600+0+0 normal", "800x600+0+0 normal"},
		{"Single Head", "800x600", "800x600+0+0 normal", "off"},
	};
	for (const Case& test : cases) {
		SCOPED_TRACE(test.button);
		RunResult use = fSession.Run("wait\npick \"Resolution\" \"800x600\"\nclick "
			+ Quote(test.button) + "\nwait\nclick \"use\"\nalert \"Yes\"\nwait\n");
		ASSERT_EQ(use.status, 0) << use.errors;
		ScreenState used = Screen();
		EXPECT_EQ(used.size, test.size) << used;
		EXPECT_EQ(Place(used, "DUMMY0"), test.primary) << used;
		EXPECT_EQ(Place(used, "DUMMY1"), test.secondary) << used;

		RunResult reopen = fSession.Run("wait\ndump \"reopened.json\"\n");
		ASSERT_EQ(reopen.status, 0) << reopen.errors;
		json dump = fSession.Dump("reopened.json");
		EXPECT_EQ(View(dump, test.button).at("value"), 1);
		EXPECT_EQ(View(dump, "Resolution").at("shown"), "800x600");
		EXPECT_EQ(Screen(), used);
	}
}


TEST_F(RandrTest, ATestHoldsItsModeFiveSecondsThenPutsBackExactlyWhatWasThere)
{
	TwoOutputsOneLit();
	ScreenState before = Screen();
	ChangeWatch watch(fX->Display());
	Running running = fSession.Start("wait\npick \"Resolution\" \"800x600\"\n"
		"click \"Dual Head\"\nwait\nclick \"test\"\nalert \"OK\"\nwait 15000\n");
	// While the program holds the tried layout, the test sleeps five seconds of its own,
	// timed on the server's clock: how far past five seconds that ends is the pause this
	// machine adds just now to a wake-up and a request, as it adds to the program's.
	ASSERT_TRUE(watch.WaitForMore(0, std::chrono::steady_clock::now() + std::chrono::seconds(30)));
	uint32_t asleep = watch.ServerTime();
	std::this_thread::sleep_for(std::chrono::seconds(5));
	int64_t pause = std::max<int64_t>(0, int64_t(watch.ServerTime() - asleep) - 5000);
	RunResult run = fSession.Finish(running);
	ASSERT_EQ(run.status, 0) << run.errors;
	EXPECT_EQ(Screen(), before);

	// The notifications come in two bursts: the tried layout, then the one put back.
	std::vector<uint32_t> changes = watch.Changes();
	ASSERT_GE(changes.size(), 2u);
	uint32_t held = 0;
	for (size_t i = 1; i < changes.size(); i++)
		held = std::max(held, changes[i] - changes[i - 1]);
	EXPECT_GE(held, 4950u);
	EXPECT_LE(held, 5050 + pause) << "this machine's own pause was " << pause << " ms";
}


TEST_F(RandrTest, StartingChangesNothingWhateverTheArrangement)
{
	TwoOutputsOneLit();
	struct Case {
		const char* name;
		std::vector<std::string> arrangement;
		size_t told;		// lines on stderr about an arrangement shown as one head
	};
	const Case cases[] = {
		{"one head", {"--output", "DUMMY0", "--mode", "1024x768"}, 0},
		{"stacked", {"--output", "DUMMY1", "--mode", "1024x768", "--below", "DUMMY0"}, 1},
	};
	for (const Case& test : cases) {
		SCOPED_TRACE(test.name);
		Xrandr(test.arrangement);
		ScreenState before = Screen();
		ChangeWatch watch(fX->Display());
		RunResult run = fSession.Run("wait\ndump \"start.json\"\n");
		ASSERT_EQ(run.status, 0) << run.errors;
		EXPECT_EQ(Screen(), before);
		EXPECT_TRUE(watch.Changes().empty());
		EXPECT_EQ(Lines(run.errors, "randr:"), test.told) << run.errors;
		json dump = fSession.Dump("start.json");
		EXPECT_EQ(View(dump, "Single Head").at("value"), 1);
		EXPECT_EQ(View(dump, "Resolution").at("shown"), "1024x768");
	}
}


// The server's record follows the screen, and a test reads the mode in force when it begins,
// so a change made from outside while the window is open is what its test puts back.
TEST_F(RandrTest, AnOutsideChangeBeforeATestIsWhatTheTestPutsBack)
{
	TwoOutputsOneLit();
	testsupport::FolderWatch folder(fSession.Folder());
	Running running = fSession.Start("wait\nsleep 2000\npick \"Resolution\" \"640x480\"\n"
		"wait\nclick \"test\"\nalert \"OK\"\nwait 15000\n");
	ASSERT_TRUE(folder.WaitUntil([&] { return TraceHas(fSession, running.run, "get_mode"); }));
	Xrandr({"--output", "DUMMY0", "--mode", "800x600", "--rate", "75"});
	ScreenState changed = Screen();
	RunResult run = fSession.Finish(running);
	ASSERT_EQ(run.status, 0) << run.errors;
	ASSERT_EQ(run.Ops("screen_mode").size(), 1u);
	EXPECT_EQ(Screen(), changed);
}


// The next window opens on the changed screen too.
TEST_F(RandrTest, AnOutsideChangeIsWhatALaterTestPutsBack)
{
	TwoOutputsOneLit();
	testsupport::FolderWatch folder(fSession.Folder());
	Running running = fSession.Start("wait\nsleep 2000\ndump \"followed.json\"\n");
	ASSERT_TRUE(folder.WaitUntil([&] { return TraceHas(fSession, running.run, "get_mode"); }));
	Xrandr({"--output", "DUMMY0", "--mode", "800x600"});
	ScreenState changed = Screen();
	RunResult open = fSession.Finish(running);
	ASSERT_EQ(open.status, 0) << open.errors;
	std::vector<json> followed = open.Ops("screen_mode");
	ASSERT_EQ(followed.size(), 1u);
	EXPECT_EQ(followed[0].at("mode").at("h_display"), 800);
	EXPECT_EQ(fSession.Dump("followed.json").at("workspaces")[0].at("mode"),
		followed[0].at("mode"));
	EXPECT_TRUE(open.Ops("set_mode").empty());

	RunResult tested = fSession.Run("wait\npick \"Resolution\" \"640x480\"\nwait\n"
		"click \"test\"\nalert \"OK\"\nwait 15000\n");
	ASSERT_EQ(tested.status, 0) << tested.errors;
	EXPECT_EQ(Screen(), changed);
	std::vector<json> sets = tested.Ops("set_mode");
	ASSERT_EQ(sets.size(), 2u);
	EXPECT_EQ(sets[1].at("mode"), followed[0].at("mode"));
}


TEST_F(RandrTest, ASetTheScreenRefusesLeavesTheLayoutAndTellsTheUser)
{
	TwoOutputsOneLit();
	Xrandr({"--newmode", "900x700_60", "52.50", "900", "944", "1032", "1164", "700", "703",
		"713", "735", "-hsync", "+vsync"});
	Xrandr({"--addmode", "DUMMY0", "900x700_60"});
	Xrandr({"--addmode", "DUMMY1", "900x700_60"});
	ScreenState before = Screen();
	testsupport::FolderWatch folder(fSession.Folder());
	Running running = fSession.Start("wait\npick \"Resolution\" \"900x700\"\n"
		"click \"Dual Head\"\nwait\nsleep 2000\nclick \"save\"\nalert \"Yes\"\nwait\n"
		"dump \"refused.json\"\nalert \"OK\"\nwait\n");
	ASSERT_TRUE(folder.WaitUntil([&] { return TraceHas(fSession, running.run, "get_mode"); }));
	// The second output loses the mode behind the program's back.
	Xrandr({"--delmode", "DUMMY1", "900x700_60"});
	RunResult run = fSession.Finish(running);
	ASSERT_EQ(run.status, 0) << run.errors;
	EXPECT_EQ(Screen(), before);

	json refused = fSession.Dump("refused.json");
	const json& front = refused.at("windows")[0];
	EXPECT_EQ(front.at("kind"), "alert");
	EXPECT_EQ(front.at("alert_type"), 3);
	EXPECT_TRUE(refused.at("workspaces")[0].at("default").is_null());
	EXPECT_EQ(Lines(run.errors, "randr: the mode was not set"), 1u) << run.errors;
}


// A display number that no X server can take while the test runs: its TCP port is bound
// here and never listened on, so a connection to it is refused. (A display number freed by
// stopping the test's own server may be taken at once by a server of a test beside it.)
class RefusedDisplay {
public:
	RefusedDisplay()
	{
		fSocket = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
		for (int number = 100; fSocket >= 0 && number < 1000; number++) {
			sockaddr_in address = {};
			address.sin_family = AF_INET;
			address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
			address.sin_port = htons(uint16_t(6000 + number));
			if (bind(fSocket, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) {
				fName = "127.0.0.1:" + std::to_string(number);
				break;
			}
		}
	}
	~RefusedDisplay() { if (fSocket >= 0) close(fSocket); }

	RefusedDisplay(const RefusedDisplay&) = delete;
	RefusedDisplay& operator=(const RefusedDisplay&) = delete;

	const std::string& Name() const { return fName; }

private:
	int fSocket = -1;
	std::string fName;
};


TEST_F(RandrTest, WithoutItsXServerTheProgramEndsNamingTheDisplay)
{
	RefusedDisplay refused;
	ASSERT_FALSE(refused.Name().empty());
	std::string display = refused.Name();
	fSession.UseCard("randr:" + display);
	RunResult run = fSession.Run("wait\n");
	EXPECT_EQ(run.status, 2);
	EXPECT_EQ(Lines(run.errors, display), 1u) << run.errors;
	EXPECT_EQ(Lines(run.errors, ""), 1u) << run.errors;
}


TEST_F(RandrDepth16Test, ASixteenBitScreenOffersOneDepth)
{
	RunResult run = fSession.Run("wait\ndump \"depth.json\"\n");
	ASSERT_EQ(run.status, 0) << run.errors;
	json dump = fSession.Dump("depth.json");
	EXPECT_EQ(ItemLabels(View(dump, "Depth").at("menu")),
		std::vector<std::string>{"16 Bits/Pixel"});
	EXPECT_EQ(dump.at("workspaces")[0].at("mode").at("space"), 5);
}


// The dummy driver lists 800x600 at 85, 72, 75, 60 and 56 Hz, in that order.
TEST_F(RandrTest, ChoosingASizeGivesItsRateNearestSixtyAndTheRestComeHighToLow)
{
	RunResult run = fSession.Run("wait\npick \"Resolution\" \"800x600\"\nwait\n"
		"dump \"size.json\"\n");
	ASSERT_EQ(run.status, 0) << run.errors;
	json dump = fSession.Dump("size.json");
	EXPECT_EQ(View(dump, "Refresh").at("shown"), "60.3 Hz");
	EXPECT_EQ(ItemLabels(View(dump, "Refresh").at("menu")), (std::vector<std::string>{
		"60.3 Hz", "85.1 Hz", "75.0 Hz", "72.2 Hz", "56.2 Hz"}));
}
