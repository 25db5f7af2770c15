// Running scripts against the server with windows that only record their input: every
// command arrives as pointer and key events at the right place, waits wait, and a target
// that is not there is a script error of its line.
#include "automation/ScriptRunner.h"

#include "automation/ScriptTargets.h"
#include "platform/server/ServerFixture.h"
#include "render/Look.h"

#include <AppDefs.h>

using namespace servertest;

namespace {

// Plays scripts on a test desktop and checks the messages that reach the windows. Run parses a
// script, lets a ScriptRunner work through it and waits for its end, so whatever must answer the
// script meanwhile, such as a menu or an alert, runs in a thread of its own. The windows are plain
// state built by the helpers, with frames in screen coordinates, while the messages are compared
// in those of the window. Clients collect their messages over a whole test, so counts start at the
// client's first message.
const BRect kFrame(200, 200, 599, 399);


// Both frames are the same, which makes the control wholly visible, with nothing cut off by a
// parent.
ViewState
Control(const std::string& name, const std::string& label, BRect screen)
{
	ViewState view;
	view.className = "BButton";
	view.name = name;
	view.label = label;
	view.isControl = true;
	view.screenFrame = screen;
	view.visibleScreenFrame = screen;
	return view;
}


MenuState
FileMenu(bool closeEnabled)
{
	MenuState menu;
	// Any fixed address does as the id. The menu in the bar and the one opened later are built
	// separately, and this gives both the same id.
	menu.id = &kFrame;
	menu.label = "File";
	ItemState about;
	about.label = "About";
	ItemState close;
	close.label = "Close";
	close.enabled = closeEnabled;
	menu.items = {about, close};
	return menu;
}


// The File menu is listed twice, in the bar's view and in the window itself, and both must agree
// on whether Close is enabled.
WindowState
ProgramWindow(bool closeEnabled = true)
{
	WindowState window = Window("Program", kFrame);
	ViewState bar;
	bar.className = "BMenuBar";
	bar.name = "Main MenuBar";
	bar.isMenuBar = true;
	bar.screenFrame = BRect(200, 200, 599, 219);
	bar.visibleScreenFrame = bar.screenFrame;
	bar.menus = {FileMenu(closeEnabled)};
	window.menus = bar.menus;
	window.views = {bar, Control("test button", "test", BRect(300, 300, 379, 324))};
	return window;
}


class ScriptRunnerTest : public ServerTest {
protected:
	// Runs the script to its end; returns the error it failed with (line 0: none).
	ScriptError Run(const std::string& script, bool quitAtEnd = false)
	{
		std::vector<ScriptCommand> commands;
		ScriptError error;
		EXPECT_TRUE(ParseScript(script, &commands, &error)) << error.what;
		ScriptError failure;
		ScriptRunner::Hooks hooks;
		hooks.quitApplication = [this] { fQuits++; };
		hooks.fail = [&failure](const ScriptError& error) { failure = error; };
		ScriptRunner runner(*fDesktop, commands, [quitAtEnd] { return quitAtEnd; }, hooks);
		runner.Start();
		runner.Join();
		return failure;
	}

	// The window's side of menu tracking: a press in its bar opens the File menu under the
	// title, from the window's own thread as the kit does.
	void OpenMenuOnPress(RecordingClient& client, int32 token, bool closeEnabled)
	{
		// Start this before Run, which blocks until the script is over: the script's menu command
		// needs the menu to open in the meantime. The bar ends at y 219, so the menu is put at
		// 220. The client must be fresh, because WaitFor counts from its first message.
		fResponder = std::thread([this, &client, token, closeEnabled] {
			client.WaitFor(2);		// the pointer's move, then the press
			fDesktop->OpenMenu(token, FileMenu(closeEnabled), BPoint(202, 220));
		});
	}

	void TearDown() override
	{
		// The thread uses the desktop, so it must be over before the base class takes things down.
		// In tests without a menu it was never started and is not joinable.
		if (fResponder.joinable())
			fResponder.join();
		ServerTest::TearDown();
	}

	std::thread fResponder;
};


BPoint
Where(const BMessage& message)
{
	BPoint where(-1, -1);
	message.FindPoint("where", &where);
	return where;
}

}	// namespace


TEST_F(ScriptRunnerTest, ClickLandsInTheMiddleOfTheControlByLabelOrName)
{
	RecordingClient client;
	Show(client, ProgramWindow());
	for (const char* text : {"test", "test button"}) {
		SCOPED_TRACE(text);
		// The second pass finds the messages of the first still in the list. Its own are the three
		// after them: move, press, release.
		size_t before = client.Messages().size();
		EXPECT_EQ(Run(std::string("click \"") + text + "\"").line, 0);
		std::vector<BMessage> messages = client.WaitFor(before + 3);
		ASSERT_EQ(messages.size(), before + 3);
		EXPECT_EQ(messages[before + 1].what, uint32(B_MOUSE_DOWN));
		// The button spans 300 to 379 and 300 to 324 on screen, so its middle is 339.5, 312. Less
		// the window's corner at 200, 200 that is 139.5, 112, and the half pixel is dropped.
		EXPECT_EQ(Where(messages[before + 1]), BPoint(139, 112));
		EXPECT_EQ(messages[before + 2].what, uint32(B_MOUSE_UP));
	}
}


TEST_F(ScriptRunnerTest, ClickLooksInAlertsFirst)
{
	RecordingClient program;
	RecordingClient alert;
	Show(program, ProgramWindow());
	WindowState state = Window("", BRect(100, 100, 199, 159), "alert");
	// The same label as the button in the program window, so only the search order decides which
	// one is clicked.
	state.views = {Control("", "test", BRect(110, 130, 150, 150))};
	Show(alert, state);
	// The program window is in front, but the alert is searched first.
	fDesktop->ActivateWindow(fDesktop->Windows().back().token);
	EXPECT_EQ(Run("click \"test\"").line, 0);
	alert.WaitFor(3);
	Drain();
	EXPECT_EQ(alert.Codes(), (std::vector<uint32>{B_MOUSE_MOVED, B_MOUSE_DOWN, B_MOUSE_UP}));
}


TEST_F(ScriptRunnerTest, MissingTargetsAreErrorsOfTheirLine)
{
	RecordingClient client;
	Show(client, ProgramWindow());
	struct Case {
		const char* script;
		int32 line;
		const char* what;
	};
	const Case cases[] = {
		{"wait 1000\nclick \"nothing\"\nquit", 2, "click: no control \"nothing\" on screen"},
		{"menu \"Edit\" \"Copy\"", 1, "menu: no menu \"Edit\" in the bar of \"Program\""},
		{"pick \"Depth:\" \"8 bits\"", 1, "pick: no menu field \"Depth:\" on screen"},
		{"workspace 4", 1, "workspace: there is no workspace 4 (there are 4, from 0)"},
		{"screenshot \"/nonexistent-folder/s.png\"", 1,
			"screenshot: cannot write /nonexistent-folder/s.png: No such file or directory"},
		{"dump \"/nonexistent-folder/d.json\"", 1,
			"dump: cannot write /nonexistent-folder/d.json: No such file or directory"},
	};
	for (const Case& test : cases) {
		SCOPED_TRACE(test.script);
		ScriptError error = Run(test.script);
		EXPECT_EQ(error.line, test.line);
		EXPECT_EQ(error.what, test.what);
	}
	EXPECT_EQ(fQuits, 0);
}


TEST_F(ScriptRunnerTest, MenuOpensTheTitleAndChoosesTheItem)
{
	RecordingClient client;
	int32 token = Show(client, ProgramWindow());
	OpenMenuOnPress(client, token, true);
	EXPECT_EQ(Run("menu \"File\" \"Close\"").line, 0);
	Drain();
	std::vector<BMessage> messages = client.Messages();
	ASSERT_FALSE(messages.empty());
	EXPECT_EQ(messages.back().what, uint32(kMsgMenuChosen));
	int32 index = -1;
	messages.back().FindInt32("index", &index);
	// Close is the second item of the menu, counted from 0.
	EXPECT_EQ(index, 1);
	EXPECT_FALSE(fDesktop->Menu());
}


TEST_F(ScriptRunnerTest, MenuClosesWhatADisabledItemLeftOpen)
{
	RecordingClient client;
	int32 token = Show(client, ProgramWindow(false));
	OpenMenuOnPress(client, token, false);
	// Choosing a disabled item is no script error. The click leaves the menu open, so the command
	// has to close it itself, and the window hears of a closed menu and not of a choice.
	EXPECT_EQ(Run("menu \"File\" \"Close\"").line, 0);
	Drain();
	EXPECT_EQ(client.Messages().back().what, uint32(kMsgMenuClosed));
	EXPECT_FALSE(fDesktop->Menu());
}


// `alert` returns only once the answered alert has left the screen, so that what follows it
// never sees that alert again.
TEST_F(ScriptRunnerTest, AlertWaitsForTheAlertToComeUpAndToGo)
{
	RecordingClient program;
	RecordingClient alert;
	Show(program, ProgramWindow());
	// Plays the program's part while the main thread runs the script: it shows the alert after the
	// click and removes it after the answer. The script for Cancel runs beside the main one and
	// presses nothing, so the alert still gets just the three messages of the click on OK.
	std::thread shower([&] {
		program.WaitFor(3);		// the click that "asks" for the alert
		WindowState state = Window("", BRect(100, 100, 199, 159), "alert");
		state.views = {Control("", "OK", BRect(110, 130, 150, 150))};
		int32 token = Show(alert, state);
		EXPECT_EQ(Run("alert \"Cancel\"").what, "alert: no button \"Cancel\" in the alert");
		alert.WaitFor(3);		// the click on OK
		fDesktop->RemoveWindow(token);
	});
	EXPECT_EQ(Run("click \"test\"\nalert \"OK\"").line, 0);
	for (const WindowSnapshot& window : fDesktop->Windows())
		EXPECT_NE(window.state.kind, "alert") << "alert returned with its alert on screen";
	// The thread holds references to both clients, which are locals here.
	shower.join();
	EXPECT_EQ(alert.Codes(), (std::vector<uint32>{B_MOUSE_MOVED, B_MOUSE_DOWN, B_MOUSE_UP}));
}


TEST_F(ScriptRunnerTest, CloseKeyMouseAndQuit)
{
	RecordingClient client;
	Show(client, ProgramWindow());
	EXPECT_EQ(Run("close\nkey Tab\nmouse 250 250 click\nquit").line, 0);
	client.WaitFor(5);
	Drain();
	EXPECT_EQ(client.Codes(), (std::vector<uint32>{B_QUIT_REQUESTED, B_KEY_DOWN, B_KEY_UP,
		B_MOUSE_MOVED, B_MOUSE_DOWN, B_MOUSE_UP}));
	EXPECT_EQ(fQuits, 1);
	// There is no quit in this script; quitAtEnd makes the runner ask for it after the last
	// command, which brings the count to 2.
	EXPECT_EQ(Run("workspace 2", true).line, 0);
	EXPECT_EQ(fDesktop->CurrentWorkspace(), 2u);
	EXPECT_EQ(fQuits, 2);
}


TEST_F(ScriptRunnerTest, StopEndsASleepWithoutAnError)
{
	std::vector<ScriptCommand> commands;
	ScriptError error;
	ASSERT_TRUE(ParseScript("sleep 600000\nclick \"nothing\"", &commands, &error));
	bool failed = false;
	ScriptRunner::Hooks hooks;
	hooks.quitApplication = [this] { fQuits++; };
	hooks.fail = [&failed](const ScriptError&) { failed = true; };
	ScriptRunner runner(*fDesktop, commands, [] { return true; }, hooks);
	runner.Start();
	runner.Stop();
	runner.Join();
	EXPECT_FALSE(failed);
	EXPECT_EQ(fQuits, 0);
}
