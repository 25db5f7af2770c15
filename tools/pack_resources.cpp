// Packs the resources a definition file names into one archive for the executable:
//   pack_resources DEFINITION ARCHIVE
// Beside the archive it writes ARCHIVE.d, the files the archive was made from in make's
// dependency format, so the build repacks whenever one of them changes.
#include "ResourceArchive.h"
#include "ResourceDefinition.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

std::string
EscapeForMake(const std::string& path)
{
	std::string escaped;
	for (char c : path) {
		if (c == ' ' || c == '#')
			escaped += '\\';
		else if (c == '$')
			escaped += '$';
		escaped += c;
	}
	return escaped;
}

bool
WriteDependencies(const std::filesystem::path& archive, const ResourceDefinition& definition)
{
	std::ofstream file(archive.string() + ".d", std::ios::trunc);
	file << EscapeForMake(archive.string()) << ":";
	for (const std::filesystem::path& input : definition.inputs)
		file << " \\\n  " << EscapeForMake(std::filesystem::absolute(input).string());
	file << "\n";
	file.close();
	return bool(file);
}

bool
WriteArchive(const std::filesystem::path& archive, const ResourceDefinition& definition)
{
	std::vector<uint8_t> bytes = PackResources(definition.resources);
	std::ofstream file(archive, std::ios::binary | std::ios::trunc);
	file.write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
	file.close();
	return bool(file);
}

}	// namespace

int
main(int argc, char** argv)
{
	if (argc != 3) {
		std::fprintf(stderr, "usage: pack_resources DEFINITION ARCHIVE\n");
		return 1;
	}
	ResourceDefinition definition;
	std::string error;
	if (!ReadResourceDefinition(argv[1], definition, error)) {
		std::fprintf(stderr, "pack_resources: %s\n", error.c_str());
		return 1;
	}
	std::filesystem::path archive = std::filesystem::absolute(argv[2]);
	if (!WriteArchive(archive, definition) || !WriteDependencies(archive, definition)) {
		std::fprintf(stderr, "pack_resources: cannot write %s\n", archive.c_str());
		return 1;
	}
	return 0;
}
