// A real driver's TV out: which outputs count as a TV, and the standard the user chooses
// put into the driver's own property, in its own spelling, and read back at the next start.
// The dummy driver has no TV, so the test publishes the properties on its outputs from a
// client of its own, as a driver publishes them.
#include "RandrFixture.h"

#include <functional>

using namespace randrtest;

TEST_F(RandrTest, OnlyATvConnectorTypeOrStandardPropertyEnablesTheTvItems)
{
	struct Case {
		const char* name;
		std::function<void()> declare;
		bool tv;
	};
	const Case cases[] = {
		{"nothing declared", [] {}, false},
		{"a type that only holds the letters", [&] { DeclareTvConnector("DUMMY0", "NOTV"); },
			false},
		{"a TV type", [&] { DeclareTvConnector("DUMMY0", "TV-Composite"); }, true},
	};
	for (const Case& test : cases) {
		SCOPED_TRACE(test.name);
		test.declare();
		RunResult run = fSession.Run("wait\ndump \"outputs.json\"\n");
		ASSERT_EQ(run.status, 0) << run.errors;
		json dump = fSession.Dump("outputs.json");
		bool anyEnabled = false;
		for (const json& item : Menu(dump, "Output").at("items")) {
			std::string label = item.value("label", "");
			if (label.find(" TV (") != std::string::npos)
				anyEnabled = anyEnabled || item.at("enabled").get<bool>();
		}
		EXPECT_EQ(anyEnabled, test.tv);
	}
}


// Each kind of driver on its own server: the generic property, the older per-driver one on
// a TV connector, and radeon's in lower case.
class RandrTvStandardTest : public RandrTest,
	public ::testing::WithParamInterface<int> {};

TEST_P(RandrTvStandardTest, TheChosenStandardIsSetInTheDriversOwnSpellingAndReadBack)
{
	struct Driver {
		const char* property;
		std::vector<std::string> values;
		const char* connector;		// none: the property alone tells the TV
		const char* item;
		const char* expected;
	};
	const Driver drivers[] = {
		{"TV mode", {"NTSC", "NTSC-443", "NTSC-J", "PAL", "PAL-M", "PAL-N", "SECAM", "Mono"},
			nullptr, "Desktop TV (PAL)", "PAL"},
		{"mode", {"PAL", "PAL-M", "NTSC-M", "NTSC-J", "SECAM"}, "TV", "Desktop TV (NTSC)",
			"NTSC-M"},
		{"tv standard", {"ntsc", "pal", "pal-m", "pal-60", "ntsc-j", "scart-pal"}, nullptr,
			"Desktop TV (PAL)", "pal"},
	};
	const Driver& driver = drivers[GetParam()];
	SCOPED_TRACE(driver.property);
	if (driver.connector != nullptr)
		DeclareTvConnector("DUMMY0", driver.connector);
	// It starts in a standard that is neither PAL nor NTSC.
	DeclareEnumProperty("DUMMY0", driver.property, driver.values, driver.values.back());
	RunResult use = fSession.Run("wait\nmenu \"Output\" " + Quote(driver.item)
		+ "\nwait\nclick \"use\"\nalert \"Yes\"\nwait\n");
	ASSERT_EQ(use.status, 0) << use.errors;
	EXPECT_EQ(OutputProperty("DUMMY0", driver.property), driver.expected);

	RunResult reopen = fSession.Run("wait\ndump \"reopened.json\"\n");
	ASSERT_EQ(reopen.status, 0) << reopen.errors;
	json reopened = fSession.Dump("reopened.json");
	std::string marked;
	for (const json& item : Menu(reopened, "Output").at("items"))
		marked = item.at("marked").get<bool>() ? item.at("label").get<std::string>() : marked;
	EXPECT_EQ(marked, driver.item);
}

INSTANTIATE_TEST_SUITE_P(Drivers, RandrTvStandardTest, ::testing::Range(0, 3));
