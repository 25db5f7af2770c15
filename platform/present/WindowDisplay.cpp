/*
 * Finds the module through the path of the running executable, loads it and calls its exported
 * factory, reporting a failed load through the caller's string.
 */
#include "WindowDisplay.h"

#include <dlfcn.h>

#include <filesystem>
#include <system_error>

namespace BPrivate {

namespace {

std::string
_ModulePath()
{
	std::error_code error;
	std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
	return (error ? std::filesystem::path(".") : program.parent_path()) / kWindowDisplayModule;
}

}	// namespace


std::unique_ptr<ScreenPresenter>
OpenWindowDisplay(HostWindowLook look, std::function<void(const std::string& display)> lost,
	std::string* error)
{
	std::string path = _ModulePath();
	void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
	OpenWindowDisplayFunction open = module != nullptr
		? reinterpret_cast<OpenWindowDisplayFunction>(dlsym(module, kWindowDisplayEntry))
		: nullptr;
	if (open == nullptr) {
		// Holds the message of whichever of dlopen and dlsym failed; a symbol that resolves to
		// null leaves none, hence the fallback text.
		const char* why = dlerror();
		*error = "cannot load " + path + ": " + (why != nullptr ? why : "no entry point");
		return nullptr;
	}
	return std::unique_ptr<ScreenPresenter>(open(&look, &lost, error));
}

}	// namespace BPrivate
