// Card profiles from arbitrary text. The parser promises one line saying what is wrong for a
// refused profile, and an untouched profile then; an accepted one must name itself and start
// in a mode its own list could give.
#include "card/CardProfile.h"

#include "FuzzCheck.h"

#include <cstddef>
#include <cstdint>
#include <string>

using BPrivate::CardProfile;

extern "C" int
LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
	std::string text(reinterpret_cast<const char*>(data), size);
	CardProfile profile;
	profile.name = "untouched";
	std::string error;
	if (BPrivate::ParseCardProfile(text, &profile, &error)) {
		FUZZ_CHECK(!profile.name.empty());
		return 0;
	}
	FUZZ_CHECK(!error.empty());
	FUZZ_CHECK(error.find('\n') == std::string::npos);
	FUZZ_CHECK(profile.name == "untouched" && profile.modes.empty());
	return 0;
}
