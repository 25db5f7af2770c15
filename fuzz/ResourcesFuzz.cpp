// Resource archives of arbitrary bytes, read by the kit and by a second reader written here
// from the layout alone (ResourceFormat.h). The two must agree on whether the archive is
// sound and on every entry, down to where its name and data lie in the bytes.
#include "kit/Resources.h"

#include "FuzzCheck.h"
#include "kit/ResourceFormat.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <span>
#include <string>
#include <vector>

using BPrivate::Resource;
using BPrivate::Resources;

namespace {

struct Entry {
	uint32 type;
	int32 id;
	std::string name;
	size_t dataOffset;
	size_t dataLength;
};

// Consumes one little-endian number, or fails once fewer than four bytes are left.
bool
Take(std::span<const uint8> bytes, size_t* offset, uint32* value)
{
	if (bytes.size() - *offset < 4)
		return false;
	const uint8* at = bytes.data() + *offset;
	*value = at[0] | at[1] << 8 | at[2] << 16 | uint32(at[3]) << 24;
	*offset += 4;
	return true;
}

bool
Skip(std::span<const uint8> bytes, size_t* offset, uint32 length)
{
	if (bytes.size() - *offset < length)
		return false;
	*offset += length;
	return true;
}

bool
TakeEntry(std::span<const uint8> bytes, size_t* offset, Entry* entry)
{
	uint32 id, nameLength, dataLength;
	if (!Take(bytes, offset, &entry->type) || !Take(bytes, offset, &id)
		|| !Take(bytes, offset, &nameLength))
		return false;
	size_t nameOffset = *offset;
	if (!Skip(bytes, offset, nameLength) || !Take(bytes, offset, &dataLength))
		return false;
	entry->id = int32(id);
	entry->name.assign(reinterpret_cast<const char*>(bytes.data()) + nameOffset, nameLength);
	entry->dataOffset = *offset;
	entry->dataLength = dataLength;
	return Skip(bytes, offset, dataLength);
}

std::optional<std::vector<Entry>>
ReadArchive(std::span<const uint8> bytes)
{
	size_t offset = 0;
	uint32 version, count;
	if (bytes.size() < 4 || memcmp(bytes.data(), BPrivate::kResourceMagic, 4) != 0)
		return std::nullopt;
	offset = 4;
	if (!Take(bytes, &offset, &version) || version != BPrivate::kResourceVersion
		|| !Take(bytes, &offset, &count))
		return std::nullopt;
	std::vector<Entry> entries;
	for (uint32 index = 0; index < count; index++) {
		Entry entry;
		if (!TakeEntry(bytes, &offset, &entry))
			return std::nullopt;
		entries.push_back(entry);
	}
	for (; offset < bytes.size(); offset++) {
		if (bytes[offset] != 0)
			return std::nullopt;
	}
	return entries;
}

bool
Same(std::span<const uint8> bytes, const Resource* found, const Entry& entry)
{
	return found != nullptr && found->type == entry.type && found->id == entry.id
		&& found->name == entry.name && found->data.data() == bytes.data() + entry.dataOffset
		&& found->data.size() == entry.dataLength;
}

// Find gives the first entry of a type and id (or name), so the reference is the first of
// the second reader's entries that has them. A name with a zero byte cannot be asked for.
void
CheckFinds(const Resources& resources, std::span<const uint8> bytes,
	const std::vector<Entry>& entries, const Entry& entry)
{
	for (const Entry& first : entries) {
		if (first.type == entry.type && first.id == entry.id) {
			FUZZ_CHECK(Same(bytes, resources.Find(entry.type, entry.id), first));
			break;
		}
	}
	if (entry.name.find('\0') != std::string::npos)
		return;
	for (const Entry& first : entries) {
		if (first.type == entry.type && first.name == entry.name) {
			FUZZ_CHECK(Same(bytes, resources.Find(entry.type, entry.name.c_str()), first));
			break;
		}
	}
}

}	// namespace

extern "C" int
LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
	std::span<const uint8> bytes(data, size);
	Resources resources;
	status_t status = resources.Parse(bytes);
	std::optional<std::vector<Entry>> entries = ReadArchive(bytes);
	FUZZ_CHECK((status == B_OK) == entries.has_value());
	if (!entries) {
		FUZZ_CHECK(resources.Count() == 0);
		return 0;
	}
	FUZZ_CHECK(resources.Count() == int32(entries->size()));
	for (const Entry& entry : *entries)
		CheckFinds(resources, bytes, *entries, entry);
	return 0;
}
