#include "WindowDisplay.h"

#include "support/ProgramModule.h"

namespace BPrivate {

std::unique_ptr<ScreenPresenter>
OpenWindowDisplay(HostWindowLook look, std::function<void(const std::string& display)> lost,
	std::string* error)
{
	auto open = reinterpret_cast<OpenWindowDisplayFunction>(
		LoadProgramModule(kWindowDisplayModule, kWindowDisplayEntry, error));
	if (open == nullptr)
		return nullptr;
	return std::unique_ptr<ScreenPresenter>(open(&look, &lost, error));
}

}	// namespace BPrivate
