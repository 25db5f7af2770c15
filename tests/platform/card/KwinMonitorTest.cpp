// The monitor on a KWin output device: its EDID as KWin sends it (base64), else the make,
// model and serial number it reports.
#include "platform/card/KwinMonitor.h"

#include <gtest/gtest.h>

namespace BPrivate {
namespace {

TEST(KwinMonitor, TheEdidTellsTheMonitorElseTheMakeModelAndSerialDo)
{
	struct Case {
		const char* what;
		const char* edid;
		const char* maker;
		uint16 product;
		uint32 serial;
	};
	// The identity bytes of a monitor, DEL 0x4119 serial 0x3033304c.
	const Case cases[] = {
		{"an EDID", "AP///////wAQrBlBTDAzMA==", "DEL", 0x4119, 0x3033304c},
		{"an EDID without padding, broken over lines", "AP///////wAQ\nrBlBTDAzMA", "DEL",
			0x4119, 0x3033304c},
		{"no EDID", "", "Maker Model 42", 0, 0},
		{"an EDID cut short", "AP///////wAQrA==", "Maker Model 42", 0, 0},
		{"no base64", "not an EDID!", "Maker Model 42", 0, 0},
	};
	for (const Case& test : cases) {
		SCOPED_TRACE(test.what);
		MonitorIdentity monitor = KwinMonitorIdentity(test.edid, "Maker", "Model", "42");
		EXPECT_EQ(monitor.maker, test.maker);
		EXPECT_EQ(monitor.product, test.product);
		EXPECT_EQ(monitor.serial, test.serial);
	}
	EXPECT_EQ(KwinMonitorIdentity("", "", "Model", "").maker, "Model");
	EXPECT_EQ(KwinMonitorIdentity("", "", "", "").maker, "");
}

}	// namespace
}	// namespace BPrivate
