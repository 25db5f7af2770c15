// Runs the real bivisor-setup binary through the automation contract: a script, a card
// profile and a settings folder in, the exit status, stderr, the trace and the dumps out.
#ifndef BIVISOR_TESTS_E2E_HARNESS_H
#define BIVISOR_TESTS_E2E_HARNESS_H

#include "support/ProgramFiles.h"

#include <nlohmann/json.hpp>

#include <sys/types.h>

#include <string>
#include <utility>
#include <vector>

namespace e2e {

using nlohmann::json;

struct RunResult {
	int status = -1;			// exit status; -1 when killed by the watchdog or a signal
	std::string errors;			// what the program wrote on stderr
	std::vector<json> trace;	// the trace's records in order

	std::vector<json> Ops(const std::string& op) const;
};

// A program started by Session::Start and not yet finished.
struct Running {
	pid_t pid = -1;
	int run = 0;	// the number of the run, which names its script, trace and stderr
};

class Session {
public:
	Session();
	~Session();

	Session(const Session&) = delete;
	Session& operator=(const Session&) = delete;

	// The folder of this session: scripts, profiles, dumps and the settings live here.
	const std::string& Folder() const { return fFolder; }
	std::string Path(const std::string& name) const { return fFolder + "/" + name; }

	// Writes a card profile file and makes the next runs use it.
	void UseProfile(const json& profile);
	// Makes the next runs use a built-in profile, or a file given by path.
	void UseCard(const std::string& card) { fCard = card; }
	void SetEnv(const std::string& name, const std::string& value);

	// Runs the program with the script (headless), at most `timeoutSeconds`.
	RunResult Run(const std::string& script, int timeoutSeconds = 60);

	// Starts the program with the script (headless) and returns at once; Finish waits for it.
	// Sessions may start programs from several threads at the same time.
	Running Start(const std::string& script);
	// Waits for a started program, at most `timeoutSeconds`, and collects what it left.
	RunResult Finish(const Running& running, int timeoutSeconds = 60);
	// The trace file of a run, which grows while it runs.
	std::string TracePath(const Running& running) const;
	// Starts the program with the script and waits until its trace holds its first set of a
	// mode; false when none came within 30 seconds.
	bool StartUntilSet(const std::string& script, Running* running);

	// The text of the stored settings file, or "" when there is none.
	std::string StoredSettings() const;

	// A dump written by the last run's `dump "NAME"` command (NAME relative to Folder()).
	json Dump(const std::string& name) const;

private:
	std::string fFolder;
	std::string fCard;
	int fRuns = 0;
	std::vector<std::pair<std::string, std::string>> fEnv;
};

// What the program itself wrote on stderr: without the list of leak suppressions that the
// sanitizer build prints at exit.
std::string ProgramErrors(const std::string& errors);

// Helpers over the dump.
const json* FindWindow(const json& dump, const std::string& title);
const json* FindView(const json& views, const std::string& name);
std::vector<std::string> MenuLabels(const json& window);
std::vector<std::string> ItemLabels(const json& menu);
// The items of a window's menus that name a TV output ("... TV (PAL)").
std::vector<json> TvItems(const json& window);

using testsupport::Quote;

}	// namespace e2e

#endif
