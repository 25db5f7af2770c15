// What a provisional mode change replaced: the workspace and the mode it was in before the
// first set of a handler, held until that handler returns. Whatever ends the process in
// between (a lost host display here; a kill, through the guard process) has it put back.
//
// Any thread may call any member.
#ifndef BIVISOR_AUTOMATION_PROVISIONAL_MODE_H
#define BIVISOR_AUTOMATION_PROVISIONAL_MODE_H

#include <Accelerant.h>

#include <mutex>

namespace BPrivate {

class ProvisionalMode {
public:
	// Keeps the mode of the first call until End, and says whether this was the first:
	// later sets in the same handler replace a provisional mode, not the one to go back to.
	bool Begin(uint32 workspace, const display_mode& previous);
	void End();
	// The mode to go back to, false when no change is provisional.
	bool Previous(uint32* workspace, display_mode* previous) const;

private:
	mutable std::mutex fLock;
	bool fActive = false;
	uint32 fWorkspace = 0;
	display_mode fPrevious = {};
};

}	// namespace BPrivate

#endif
