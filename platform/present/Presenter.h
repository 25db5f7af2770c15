// The presentation behind the display server: where composed screens go and where host
// input comes from. The server's thread owns it: Wait, Present and everything but Wake are
// called only there (a real window's toolkit wants all its video calls on one thread).
#ifndef BIVISOR_PRESENT_PRESENTER_H
#define BIVISOR_PRESENT_PRESENTER_H

#include "render/Pixmap.h"
#include "server/DisplayServer.h"

#include <functional>

namespace BPrivate {

class Presenter {
public:
	virtual ~Presenter() = default;

	// Blocks until Wake is called or host input arrives; hands host input to `input`, and a
	// request of the host to close (its window closed) to `closeRequested`.
	virtual void Wait(const std::function<void(const InputEvent&)>& input,
		const std::function<void()>& closeRequested) = 0;
	// Ends a Wait early; any thread.
	virtual void Wake() = 0;
	// Shows a composed screen: every head side by side, as the server laid them out.
	virtual void Present(const Pixmap& screen) = 0;
	// Whether Present shows anything to a person (false headless).
	virtual bool IsVisible() const = 0;
};

}	// namespace BPrivate

#endif
