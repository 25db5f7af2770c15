#include "ProgramModule.h"

#include <dlfcn.h>

#include <filesystem>
#include <system_error>

namespace BPrivate {

namespace {

// Installed, the module lies in the library folder, at the place relative to the program's
// folder that the build gives; in a build tree it lies beside the program. The installed
// place comes first, so that a module an older install left beside the program is not taken,
// and a module missing from both is reported missing from there.
std::string
ModulePath(const char* file)
{
	std::error_code error;
	std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
	std::filesystem::path folder = error ? std::filesystem::path(".") : program.parent_path();
	std::filesystem::path installed = folder / BIVISOR_MODULE_FROM_PROGRAM / file;
	std::filesystem::path beside = folder / file;
	bool inBuildTree = !std::filesystem::exists(installed, error)
		&& std::filesystem::exists(beside, error);
	return (inBuildTree ? beside : installed).lexically_normal();
}

}	// namespace


void*
LoadProgramModule(const char* file, const char* entry, std::string* error)
{
	std::string path = ModulePath(file);
	void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
	void* function = module != nullptr ? dlsym(module, entry) : nullptr;
	if (function == nullptr) {
		const char* why = dlerror();
		*error = "cannot load " + path + ": " + (why != nullptr ? why : "no entry point");
	}
	return function;
}

}	// namespace BPrivate
