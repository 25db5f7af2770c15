// The simulated graphics card: a dual-head card with a TV encoder (or whatever its profile
// describes), answering the driver requests the way a real driver of its kind would.
//
// The card holds no workspace state; the server keeps the modes in force, and setting a mode
// only checks that the card can show it. Nothing changes after construction, so any thread
// may call any member. The get_mode fault is reported by GetCurrentMode; the server applies
// it to its own mode requests as well.
#ifndef BIVISOR_CARD_SIMULATED_CARD_H
#define BIVISOR_CARD_SIMULATED_CARD_H

#include "Card.h"
#include "CardProfile.h"

#include <Accelerant.h>
#include <SupportDefs.h>

#include <string>
#include <vector>

namespace BPrivate {

class SimulatedCard : public Card {
public:
	explicit SimulatedCard(CardProfile profile);

	const CardProfile& Profile() const { return fProfile; }

	bool ScreenValid() const override;
	bool StartsWithPlatform() const override { return true; }
	// The driver's mode list (the profile's faults included: error, or empty).
	status_t GetModeList(std::vector<display_mode>* modes) const override;
	// The profile's current mode (fault: error, the mode filled all the same).
	status_t GetCurrentMode(display_mode* mode) const override;
	bool FailsModeRequests() const override;
	// The profile's answers are applied after the card's own answer. `reason` receives why
	// the card itself refused.
	status_t ProposeMode(display_mode* target, const display_mode* low,
		const display_mode* high, std::string* reason = nullptr) const override;
	// The same rules as a proposal, plus the set_mode fault.
	status_t CanSetMode(const display_mode& mode, std::string* reason = nullptr) const override;
	status_t SetMode(const display_mode& mode, std::string* reason = nullptr) override;
	// Nothing changes the simulated heads from outside: the hook is never called.
	void SetModeChangedHook(ModeChangedHook hook) override;
	const std::vector<MonitorLimits>& HeadMonitors() const override;

private:
	const ProfileAnswer* _FindAnswer(const display_mode& proposed) const;

	CardProfile fProfile;
};

}	// namespace BPrivate

#endif
