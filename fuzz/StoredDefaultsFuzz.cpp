// Settings files of arbitrary bytes. Loading one must never fail the folder (only ignore the
// file, with a warning that names it) and must leave the file on the disk as it was.
#include "server/StoredDefaults.h"

#include "FuzzCheck.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

using BPrivate::StoredDefaults;

namespace {

// One folder for the whole process, made on first use and removed at exit; each input
// overwrites the one file in it.
class TemporaryFolder {
public:
	TemporaryFolder()
		:
		fPath((std::filesystem::temp_directory_path() / "bivisor-fuzz-settings-XXXXXX").string())
	{
		FUZZ_CHECK(mkdtemp(fPath.data()) != nullptr);
	}

	~TemporaryFolder()
	{
		std::error_code error;
		std::filesystem::remove_all(fPath, error);
	}

	const std::string& Path() const { return fPath; }

private:
	std::string fPath;
};

const std::string&
Folder()
{
	static const TemporaryFolder sFolder;
	return sFolder.Path();
}

std::string
Path()
{
	return Folder() + "/" + StoredDefaults::kFileName;
}

void
Write(const std::string& text)
{
	std::ofstream file(Path(), std::ios::binary | std::ios::trunc);
	file.write(text.data(), std::streamsize(text.size()));
	FUZZ_CHECK(file.good());
}

std::string
Read()
{
	std::ifstream file(Path(), std::ios::binary);
	return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

}	// namespace

extern "C" int
LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
	std::string text(reinterpret_cast<const char*>(data), size);
	Write(text);
	StoredDefaults defaults;
	std::string warning;
	FUZZ_CHECK(defaults.Load(Folder(), &warning));
	FUZZ_CHECK(warning.empty() || warning.find(Path()) != std::string::npos);
	if (!warning.empty()) {
		for (uint32 workspace = 0; workspace < StoredDefaults::kWorkspaceCount; workspace++)
			FUZZ_CHECK(!defaults.Default(workspace));
	}
	FUZZ_CHECK(Read() == text);
	return 0;
}
