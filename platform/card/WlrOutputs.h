// The outputs of a wlroots compositor through its output manager (version 2 to 4, as both
// sides have) over a Wayland connection of its own, with the core outputs beside it: some
// compositors (sway 1.7 on Debian 12) report a head that shows a size it was given, rather
// than one it lists, as off and without a mode, while its core output says truly what it
// shows; where both speak of a head that is on, the core output is believed.
//
// Every configuration names every head. The compositor's own test is asked only for a
// verdict against a layout: it may accept what the apply then refuses, so a "succeeded" is
// no promise. One thread at a time, as OutputBackend says.
#ifndef BIVISOR_CARD_WLR_OUTPUTS_H
#define BIVISOR_CARD_WLR_OUTPUTS_H

#include "OutputBackend.h"

#include <memory>

namespace BPrivate {

class WlrOutputs : public OutputBackend {
public:
	// Connects to the compositor $WAYLAND_DISPLAY names (the default socket when unset).
	WlrOutputs();
	~WlrOutputs() override;

	WlrOutputs(const WlrOutputs&) = delete;
	WlrOutputs& operator=(const WlrOutputs&) = delete;

	// B_OK when the compositor was reached and offers the output manager; else why, and
	// B_TIMED_OUT when it did not answer in time.
	status_t InitCheck(std::string* error) const;

	const char* Name() const override { return "wlroots"; }
	std::string Gone() const override;
	status_t Probe(OutputScreen* screen, std::string* error) override;
	status_t Verify(const OutputLayout& layout, std::string* reason) override;
	status_t Apply(const OutputLayout& layout, std::string* reason) override;
	// A head added or finished, then the manager's done.
	status_t WaitForHeadsChange(std::string* why) override;

	struct Connection;

private:
	status_t _Configure(const OutputLayout& layout, bool apply, std::string* reason);

	std::unique_ptr<Connection> fConnection;
	std::string fInitError;
	status_t fInitStatus = B_ERROR;
};

// Whether $WAYLAND_DISPLAY names a compositor, and it offers the output manager. When the
// compositor did not answer in time, `silent` says so ("did not answer within 5 seconds");
// else it is empty.
bool WaylandOffersOutputManager(std::string* silent);

}	// namespace BPrivate

#endif
