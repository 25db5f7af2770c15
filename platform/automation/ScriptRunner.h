// Runs a parsed script on a thread of its own, once the first window is on screen. Every
// command that acts makes pointer and key events and injects them into the display server,
// so they travel the road a person's input takes; waits use the server's and the activity
// count's condition variables with deadlines.
//
// Start and Stop may be called from any thread. After Stop the script ends with the command
// it is in (a sleep ends at once; cancel the server's waits to end those too) and reports no
// error: the application has ended, and what the script would have done is moot.
#ifndef BIVISOR_AUTOMATION_SCRIPT_RUNNER_H
#define BIVISOR_AUTOMATION_SCRIPT_RUNNER_H

#include "Script.h"

#include <Point.h>

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

namespace BPrivate {

class Desktop;
struct InputEvent;

class ScriptRunner {
public:
	struct Hooks {
		// Posts B_QUIT_REQUESTED to the application.
		std::function<void()> quitApplication;
		// Reports a script error; in the program it ends the process.
		std::function<void(const ScriptError& error)> fail;
		// When given, called on the script's thread before its first command: waits until
		// the display the script acts on is there, or ends the process when it cannot be.
		std::function<void()> awaitDisplay = {};
	};

	// When `quitAtEnd`, asked once the last command has run, answers true, the application
	// is asked to quit (headless, where nobody else could).
	ScriptRunner(Desktop& desktop, std::vector<ScriptCommand> commands,
		std::function<bool()> quitAtEnd, Hooks hooks);
	~ScriptRunner();

	void Start();
	void Stop();
	// Blocks until the script has ended (tests).
	void Join();

private:
	void _Run();
	bool _IsStopping();
	bool _Execute(const ScriptCommand& command, std::string* error);
	bool _Wait(int64 milliseconds, std::string* error);
	bool _Sleep(int64 milliseconds);
	bool _Click(const std::string& text, std::string* error);
	bool _Menu(const std::string& title, const std::string& item, std::string* error);
	bool _Pick(const std::string& field, const std::string& item, std::string* error);
	bool _ChooseFrom(BPoint opener, const std::string& what, const std::string& item,
		std::string* error);
	bool _Alert(const std::string& button, std::string* error);
	bool _Close(std::string* error);
	void _Mouse(const ScriptCommand& command);
	void _Key(const std::string& bytes, int32 key = 0);
	bool _Workspace(int64 workspace, std::string* error);
	bool _Screenshot(const std::string& path, std::string* error);
	bool _Dump(const std::string& path, std::string* error);

	void _Inject(int kind, BPoint where, uint32 buttons);
	void _ClickAt(BPoint where);

	Desktop& fDesktop;
	std::vector<ScriptCommand> fCommands;
	std::function<bool()> fQuitAtEnd;
	Hooks fHooks;
	std::mutex fLock;
	std::condition_variable fStopped;
	bool fStopping = false;
	std::thread fThread;
};

}	// namespace BPrivate

#endif
