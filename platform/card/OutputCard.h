// The card of a real screen, reached through an OutputBackend: its rules are OutputModes',
// and a set is a whole layout, checked by the card's own rules and by the screen where it
// can check, applied, then read back; when the apply fails or the screen shows something
// else, the layout found before is put back and the set fails with the reason. The heads
// that are not the card's two stay as they are, unless the compositor refuses them there:
// then they move along with the two heads' edge, if the compositor takes that, and the move
// is told.
//
// The screen is asked again for every mode list, current mode and set; proposals are
// answered from the last answer. Changes other programs make are seen at the next request,
// and, where the backend follows its screen, reported through the mode-changed hook on the
// backend's thread. Any thread may call any member; the card's lock serialises the
// requests, and no hook call holds it.
#ifndef BIVISOR_CARD_OUTPUT_CARD_H
#define BIVISOR_CARD_OUTPUT_CARD_H

#include "Card.h"
#include "OutputBackend.h"

#include <memory>
#include <mutex>
#include <optional>

namespace BPrivate {

class OutputCard : public Card, private OutputWatcher {
public:
	explicit OutputCard(std::unique_ptr<OutputBackend> backend);
	~OutputCard() override;

	// B_OK when the card can drive the compositor's outputs; else B_ERROR and why.
	status_t InitCheck(std::string* error) const;

	bool ScreenValid() const override;
	bool StartsWithPlatform() const override { return false; }
	status_t GetModeList(std::vector<display_mode>* modes) const override;
	status_t GetCurrentMode(display_mode* mode) const override;
	bool FailsModeRequests() const override { return false; }
	status_t ProposeMode(display_mode* target, const display_mode* low,
		const display_mode* high, std::string* reason = nullptr) const override;
	status_t CanSetMode(const display_mode& mode, std::string* reason = nullptr) const override;
	bool ShowsExactly(const display_mode& mode) const override;
	status_t SetMode(const display_mode& mode, std::string* reason = nullptr) override;
	std::string TakeMovedOutputs() override;
	void SetModeChangedHook(ModeChangedHook hook) override;
	// A real monitor says for itself whether it syncs; the picture assumes each one does.
	const std::vector<MonitorLimits>& HeadMonitors() const override { return fMonitors; }
	// The state is the whole layout, written by OutputLayoutText.
	RestorePoint Capture() const override;
	status_t Restore(const RestorePoint& point, std::string* reason = nullptr) override;
	std::optional<MonitorSet> Monitors() const override;
	// By their connectors alone, as the card knew them before it read who made them, where
	// the backend once did.
	std::optional<MonitorSet> FormerMonitors() const override;
	std::string CannotChangeMonitors() const override;
	// Holds the card's lock while it waits: for a process that only follows the monitors.
	status_t WaitForMonitorChange(std::string* why) override;
	// Called on the thread whose request found the screen gone, with the lock held, or on
	// the backend's own thread when it finds the connection lost.
	void SetLostHook(LostHook lost) override;

private:
	void ScreenChanged(const OutputScreen& screen) override;
	void ScreenGone(const std::string& gone) override;
	display_mode _ModeOf(const OutputScreen& screen) const;
	void _CheckGone() const;
	void _TellGone(const std::string& gone) const;
	status_t _Reprobe(std::string* error) const;
	status_t _AwaitAnswer(const std::string& silence, const char* waiting,
		std::string* error) const;
	status_t _LayoutFor(const display_mode& mode, OutputLayout* layout, std::string* moved,
		std::string* reason) const;
	status_t _Put(const OutputLayout& layout, std::string* reason);
	status_t _Failed(const char* what, const std::string& why, std::string* reason) const;

	std::unique_ptr<OutputBackend> fBackend;
	std::string fInitError;
	std::vector<MonitorLimits> fMonitors;

	mutable std::mutex fLock;
	mutable OutputScreen fProbed;
	// What the last set or restore moved of the other heads.
	std::string fMoved;

	// The layout whose odd arrangement stderr was told about, so it is told once.
	mutable std::mutex fOddityLock;
	mutable OutputLayout fOddityTold;

	mutable std::mutex fHookLock;
	ModeChangedHook fHook;
	LostHook fLostHook;
};

}	// namespace BPrivate

#endif
