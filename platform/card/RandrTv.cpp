#include "RandrTv.h"

#include "support/ModeFlags.h"

#include <strings.h>

#include <algorithm>
#include <iterator>

namespace BPrivate {

namespace {

const char* const kTvConnectorTypes[] = {"TV", "TV-Composite", "TV-SVideo", "TV-Component",
	"TV-SCART", "TV-C4"};
const char* const kTvOutputPrefixes[] = {"TV-", "Composite-", "SVIDEO-", "Component-", "DIN-"};

// Most specific first: the generic property, then radeon's, then the per-driver one.
const char* const kStandardProperties[] = {"TV mode", "tv standard", "mode"};

// Each platform standard in the spellings drivers give it, the plainest first: radeon's
// values are lower case, and some older drivers only know NTSC as "NTSC-M".
const char* const kPalNames[] = {"PAL"};
const char* const kNtscNames[] = {"NTSC", "NTSC-M"};


bool
SameName(const std::string& name, const char* wanted)
{
	return strcasecmp(name.c_str(), wanted) == 0;
}


size_t
Rank(const std::string& name)
{
	auto found = std::find_if(std::begin(kStandardProperties), std::end(kStandardProperties),
		[&](const char* known) { return name == known; });
	return size_t(found - std::begin(kStandardProperties));
}


template<size_t N>
std::optional<xcb_atom_t>
FindValue(const RandrTvStandard& property, const char* const (&spellings)[N])
{
	for (const char* spelling : spellings) {
		for (size_t i = 0; i < property.names.size() && i < property.atoms.size(); i++) {
			if (SameName(property.names[i], spelling))
				return property.atoms[i];
		}
	}
	return std::nullopt;
}

}	// namespace


bool
IsTvStandardProperty(const std::string& name, bool tvOutput)
{
	size_t rank = Rank(name);
	return rank < std::size(kStandardProperties)
		&& (tvOutput || std::string(kStandardProperties[rank]) != "mode");
}


bool
PrefersTvStandardProperty(const std::string& name, const std::string& other)
{
	return Rank(name) < Rank(other);
}


bool
IsTvConnectorType(const std::string& type)
{
	return std::any_of(std::begin(kTvConnectorTypes), std::end(kTvConnectorTypes),
		[&](const char* known) { return type == known; });
}


bool
IsTvOutputName(const std::string& name)
{
	return std::any_of(std::begin(kTvOutputPrefixes), std::end(kTvOutputPrefixes),
		[&](const char* prefix) { return name.rfind(prefix, 0) == 0; });
}


std::optional<xcb_atom_t>
TvStandardValue(const RandrTvStandard& property, uint32 standard)
{
	if (standard == kTvStandardPal)
		return FindValue(property, kPalNames);
	if (standard == kTvStandardNtsc)
		return FindValue(property, kNtscNames);
	return std::nullopt;
}


uint32
CurrentTvStandard(const RandrTvStandard& property, xcb_atom_t current)
{
	for (uint32 standard : {uint32(kTvStandardPal), uint32(kTvStandardNtsc)}) {
		std::optional<xcb_atom_t> value = TvStandardValue(property, standard);
		if (value && *value == current && current != 0)
			return standard;
	}
	return 0;
}

}	// namespace BPrivate
