// What a provisional mode change replaced: the workspace and the mode it was in before the
// first set of a handler, with the card's whole state from then, and the deadline the guard
// was last given, held until that handler returns or waits for the user. Whatever ends the
// process in between (a lost host display here; a kill, through the guard process) has it
// put back.
//
// Any thread may call any member.
#ifndef BIVISOR_GUARD_PROVISIONAL_MODE_H
#define BIVISOR_GUARD_PROVISIONAL_MODE_H

#include "card/RestorePoint.h"

#include <Accelerant.h>

#include <mutex>
#include <optional>
#include <string>

namespace BPrivate {

class ProvisionalMode {
public:
	struct Previous {
		uint32 workspace = 0;
		display_mode mode = {};
		RestorePoint held;				// the card's state, as it captured it
		std::optional<int64> dueMs;		// on the guard's clock; none without a guard
		std::string set;				// the card's state once the set returned
	};

	void Begin(const Previous& previous);
	void SetDue(int64 dueMs);
	// The card's state once the set returned.
	void SetShown(const std::string& set);
	void End();
	// What to go back to; nothing when no change is provisional.
	std::optional<Previous> Current() const;

private:
	mutable std::mutex fLock;
	std::optional<Previous> fPrevious;
};

}	// namespace BPrivate

#endif
