/*
 * Writes a header of magic, version and resource count, then the resources in the order given,
 * their names and data each preceded by a byte length and followed by no padding.
 */
#include "ResourceArchive.h"

#include "LittleEndian.h"
#include "kit/ResourceFormat.h"

std::vector<uint8_t>
PackResources(const std::vector<Resource>& resources)
{
	std::vector<uint8_t> bytes(std::begin(BPrivate::kResourceMagic),
		std::end(BPrivate::kResourceMagic));
	AppendUint32(bytes, BPrivate::kResourceVersion);
	AppendUint32(bytes, resources.size());
	for (const Resource& resource : resources) {
		AppendUint32(bytes, resource.type);
		// The cast keeps the bits of a negative id: -1 is stored as four 0xFF bytes.
		AppendUint32(bytes, static_cast<uint32_t>(resource.id));
		AppendUint32(bytes, resource.name.size());
		bytes.insert(bytes.end(), resource.name.begin(), resource.name.end());
		AppendUint32(bytes, resource.data.size());
		bytes.insert(bytes.end(), resource.data.begin(), resource.data.end());
	}
	return bytes;
}
