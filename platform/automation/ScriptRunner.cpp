#include "ScriptRunner.h"

#include "server/Desktop.h"
#include "support/Activity.h"

#include <AppDefs.h>

#include <chrono>

namespace BPrivate {

ScriptRunner::ScriptRunner(Desktop& desktop, std::vector<ScriptCommand> commands,
	std::function<bool()> quitAtEnd, Hooks hooks)
	:
	fDesktop(desktop),
	fCommands(std::move(commands)),
	fQuitAtEnd(std::move(quitAtEnd)),
	fHooks(std::move(hooks))
{
}


ScriptRunner::~ScriptRunner()
{
	// Stop must come before Join, or the join would wait for the rest of the script. Without the
	// join, destroying a running std::thread would terminate the program.
	Stop();
	Join();
}


void
ScriptRunner::Start()
{
	std::lock_guard<std::mutex> lock(fLock);
	// A thread that has finished stays joinable until it is joined, so a second Start before then
	// does nothing.
	if (!fThread.joinable() && !fStopping)
		fThread = std::thread([this] { _Run(); });
}


void
ScriptRunner::Stop()
{
	{
		// Set under the lock that _Sleep holds while it tests the flag, so the notification cannot
		// fall between its test and its wait.
		std::lock_guard<std::mutex> lock(fLock);
		fStopping = true;
	}
	fStopped.notify_all();
}


void
ScriptRunner::Join()
{
	// The hooks run on the script's own thread, and a thread cannot join itself: std::thread would
	// throw.
	if (fThread.joinable() && fThread.get_id() != std::this_thread::get_id())
		fThread.join();
}


bool
ScriptRunner::_IsStopping()
{
	std::lock_guard<std::mutex> lock(fLock);
	return fStopping;
}


void
ScriptRunner::_Run()
{
	if (fHooks.awaitDisplay)
		fHooks.awaitDisplay();
	for (const ScriptCommand& command : fCommands) {
		std::string error;
		bool done = _Execute(command, &error);
		if (_IsStopping())
			return;
		if (!done) {
			fHooks.fail(ScriptError{command.line, error});
			return;
		}
	}
	if (!_IsStopping() && fQuitAtEnd())
		fHooks.quitApplication();
}


bool
ScriptRunner::_Execute(const ScriptCommand& command, std::string* error)
{
	// The fixed indexes below rely on the parser having checked the number of arguments of each
	// kind.
	const std::vector<std::string>& strings = command.strings;
	switch (command.kind) {
		case ScriptCommand::kWait:
			return _Wait(command.numbers[0], error);
		case ScriptCommand::kSleep:
			return _Sleep(command.numbers[0]);
		case ScriptCommand::kClick:
			return _Click(strings[0], error);
		case ScriptCommand::kMenu:
			return _Menu(strings[0], strings[1], error);
		case ScriptCommand::kPick:
			return _Pick(strings[0], strings[1], error);
		case ScriptCommand::kAlert:
			return _Alert(strings[0], error);
		case ScriptCommand::kClose:
			return _Close(error);
		case ScriptCommand::kMouse:
			_Mouse(command);
			return true;
		case ScriptCommand::kKey:
			_Key(command.keyBytes, command.key);
			return true;
		case ScriptCommand::kWorkspace:
			return _Workspace(command.numbers[0], error);
		case ScriptCommand::kScreenshot:
			return _Screenshot(strings[0], error);
		case ScriptCommand::kDump:
			return _Dump(strings[0], error);
		case ScriptCommand::kQuit:
			fHooks.quitApplication();
			return true;
	}
	return false;
}


bool
ScriptRunner::_Wait(int64 milliseconds, std::string* error)
{
	if (Activity::Default().WaitIdle(milliseconds * 1000))
		return true;
	*error = "wait: still busy after " + std::to_string(milliseconds) + " ms";
	return false;
}


bool
ScriptRunner::_Sleep(int64 milliseconds)
{
	std::unique_lock<std::mutex> lock(fLock);
	// The predicate keeps a stray wake-up from ending the sleep early, and ends it at once if Stop
	// came first.
	fStopped.wait_for(lock, std::chrono::milliseconds(milliseconds),
		[this] { return fStopping; });
	return true;
}


void
ScriptRunner::_Inject(int kind, BPoint where, uint32 buttons)
{
	InputEvent event;
	event.kind = InputEvent::Kind(kind);
	event.where = where;
	event.buttons = buttons;
	fDesktop.Inject(event);
}


void
ScriptRunner::_ClickAt(BPoint where)
{
	// The move puts the pointer on the spot before the press. `buttons` tells what is down after
	// the event, hence 0 for the release.
	_Inject(InputEvent::kMouseMoved, where, 0);
	_Inject(InputEvent::kMouseDown, where, B_PRIMARY_MOUSE_BUTTON);
	_Inject(InputEvent::kMouseUp, where, 0);
}


void
ScriptRunner::_Mouse(const ScriptCommand& command)
{
	BPoint where(float(command.numbers[0]), float(command.numbers[1]));
	ScriptCommand::MouseAction action = command.mouseAction;
	_Inject(InputEvent::kMouseMoved, where, 0);
	if (action == ScriptCommand::kPress || action == ScriptCommand::kPressAndRelease)
		_Inject(InputEvent::kMouseDown, where, B_PRIMARY_MOUSE_BUTTON);
	if (action == ScriptCommand::kRelease || action == ScriptCommand::kPressAndRelease)
		_Inject(InputEvent::kMouseUp, where, 0);
}


void
ScriptRunner::_Key(const std::string& bytes, int32 key)
{
	InputEvent event;
	event.kind = InputEvent::kKeyDown;
	event.bytes = bytes;
	event.key = key;
	fDesktop.Inject(event);
	event.kind = InputEvent::kKeyUp;
	fDesktop.Inject(event);
}

}	// namespace BPrivate
