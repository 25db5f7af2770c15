// MODE objects from arbitrary JSON text. A refused object leaves the mode as it was, whole or
// partial; an accepted whole one survives a round trip through ModeToJson unchanged.
#include "support/ModeJson.h"

#include "FuzzCheck.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

using BPrivate::ModeFromJson;

namespace {

const display_mode kSentinel = {{65000, 1024, 1048, 1184, 1344, 768, 771, 777, 806, 0},
	0x8, 1024, 768, 0, 0, 0};

bool
Same(const display_mode& a, const display_mode& b)
{
	return memcmp(&a, &b, sizeof(a)) == 0;
}

void
CheckRead(const nlohmann::json& json, bool partial)
{
	display_mode mode = kSentinel;
	std::string error;
	if (!ModeFromJson(json, &mode, &error, partial)) {
		FUZZ_CHECK(!error.empty());
		FUZZ_CHECK(Same(mode, kSentinel));
		return;
	}
	display_mode again = kSentinel;
	FUZZ_CHECK(ModeFromJson(BPrivate::ModeToJson(mode), &again, &error));
	FUZZ_CHECK(Same(mode, again));
}

}	// namespace

extern "C" int
LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
	std::string text(reinterpret_cast<const char*>(data), size);
	nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
	if (json.is_discarded())
		return 0;
	CheckRead(json, false);
	CheckRead(json, true);
	return 0;
}
