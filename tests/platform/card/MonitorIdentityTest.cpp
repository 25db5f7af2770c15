// The monitor's identity as its EDID gives it, and the bytes that are no EDID at all.
#include "platform/card/MonitorIdentity.h"

#include <gtest/gtest.h>

#include <vector>

namespace BPrivate {
namespace {

TEST(MonitorIdentity, TheMakerProductAndSerialComeFromTheEdidOrNothingDoes)
{
	const std::vector<uint8> header = {0x00, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0x00};
	struct Case {
		const char* what;
		std::vector<uint8> identity;	// bytes 8 to 15, or fewer
		std::vector<uint8> start;		// in place of the header; empty: the header
		bool read;
		const char* maker;
		uint16 product;
		uint32 serial;
	};
	const Case cases[] = {
		{"a monitor", {0x10, 0xac, 0x19, 0x41, 0x4c, 0x30, 0x33, 0x30}, {}, true, "DEL",
			0x4119, 0x3033304c},
		{"the first letter three times", {0x04, 0x21, 0x01, 0x00, 0x01, 0x00, 0x00, 0x00}, {}, true,
			"AAA", 1, 1},
		{"too short", {0x10, 0xac, 0x19}, {}, false, "", 0, 0},
		{"no header", {0x10, 0xac, 0x19, 0x41, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 0, 0}, false,
			"", 0, 0},
		{"a maker letter out of range", {0x00, 0x00, 0x19, 0x41, 0, 0, 0, 0}, {}, false, "", 0,
			0},
	};
	for (const Case& test : cases) {
		SCOPED_TRACE(test.what);
		std::vector<uint8> bytes = test.start.empty() ? header : test.start;
		bytes.insert(bytes.end(), test.identity.begin(), test.identity.end());
		MonitorIdentity identity;
		EXPECT_EQ(ReadEdidIdentity(bytes.data(), bytes.size(), &identity), test.read);
		EXPECT_EQ(identity.maker, test.maker);
		EXPECT_EQ(identity.product, test.product);
		EXPECT_EQ(identity.serial, test.serial);
	}
}

}	// namespace
}	// namespace BPrivate
