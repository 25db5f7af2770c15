// The window display module's entry point (see WindowDisplay.h).
#include "SdlPresenter.h"
#include "WindowDisplay.h"

#include <type_traits>

extern "C" __attribute__((visibility("default"))) BPrivate::ScreenPresenter*
bivisor_open_window_display(BPrivate::HostWindowLook* look,
	std::function<void(const std::string& display)>* lost, std::string* error)
{
	// The loader casts dlsym's result unchecked, so a signature that drifts from the typedef has
	// to fail the build here.
	static_assert(std::is_same_v<decltype(&bivisor_open_window_display),
		BPrivate::OpenWindowDisplayFunction>);
	// Ownership passes to the caller with the bare pointer.
	return BPrivate::SdlPresenter::Open(std::move(*look), std::move(*lost), error).release();
}
