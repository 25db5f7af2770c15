/*
 * Posts command codes to an open window and checks what the fake display recorded. One test covers
 * the about box and its text; the other posts codes that must leave the mode list, the radio
 * button and the display untouched.
 */
#include "Cards.h"
#include "WindowHarness.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

// Keeps empty lines, which the layout checks count, but a single newline at the end of the text
// adds no line.
std::vector<std::string>
Lines(const std::string& text)
{
	std::vector<std::string> lines;
	std::istringstream stream(text);
	for (std::string line; std::getline(stream, line);)
		lines.push_back(line);
	return lines;
}

}	// namespace

TEST(AboutBox, TextTitleAndButton)
{
	InFreshProcess([] {
		FakeDisplay& display = UseMonitorCard();
		OpenWindow open;
		// One press for each of the two boxes opened below, queued before they appear.
		display.PressInAlerts({"Cool!", "Cool!"});
		open.Post('ABUT');
		open.Post('ABUT');

		const std::vector<AlertSeen> alerts = display.Alerts();
		ASSERT_EQ(alerts.size(), 2u);
		EXPECT_EQ(alerts[0].title, "Bivisor Setup Program");
		EXPECT_EQ(alerts[0].buttons, (std::vector<std::string>{"Cool!"}));
		EXPECT_EQ(alerts[0].type, 1);
		EXPECT_EQ(alerts[1].text, alerts[0].text) << "a second opening shows the same text";

		const std::string& text = alerts[0].text;
		EXPECT_LT(text.size(), 516u);
		// Checked on the text itself, because Lines() would give the same result with or without a
		// final newline.
		EXPECT_NE(text.back(), '\n');
		const std::vector<std::string> lines = Lines(text);
		ASSERT_EQ(lines.size(), 12u);
		EXPECT_NE(lines[0].find("Matrox/nVidia"), std::string::npos);
		EXPECT_EQ(lines[8], "Current version: 0.05 - 4 Jan 2016");
		for (size_t empty : {1u, 3u, 7u, 9u})
			EXPECT_TRUE(lines[empty].empty()) << "line " << empty + 1;
		EXPECT_TRUE(display.SetModes().empty());
	});
}

TEST(Dispatch, CommandsThatTouchNothingElse)
{
	InFreshProcess([] {
		FakeDisplay& display = UseMonitorCard(SECOND_HEAD_AVAILABLE);
		OpenWindow open;
		// Taken after the window opened, so proposals made while opening do not count against the
		// commands.
		const size_t proposals = display.Proposals().size();
		const std::vector<ItemSeen> resolutions = open.FieldItems("Resolution");

		// Codes that are not the window's, and the TV-head codes, which only record a head.
		for (uint32 code : {0x00030000u, 0x7f7f7f7fu, uint32('PRIM'), uint32('SEC')})
			open.Post(code);
		EXPECT_EQ(display.Proposals().size(), proposals);
		EXPECT_TRUE(display.Alerts().empty());
		EXPECT_EQ(Marked(open.FieldItems("Resolution")), Marked(resolutions));
		EXPECT_EQ(open.RadioValue("Single Head"), 1);
	});
}
