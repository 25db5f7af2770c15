// Which outputs the RandR card takes for a TV, by the names X drivers give them and the
// connector types RandR defines, and which of a driver's standards stands for PAL and NTSC.
#include "platform/support/ModeFlags.h"
#include "platform/card/RandrTv.h"
#include "platform/card/TvStandardNames.h"

#include <gtest/gtest.h>

namespace BPrivate {
namespace {

TEST(RandrTv, OutputsAreTvsByExactTypeOrNamePrefix)
{
	struct Case {
		const char* text;
		bool asType;
		bool asName;
	};
	const Case cases[] = {
		{"TV", true, false}, {"TV-Composite", true, true}, {"TV-SVideo", true, true},
		{"TV-Component", true, true}, {"TV-SCART", true, true}, {"TV-C4", true, true},
		{"NOTV", false, false}, {"tv", false, false}, {"TVX", false, false},
		{"Composite-1", false, true}, {"SVIDEO-1", false, true}, {"Component-1", false, true},
		{"DIN-1", false, true}, {"TV-1", false, true}, {"HDMI-1", false, false},
		{"DVI-I-1", false, false}, {"VGA-1", false, false},
	};
	for (const Case& test : cases) {
		SCOPED_TRACE(test.text);
		EXPECT_EQ(IsTvConnectorType(test.text), test.asType);
		EXPECT_EQ(IsTvOutputName(test.text), test.asName);
	}
}


TEST(RandrTv, EachStandardIsFoundInTheDriversOwnSpelling)
{
	struct Case {
		std::vector<std::string> values;
		const char* pal;		// empty: none
		const char* ntsc;
		uint32 firstValueIs;	// the platform's standard the first value stands for
	};
	const Case cases[] = {
		{{"NTSC", "NTSC-443", "NTSC-J", "PAL", "PAL-M", "PAL-N", "SECAM", "Mono"}, "PAL", "NTSC",
			kTvStandardNtsc},
		{{"PAL", "PAL-M", "NTSC-M", "NTSC-J"}, "PAL", "NTSC-M", kTvStandardPal},
		{{"ntsc", "pal", "pal-m", "ntsc-j", "scart-pal"}, "pal", "ntsc", kTvStandardNtsc},
		{{"SECAM", "NTSC-J", "PAL-M"}, "", "", 0},
	};
	for (const Case& test : cases) {
		SCOPED_TRACE(test.values[0]);
		EXPECT_EQ(TvStandardName(test.values, kTvStandardPal).value_or(""), test.pal);
		EXPECT_EQ(TvStandardName(test.values, kTvStandardNtsc).value_or(""), test.ntsc);
		EXPECT_EQ(TvStandardOfName(test.values, test.values[0]), test.firstValueIs);
		EXPECT_EQ(TvStandardOfName(test.values, ""), 0u);
	}
}

}	// namespace
}	// namespace BPrivate
