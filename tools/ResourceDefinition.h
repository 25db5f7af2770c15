// The resource definition file: one resource a line,
//
//   TYPE ID "NAME" KIND VALUE...
//
// where TYPE is a four-character type code (bits, MIMS ...), ID a signed 32-bit number, and
// KIND one of
//
//   string "TEXT"             the text, stored with a terminating zero
//   uint32 NUMBER             a little-endian 32-bit word
//   version MAJOR MIDDLE MINOR VARIETY INTERNAL "SHORT" "LONG"
//                             the platform's version record
//   file PATH                 the bytes of a file, PATH relative to the definition's folder
//
// Strings are in double quotes, with \" and \\ inside; '#' outside a string starts a comment.
#ifndef BIVISOR_TOOLS_RESOURCE_DEFINITION_H
#define BIVISOR_TOOLS_RESOURCE_DEFINITION_H

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

struct Resource {
	uint32_t type;
	int32_t id;
	std::string name;
	std::vector<uint8_t> data;
};

struct ResourceDefinition {
	std::vector<Resource> resources;
	// Every file the resources were read from, so the build can depend on them.
	std::vector<std::filesystem::path> inputs;
};

// Reads the definition; on failure returns false with a message that names the line.
bool ReadResourceDefinition(const std::filesystem::path& path, ResourceDefinition& definition,
	std::string& error);

#endif
