// Packing resources into the archive that the kit finds in the executable's "app_resources"
// section; the layout is the one platform/kit/ResourceFormat.h describes.
#ifndef BIVISOR_TOOLS_RESOURCE_ARCHIVE_H
#define BIVISOR_TOOLS_RESOURCE_ARCHIVE_H

#include "ResourceDefinition.h"

#include <cstdint>
#include <vector>

std::vector<uint8_t> PackResources(const std::vector<Resource>& resources);

#endif
