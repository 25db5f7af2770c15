// The outputs of KWin through its output devices (one global for each output, with its
// modes, place, transform, scale and the monitor's EDID) and its output management, over a
// Wayland connection of its own. The primary head is the first of KWin's output order, else
// the output it calls primary.
//
// KWin has no test of a configuration, so Verify checks only what KWin would refuse of any
// layout: a mode the output does not list, or every output off. Every configuration names
// every output and gives the primary the first place in the output order. One thread at a
// time, as OutputBackend says.
#ifndef BIVISOR_CARD_KWIN_OUTPUTS_H
#define BIVISOR_CARD_KWIN_OUTPUTS_H

#include "OutputBackend.h"

#include <memory>

namespace BPrivate {

class KwinOutputs : public OutputBackend {
public:
	// Connects to the compositor $WAYLAND_DISPLAY names (the default socket when unset).
	KwinOutputs();
	~KwinOutputs() override;

	KwinOutputs(const KwinOutputs&) = delete;
	KwinOutputs& operator=(const KwinOutputs&) = delete;

	// B_OK when the compositor was reached and offers KWin's output management; else why,
	// and B_TIMED_OUT when it did not answer in time.
	status_t InitCheck(std::string* error) const;

	const char* Name() const override { return "kwin"; }
	std::string Gone() const override;
	status_t Probe(OutputScreen* screen, std::string* error) override;
	status_t Verify(const OutputLayout& layout, std::string* reason) override;
	status_t Apply(const OutputLayout& layout, std::string* reason) override;
	// An output device added, once it has told all of itself, or one removed.
	status_t WaitForHeadsChange(std::string* why) override;

	struct Connection;

private:
	std::unique_ptr<Connection> fConnection;
	std::string fInitError;
	status_t fInitStatus = B_ERROR;
};

// Whether $WAYLAND_DISPLAY names a compositor, and it offers KWin's output management;
// `silent` tells a compositor that did not answer in time.
bool WaylandOffersKwinManagement(bool* silent);

}	// namespace BPrivate

#endif
