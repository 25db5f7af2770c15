// Tab order is reading order: lines top to bottom, each left to right, whatever order the
// views were added in and whichever of them are enabled; a radio group is one stop.
#include "kit/FocusOrder.h"

#include <Button.h>
#include <RadioButton.h>
#include <View.h>

#include <gtest/gtest.h>

#include <memory>

using BPrivate::FocusOrder;

namespace {

std::vector<std::string>
Names(const std::vector<BView*>& views)
{
	std::vector<std::string> names;
	for (const BView* view : views)
		names.push_back(view->Name());
	return names;
}

}	// namespace


// The settings window's shape: a column of fields beside a column of radio buttons added
// before them, and below them a row of buttons added right to left.
TEST(FocusOrder, ReadsLinesLeftToRightAndStopsOnceInARadioGroup)
{
	struct Case {
		const char* name;
		int32 radioOn;			// -1: none
		std::vector<bool> radioEnabled;
		std::vector<std::string> order;
	};
	const std::vector<std::string> fields = {"Resolution", "Refresh", "Depth"};
	auto then = [&](std::vector<std::string> group) {
		std::vector<std::string> order = fields;
		order.insert(order.end(), group.begin(), group.end());
		order.insert(order.end(), {"test", "use", "save"});
		return order;
	};
	const Case cases[] = {
		{"the radio button that is on", 2, {true, true, true}, then({"Dual Head"})},
		{"none on: the first", -1, {true, true, true}, then({"Single Head"})},
		{"none on, the first disabled: the next", -1, {false, true, true}, then({"Clone Head"})},
		// The greyed-out buttons still stand beside the fields, so the one left is read
		// after them, not between the first field and the second.
		{"only the first enabled", 0, {true, false, false}, then({"Single Head"})},
		{"none enabled", 0, {false, false, false}, then({})},
	};
	for (const Case& test : cases) {
		SCOPED_TRACE(test.name);
		auto config = std::make_unique<BView>(BRect(138, 20, 455, 100), "config", 0, 0);
		const char* const heads[] = {"Single Head", "Clone Head", "Dual Head"};
		for (int32 i = 0; i < 3; i++) {
			auto* radio = new BRadioButton(BRect(200, 3 + 18 * i, 330, 8 + 18 * i), heads[i],
				heads[i], NULL, 0, B_WILL_DRAW | B_NAVIGABLE);
			radio->SetValue(i == test.radioOn ? B_CONTROL_ON : B_CONTROL_OFF);
			radio->SetEnabled(test.radioEnabled[size_t(i)]);
			config->AddChild(radio);
		}
		for (int32 i = 0; i < 3; i++) {
			config->AddChild(new BButton(BRect(10, 5 + 25 * i, 190, 25 + 25 * i),
				fields[size_t(i)].c_str(), fields[size_t(i)].c_str(), NULL));
		}
		auto activate = std::make_unique<BView>(BRect(139, 100, 456, 145), "activate", 0, 0);
		const char* const buttons[] = {"save", "use", "test"};
		for (int32 i = 0; i < 3; i++) {
			activate->AddChild(new BButton(BRect(215 - 95 * i, 10, 290 - 95 * i, 30),
				buttons[i], buttons[i], NULL));
		}
		EXPECT_EQ(Names(FocusOrder({activate.get(), config.get()})), test.order);
	}
}
