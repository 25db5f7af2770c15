// The resources of an executable, read from the packed layout of ResourceFormat.h.
//
// Parse works over any span of bytes, so that it can be tested and fuzzed; every length is
// checked against the end of the bytes, and an archive that is corrupt anywhere (bad magic or
// version, an entry that does not fit, a count that does not match) gives no resources at all.
// Entries point into the parsed bytes, which must outlive them. The application's resources
// are parsed once, on first use, from the executable's "app_resources" section (none without
// it); after that they are read-only, so any thread may look them up.
#ifndef BIVISOR_KIT_RESOURCES_H
#define BIVISOR_KIT_RESOURCES_H

#include <SupportDefs.h>

#include <span>
#include <string_view>
#include <vector>

namespace BPrivate {

struct Resource {
	type_code type;
	int32 id;
	std::string_view name;
	std::span<const uint8> data;
};

class Resources {
public:
	Resources() = default;

	// B_OK, or B_BAD_VALUE with no entries kept.
	status_t Parse(std::span<const uint8> bytes);

	const Resource* Find(type_code type, const char* name) const;
	const Resource* Find(type_code type, int32 id) const;
	int32 Count() const { return int32(fEntries.size()); }

	static const Resources& Application();

private:
	std::vector<Resource> fEntries;
};

}	// namespace BPrivate

#endif
