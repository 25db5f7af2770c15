#include "Resources.h"

#include "ResourceFormat.h"

#include <cstring>

// The linker defines these around the section when a linked object has one; the weak
// declarations leave them null in an executable without resources.
extern "C" {
extern const uint8 __start_app_resources[] __attribute__((weak));
extern const uint8 __stop_app_resources[] __attribute__((weak));
}

namespace BPrivate {

namespace {

// Reads little-endian numbers and byte runs from a span, failing once past its end.
class Reader {
public:
	explicit Reader(std::span<const uint8> bytes) : fBytes(bytes) {}

	bool Uint32(uint32* value)
	{
		std::span<const uint8> bytes;
		if (!Bytes(4, &bytes))
			return false;
		*value = uint32(bytes[0]) | uint32(bytes[1]) << 8 | uint32(bytes[2]) << 16
			| uint32(bytes[3]) << 24;
		return true;
	}

	bool Bytes(uint32 length, std::span<const uint8>* bytes)
	{
		if (length > fBytes.size() - fOffset)
			return false;
		*bytes = fBytes.subspan(fOffset, length);
		fOffset += length;
		return true;
	}

	// Zero bytes after the last entry are the padding a section may be aligned with.
	bool AtPaddedEnd() const
	{
		for (size_t index = fOffset; index < fBytes.size(); index++) {
			if (fBytes[index] != 0)
				return false;
		}
		return true;
	}

private:
	std::span<const uint8> fBytes;
	size_t fOffset = 0;
};


bool
ReadEntry(Reader& reader, Resource* entry)
{
	uint32 type, id, nameLength, dataLength;
	std::span<const uint8> name;
	if (!reader.Uint32(&type) || !reader.Uint32(&id) || !reader.Uint32(&nameLength)
		|| !reader.Bytes(nameLength, &name) || !reader.Uint32(&dataLength)
		|| !reader.Bytes(dataLength, &entry->data))
		return false;
	entry->type = type;
	entry->id = int32(id);
	entry->name = std::string_view(reinterpret_cast<const char*>(name.data()), name.size());
	return true;
}

}	// namespace


// Bytes other than padding after the last entry count as corruption too: they mean the count
// or a length is wrong.
status_t
Resources::Parse(std::span<const uint8> bytes)
{
	fEntries.clear();
	Reader reader(bytes);
	std::span<const uint8> magic;
	uint32 version, count;
	if (!reader.Bytes(4, &magic) || memcmp(magic.data(), kResourceMagic, 4) != 0
		|| !reader.Uint32(&version) || version != kResourceVersion || !reader.Uint32(&count))
		return B_BAD_VALUE;
	std::vector<Resource> entries;
	for (uint32 index = 0; index < count; index++) {
		Resource entry;
		if (!ReadEntry(reader, &entry))
			return B_BAD_VALUE;
		entries.push_back(entry);
	}
	if (!reader.AtPaddedEnd())
		return B_BAD_VALUE;
	fEntries.swap(entries);
	return B_OK;
}


const Resource*
Resources::Find(type_code type, const char* name) const
{
	if (name == NULL)
		return NULL;
	for (const Resource& entry : fEntries) {
		if (entry.type == type && entry.name == name)
			return &entry;
	}
	return NULL;
}


const Resource*
Resources::Find(type_code type, int32 id) const
{
	for (const Resource& entry : fEntries) {
		if (entry.type == type && entry.id == id)
			return &entry;
	}
	return NULL;
}


const Resources&
Resources::Application()
{
	static const Resources sResources = [] {
		Resources resources;
		const uint8* start = __start_app_resources;
		const uint8* stop = __stop_app_resources;
		if (start != nullptr && stop != nullptr && stop > start)
			resources.Parse(std::span<const uint8>(start, size_t(stop - start)));
		return resources;
	}();
	return sResources;
}

}	// namespace BPrivate
