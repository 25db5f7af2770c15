#include "RandrTv.h"


#include <algorithm>
#include <iterator>

namespace BPrivate {

namespace {

const char* const kTvConnectorTypes[] = {"TV", "TV-Composite", "TV-SVideo", "TV-Component",
	"TV-SCART", "TV-C4"};
// Compared as prefixes, dash included: "TV-1" matches, a bare "TV" does not.
const char* const kTvOutputPrefixes[] = {"TV-", "Composite-", "SVIDEO-", "Component-", "DIN-"};

// Most specific first: the generic property, then radeon's, then the per-driver one.
const char* const kStandardProperties[] = {"TV mode", "tv standard", "mode"};


size_t
Rank(const std::string& name)
{
	auto found = std::find_if(std::begin(kStandardProperties), std::end(kStandardProperties),
		[&](const char* known) { return name == known; });
	return size_t(found - std::begin(kStandardProperties));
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

}	// namespace BPrivate
