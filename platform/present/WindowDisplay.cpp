#include "WindowDisplay.h"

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
ModulePath()
{
	std::error_code error;
	std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
	std::filesystem::path folder = error ? std::filesystem::path(".") : program.parent_path();
	std::filesystem::path installed = folder / BIVISOR_MODULE_FROM_PROGRAM / kWindowDisplayModule;
	std::filesystem::path beside = folder / kWindowDisplayModule;
	bool inBuildTree = !std::filesystem::exists(installed, error)
		&& std::filesystem::exists(beside, error);
	return (inBuildTree ? beside : installed).lexically_normal();
}

}	// namespace


std::unique_ptr<ScreenPresenter>
OpenWindowDisplay(HostWindowLook look, std::function<void(const std::string& display)> lost,
	std::string* error)
{
	std::string path = ModulePath();
	void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
	OpenWindowDisplayFunction open = module != nullptr
		? reinterpret_cast<OpenWindowDisplayFunction>(dlsym(module, kWindowDisplayEntry))
		: nullptr;
	if (open == nullptr) {
		const char* why = dlerror();
		*error = "cannot load " + path + ": " + (why != nullptr ? why : "no entry point");
		return nullptr;
	}
	return std::unique_ptr<ScreenPresenter>(open(&look, &lost, error));
}

}	// namespace BPrivate
