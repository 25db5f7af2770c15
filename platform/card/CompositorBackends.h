// The compositors' backends (mutter, KWin, wlroots) are the only code that uses
// libwayland-client and sd-bus, which with the libraries they load cost every start-up time
// and memory that the simulated card and RandR never need. So they are built as one of the
// program's modules (support/ProgramModule.h), loaded by the card table (SessionCards.h) the
// first time a compositor's row is asked anything. The module's one entry point gives the
// functions below, each as its backend's header says.
#ifndef BIVISOR_CARD_COMPOSITOR_BACKENDS_H
#define BIVISOR_CARD_COMPOSITOR_BACKENDS_H

#include "OutputBackend.h"

#include <memory>
#include <string>

namespace BPrivate {

struct CompositorBackends {
	// A backend over a connection of its own; null with the reason and the status its
	// InitCheck gave when it cannot reach its compositor.
	typedef std::unique_ptr<OutputBackend> (*Open)(std::string* error, status_t* status);

	bool (*mutterOnSessionBus)(std::string* silent);
	bool (*waylandOffersKwinManagement)(bool* silent);
	bool (*waylandOffersOutputManager)(std::string* silent);
	Open openMutter;
	Open openKwin;
	Open openWlroots;
	// Empty when the server's process cannot be told (ScreenServer.h).
	std::string (*mutterServerKey)();
	std::string (*waylandServerKey)();
};

constexpr const char* kCompositorBackendsModule = "bivisor-compositor-cards.so";
constexpr const char* kCompositorBackendsEntry = "bivisor_compositor_backends";
typedef const CompositorBackends* (*CompositorBackendsFunction)();

// The module's functions, loaded at the first call by whichever thread makes it; null with
// the reason, the same at every call, when the module cannot be loaded.
const CompositorBackends* LoadCompositorBackends(std::string* error);

}	// namespace BPrivate

#endif
