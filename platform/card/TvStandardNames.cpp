#include "TvStandardNames.h"

#include "support/ModeFlags.h"

#include <strings.h>

namespace BPrivate {

namespace {

// Each platform standard in the spellings drivers give it, the plainest first: radeon's
// values are lower case, and some older drivers only know NTSC as "NTSC-M".
const char* const kPalNames[] = {"PAL"};
const char* const kNtscNames[] = {"NTSC", "NTSC-M"};


template<size_t N>
std::optional<std::string>
FindName(const std::vector<std::string>& listed, const char* const (&spellings)[N])
{
	for (const char* spelling : spellings) {
		for (const std::string& name : listed) {
			if (strcasecmp(name.c_str(), spelling) == 0)
				return name;
		}
	}
	return std::nullopt;
}

}	// namespace


std::optional<std::string>
TvStandardName(const std::vector<std::string>& listed, uint32 standard)
{
	if (standard == kTvStandardPal)
		return FindName(listed, kPalNames);
	if (standard == kTvStandardNtsc)
		return FindName(listed, kNtscNames);
	return std::nullopt;
}


uint32
TvStandardOfName(const std::vector<std::string>& listed, const std::string& name)
{
	for (uint32 standard : {uint32(kTvStandardPal), uint32(kTvStandardNtsc)}) {
		if (!name.empty() && TvStandardName(listed, standard) == name)
			return standard;
	}
	return 0;
}

}	// namespace BPrivate
