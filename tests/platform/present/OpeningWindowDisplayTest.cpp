// A window display that opens beside the start-up, when it cannot be opened: the display's
// module does not lie beside the test program, so here it never opens.
#include "present/OpeningWindowDisplay.h"

#include <gtest/gtest.h>

#include <optional>

using namespace BPrivate;


TEST(OpeningWindowDisplay, ADisplayThatDoesNotOpenIsReportedOnlyWhenAskedFor)
{
	for (bool required : {true, false}) {
		SCOPED_TRACE(required ? "asked for" : "suggested");
		std::optional<std::string> failure;
		OpeningWindowDisplay display(HostWindowLook(), [](const std::string&) {}, required,
			[&failure](const std::string& reason) { failure = reason; }, nullptr);
		EXPECT_FALSE(display.IsVisible());
		// The opening has ended, so this Wait takes what stands for the display.
		display.Wait([](const InputEvent&) {}, [] {},
			std::chrono::steady_clock::now() + std::chrono::milliseconds(1));
		ASSERT_EQ(failure.has_value(), required);
		if (required) {
			EXPECT_NE(failure->find("bivisor-window-display.so"), std::string::npos)
				<< *failure;
		}
	}
}
