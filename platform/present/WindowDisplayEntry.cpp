// The window display module's entry point (see WindowDisplay.h).
#include "SdlPresenter.h"
#include "WindowDisplay.h"

#include <type_traits>

// The display opens on a thread that ends once it has (OpeningWindowDisplay.h), and SDL keeps
// what it holds for a thread it did not start (the thread's last error) unless told.
extern "C" __attribute__((visibility("default"))) BPrivate::ScreenPresenter*
bivisor_open_window_display(BPrivate::HostWindowLook* look,
	std::function<void(const std::string& display)>* lost, std::string* error)
{
	static_assert(std::is_same_v<decltype(&bivisor_open_window_display),
		BPrivate::OpenWindowDisplayFunction>);
	BPrivate::ScreenPresenter* presenter
		= BPrivate::SdlPresenter::Open(std::move(*look), std::move(*lost), error).release();
	SDL_TLSCleanup();
	return presenter;
}
