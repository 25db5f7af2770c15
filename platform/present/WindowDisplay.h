// The window display's presenter is the only code that uses SDL, and SDL with the libraries it
// loads costs a start-up a few milliseconds and megabytes that the other displays never need.
// So it is built as one of the program's modules (support/ProgramModule.h), loaded only when
// a window display is opened.
#ifndef BIVISOR_PRESENT_WINDOW_DISPLAY_H
#define BIVISOR_PRESENT_WINDOW_DISPLAY_H

#include "HostWindowLook.h"
#include "Presenter.h"

#include <functional>
#include <memory>
#include <string>

namespace BPrivate {

// The module's file name.
constexpr const char* kWindowDisplayModule = "bivisor-window-display.so";
// The module's one entry point, which opens an SdlPresenter (see SdlPresenter::Open); the
// result is null with the reason in *error.
constexpr const char* kWindowDisplayEntry = "bivisor_open_window_display";
typedef ScreenPresenter* (*OpenWindowDisplayFunction)(HostWindowLook* look,
	std::function<void(const std::string& display)>* lost, std::string* error);

// Loads the module and opens the presenter; null with the reason when the module cannot be
// loaded or no X display can be reached.
std::unique_ptr<ScreenPresenter> OpenWindowDisplay(HostWindowLook look,
	std::function<void(const std::string& display)> lost, std::string* error);

}	// namespace BPrivate

#endif
