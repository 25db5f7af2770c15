// Input routing: the window under the pointer, decorations, keys, the modal alert, the open
// menu, and the order in which a window's input arrives.
#include "ServerFixture.h"

#include "automation/ScriptTargets.h"
#include "support/Activity.h"
#include "render/Look.h"
#include "server/Decoration.h"

#include <AppDefs.h>

#include <algorithm>

using namespace servertest;

namespace {

const BRect kFrontFrame(100, 100, 299, 199);
const BRect kBackFrame(250, 150, 449, 349);


BPoint
Where(const BMessage& message)
{
	BPoint where(-1, -1);
	message.FindPoint("where", &where);
	return where;
}


MenuState
FileMenu()
{
	MenuState menu;
	menu.id = &menu;
	menu.label = "File";
	ItemState about;
	about.label = "About";
	ItemState separator;
	separator.separator = true;
	ItemState disabled;
	disabled.label = "Print";
	disabled.enabled = false;
	ItemState close;
	close.label = "Close";
	menu.items = {about, separator, disabled, close};
	return menu;
}


class RoutingTest : public ServerTest {
protected:
	void SetUp() override
	{
		ServerTest::SetUp();
		fBack = Show(fBackClient, Window("Back", kBackFrame));
		fFront = Show(fFrontClient, Window("Front", kFrontFrame));
	}

	// Opens the File menu for the front window at its content's top-left.
	OpenMenu OpenFileMenu()
	{
		fDesktop->OpenMenu(fFront, fMenu, BPoint(110, 110));
		std::optional<OpenMenu> open = fDesktop->Menu();
		EXPECT_TRUE(open.has_value());
		return open.value_or(OpenMenu());
	}

	RecordingClient fFrontClient;
	RecordingClient fBackClient;
	int32 fFront = -1;
	int32 fBack = -1;
	MenuState fMenu = FileMenu();
};

}	// namespace


TEST_F(RoutingTest, MouseGoesToTheWindowUnderThePointerInContentCoordinates)
{
	Click(BPoint(260, 160));		// where the windows overlap: the front one
	std::vector<BMessage> front = fFrontClient.WaitFor(2);
	ASSERT_EQ(fFrontClient.Codes(), (std::vector<uint32>{B_MOUSE_DOWN, B_MOUSE_UP}));
	EXPECT_EQ(Where(front[0]), BPoint(160, 60));
	int32 clicks = 0;
	EXPECT_EQ(front[0].FindInt32("clicks", &clicks), B_OK);
	EXPECT_EQ(clicks, 1);

	Click(BPoint(400, 300));		// only the back window is there
	std::vector<BMessage> back = fBackClient.WaitFor(2);
	ASSERT_EQ(back.size(), 2u);
	EXPECT_EQ(Where(back[0]), BPoint(150, 150));
	EXPECT_EQ(fDesktop->Windows().front().token, fBack);

	// The back window came to the front, so the overlap is now its.
	Click(BPoint(260, 160));
	EXPECT_EQ(fBackClient.WaitFor(4).size(), 4u);
	EXPECT_EQ(fFrontClient.Messages().size(), 2u);
}


TEST_F(RoutingTest, ReleaseGoesToTheWindowThatGotThePress)
{
	Inject(InputEvent::kMouseDown, BPoint(150, 150));
	Inject(InputEvent::kMouseMoved, BPoint(400, 300));
	Inject(InputEvent::kMouseUp, BPoint(400, 300));
	fFrontClient.WaitFor(3);
	Drain();
	EXPECT_EQ(fFrontClient.Codes(),
		(std::vector<uint32>{B_MOUSE_DOWN, B_MOUSE_MOVED, B_MOUSE_UP}));
	EXPECT_TRUE(fBackClient.Messages().empty());
}


TEST_F(RoutingTest, CloseBoxAsksTheWindowToQuitAndTheTabDragsIt)
{
	WindowState front = Window("Front", kFrontFrame);
	Click(Centre(CloseBoxFrame(front)));
	fFrontClient.WaitFor(1);
	Drain();
	EXPECT_EQ(fFrontClient.Codes(), (std::vector<uint32>{B_QUIT_REQUESTED}));

	BRect tab = WindowTabFrame(kFrontFrame, "Front");
	BPoint grab(tab.right - 2, tab.top + 5);
	Inject(InputEvent::kMouseDown, grab);
	Inject(InputEvent::kMouseMoved, grab + BPoint(30, 40));
	Inject(InputEvent::kMouseUp, grab + BPoint(30, 40));
	std::vector<BMessage> messages = fFrontClient.WaitFor(2);
	Drain();
	ASSERT_EQ(fFrontClient.Codes(), (std::vector<uint32>{B_QUIT_REQUESTED, kMsgWindowMoved}));
	EXPECT_EQ(Where(messages[1]), BPoint(130, 140));
}


// The close box acts on a release inside it, as a button does: shown pressed while the
// pointer holds it, and let go outside it, nothing happens.
TEST(CloseBox, ActsOnTheReleaseInsideIt)
{
	struct Step {
		InputEvent::Kind kind;
		bool inside;		// the pointer over the close box, else over the content
		bool pressedAfter;
	};
	struct Case {
		const char* what;
		std::vector<Step> steps;
		bool quits;
	};
	const Case cases[] = {
		{"a click", {{InputEvent::kMouseDown, true, true}, {InputEvent::kMouseUp, true, false}},
			true},
		{"let go outside", {{InputEvent::kMouseDown, true, true},
			{InputEvent::kMouseMoved, false, false}, {InputEvent::kMouseUp, false, false}},
			false},
		{"back inside before letting go", {{InputEvent::kMouseDown, true, true},
			{InputEvent::kMouseMoved, false, false}, {InputEvent::kMouseMoved, true, true},
			{InputEvent::kMouseUp, true, false}}, true},
		{"pressed elsewhere, let go on it", {{InputEvent::kMouseDown, false, false},
			{InputEvent::kMouseMoved, true, false}, {InputEvent::kMouseUp, true, false}},
			false}
	};
	for (const Case& test : cases) {
		WindowStack windows;
		std::optional<OpenMenu> menu;
		InputRouter router(windows, menu);
		RecordingClient client;
		WindowState state = Window("Front", kFrontFrame);
		int32 token = windows.Add(&client, state);
		windows.Update(token, state);
		for (const Step& step : test.steps) {
			InputEvent event;
			event.kind = step.kind;
			event.where = step.inside ? Centre(CloseBoxFrame(state)) : BPoint(150, 150);
			event.buttons = step.kind == InputEvent::kMouseUp ? 0 : 1;
			router.Route(event);
			EXPECT_EQ(router.PressedCloseBox(), step.pressedAfter ? token : -1) << test.what;
		}
		std::vector<uint32> codes = client.Codes();
		EXPECT_EQ(std::count(codes.begin(), codes.end(), uint32(B_QUIT_REQUESTED)),
			test.quits ? 1 : 0) << test.what;
	}
}


// With a menu of a window's bar open, the bar's other titles take over as on a desktop: the
// window is asked to open the title the user went to (it then replaces the open menu).
TEST(MenuBarTracking, AnotherTitleOpensItsMenuAndTheOwnTitleOrF10Closes)
{
	struct Case {
		const char* what;
		InputEvent::Kind kind;
		int32 title;		// the pointer over this title; -1 for a key
		std::string bytes;
		int32 asked;		// the title the window is asked to open, -1 for none
		bool closes;
	};
	const std::string right(1, B_RIGHT_ARROW), left(1, B_LEFT_ARROW);
	const std::string f10(1, B_FUNCTION_KEY);
	const Case cases[] = {
		{"hover over the next title", InputEvent::kMouseMoved, 1, "", 1, false},
		{"hover over a disabled title", InputEvent::kMouseMoved, 2, "", -1, false},
		{"press on the next title", InputEvent::kMouseDown, 1, "", 1, false},
		{"press on the open title", InputEvent::kMouseDown, 0, "", -1, true},
		{"Right", InputEvent::kKeyDown, -1, right, 1, false},
		{"Left goes round past the disabled title", InputEvent::kKeyDown, -1, left, 1, false},
		{"F10", InputEvent::kKeyDown, -1, f10, -1, true}
	};
	MenuState menus[3];
	ViewState bar;
	bar.isMenuBar = true;
	for (int32 i = 0; i < 3; i++) {
		menus[i].id = &menus[i];
		menus[i].label = "Menu " + std::to_string(i);
		ItemState title;
		title.label = menus[i].label;
		title.submenu = menus[i].id;
		title.enabled = i != 2;
		title.screenFrame = BRect(100 + 50 * i, 80, 149 + 50 * i, 98);
		bar.menu.items.push_back(title);
	}
	for (const Case& test : cases) {
		WindowStack windows;
		std::optional<OpenMenu> menu;
		InputRouter router(windows, menu);
		RecordingClient client;
		WindowState state = Window("Front", kFrontFrame);
		state.views = {bar};
		int32 token = windows.Add(&client, state);
		windows.Update(token, state);
		router.OpenMenu(LayOutMenu(token, menus[0], BPoint(100, 99), BRect(0, 0, 1023, 767)));

		InputEvent event;
		event.kind = test.kind;
		event.bytes = test.bytes;
		event.key = test.bytes == f10 ? B_F10_KEY : 0;
		if (test.title >= 0)
			event.where = Centre(bar.menu.items[size_t(test.title)].screenFrame);
		event.buttons = test.kind == InputEvent::kMouseDown ? 1 : 0;
		router.Route(event);

		int32 asked = -1;
		bool closed = false;
		for (const BMessage& message : client.Messages()) {
			if (message.what == kMsgOpenBarMenu)
				message.FindInt32("index", &asked);
			closed = closed || message.what == kMsgMenuClosed;
		}
		EXPECT_EQ(asked, test.asked) << test.what;
		EXPECT_EQ(closed, test.closes) << test.what;
		EXPECT_EQ(menu.has_value(), !test.closes) << test.what;
	}
}


TEST_F(RoutingTest, KeysGoToTheActiveWindow)
{
	Key('a');
	fFrontClient.WaitFor(1);
	Click(BPoint(400, 300));
	Key('b');
	fBackClient.WaitFor(3);
	Drain();
	std::vector<BMessage> front = fFrontClient.Messages();
	ASSERT_EQ(front.size(), 1u);
	const char* bytes = nullptr;
	ASSERT_EQ(front[0].FindString("bytes", &bytes), B_OK);
	EXPECT_STREQ(bytes, "a");
	EXPECT_EQ(fBackClient.Codes(), (std::vector<uint32>{B_MOUSE_DOWN, B_MOUSE_UP, B_KEY_DOWN}));
}


TEST_F(RoutingTest, AnAlertOnScreenTakesAllInput)
{
	RecordingClient alertClient;
	Show(alertClient, Window("", BRect(500, 400, 599, 459), "alert"));
	ASSERT_TRUE(fDesktop->WaitForAlert(1000000));

	Click(BPoint(150, 150));		// on the program window: ignored
	Key('x');
	Click(BPoint(510, 410));
	alertClient.WaitFor(3);
	Drain();
	EXPECT_TRUE(fFrontClient.Messages().empty());
	EXPECT_EQ(alertClient.Codes(), (std::vector<uint32>{B_KEY_DOWN, B_MOUSE_DOWN, B_MOUSE_UP}));
}


TEST_F(RoutingTest, BusyWindowGetsItsInputInOrder)
{
	// The client does not take its messages off; the server must still hand them over in
	// the order they were made, and count them as pending work until it has.
	for (int i = 0; i < 20; i++) {
		Click(BPoint(float(110 + i), 110));
		Key(char('a' + i));
	}
	ASSERT_TRUE(Activity::Default().WaitIdle(10000000));
	std::vector<BMessage> messages = fFrontClient.Messages();
	ASSERT_EQ(messages.size(), 60u);
	for (int i = 0; i < 20; i++) {
		EXPECT_EQ(messages[size_t(3 * i)].what, uint32(B_MOUSE_DOWN));
		EXPECT_EQ(Where(messages[size_t(3 * i)]).x, float(10 + i));
		const char* bytes = nullptr;
		messages[size_t(3 * i + 2)].FindString("bytes", &bytes);
		EXPECT_EQ(std::string(bytes), std::string(1, char('a' + i)));
	}
}


TEST_F(RoutingTest, OpenMenuIsLaidOutAsDrawn)
{
	OpenMenu open = OpenFileMenu();
	std::vector<MenuItemLook> looks = {{"About", false, true, false}, {"", true, true, false},
		{"Print", false, false, false}, {"Close", false, true, false}};
	MenuLayout layout = MeasureMenu(looks, 0);
	EXPECT_EQ(open.frame, layout.bounds.OffsetByCopy(110, 110));
	ASSERT_EQ(layout.itemFrames.size(), 4u);
	for (int32 i = 0; i < 4; i++)
		EXPECT_EQ(open.ItemFrame(i), layout.itemFrames[size_t(i)].OffsetByCopy(110, 110));
	EXPECT_FALSE(open.ItemFrame(4).IsValid());

	// At the screen's bottom-right corner it is pushed back inside the screen.
	fDesktop->OpenMenu(fFront, fMenu, BPoint(1020, 760));
	std::optional<OpenMenu> corner = fDesktop->Menu();
	ASSERT_TRUE(corner);
	EXPECT_TRUE(fDesktop->ScreenFrame().Contains(corner->frame));
}


TEST_F(RoutingTest, OpenMenuTakesTheMouse)
{
	struct Case {
		const char* name;
		int32 item;				// -1: outside the menu
		std::vector<uint32> posted;
		bool staysOpen;
	};
	const Case cases[] = {
		{"enabled item", 3, {kMsgMenuChosen}, false},
		{"disabled item", 2, {}, true},
		{"separator", 1, {}, true},
		{"outside", -1, {kMsgMenuClosed}, false},
	};
	for (const Case& test : cases) {
		SCOPED_TRACE(test.name);
		RecordingClient client;
		int32 token = Show(client, Window(test.name, BRect(100, 100, 299, 199)));
		fDesktop->OpenMenu(token, fMenu, BPoint(110, 110));
		OpenMenu open = *fDesktop->Menu();
		Click(test.item >= 0 ? Centre(open.ItemFrame(test.item)) : BPoint(290, 190));
		Drain();
		EXPECT_EQ(client.Codes(), test.posted);
		EXPECT_EQ(fDesktop->Menu().has_value(), test.staysOpen);
		if (test.item == 3) {
			int32 index = -1;
			client.Messages()[0].FindInt32("index", &index);
			EXPECT_EQ(index, 3);
		}
		fDesktop->RemoveWindow(token);
	}
	EXPECT_TRUE(fBackClient.Messages().empty());
}


// A menu pushed up to stay on screen can open over the point of the press that opened it;
// the release of that click there must not choose the item under it.
TEST_F(RoutingTest, TheOpeningClicksReleaseChoosesOnlyAfterADrag)
{
	struct Case {
		const char* name;
		int32 releasedOn;		// the item the pointer is released on; the press was on item 3
		bool chosen;
	};
	const Case cases[] = {
		{"released where pressed", 3, false},
		{"dragged to another item", 0, true},
	};
	OpenMenu layout = OpenFileMenu();
	Key(B_ESCAPE);
	Drain();
	BPoint pressed = Centre(layout.ItemFrame(3));
	for (const Case& test : cases) {
		SCOPED_TRACE(test.name);
		RecordingClient client;
		int32 token = Show(client, Window(test.name, kFrontFrame));
		Inject(InputEvent::kMouseDown, pressed);
		Drain();
		fDesktop->OpenMenu(token, fMenu, BPoint(110, 110));
		BPoint released = Centre(layout.ItemFrame(test.releasedOn));
		if (!(released == pressed))
			Inject(InputEvent::kMouseMoved, released);
		Inject(InputEvent::kMouseUp, released);
		Drain();
		std::vector<uint32> codes = client.Codes();
		EXPECT_EQ(std::count(codes.begin(), codes.end(), kMsgMenuChosen), test.chosen ? 1 : 0);
		EXPECT_EQ(fDesktop->Menu().has_value(), !test.chosen);
		if (test.chosen) {
			int32 index = -1;
			client.Messages().back().FindInt32("index", &index);
			EXPECT_EQ(index, test.releasedOn);
		}
		fDesktop->RemoveWindow(token);
	}
}


TEST_F(RoutingTest, OpenMenuTakesTheKeys)
{
	struct Case {
		const char* name;
		std::string keys;
		std::vector<uint32> posted;
		int32 chosen;
	};
	const std::string down(1, B_DOWN_ARROW);
	const std::string up(1, B_UP_ARROW);
	const std::string enter(1, B_ENTER);
	const Case cases[] = {
		{"first enabled item", down + enter, {kMsgMenuChosen}, 0},
		{"skips separator and disabled item", down + down + enter, {kMsgMenuChosen}, 3},
		{"up from nothing takes the last", up + enter, {kMsgMenuChosen}, 3},
		{"stops at the end", down + down + down + down + enter, {kMsgMenuChosen}, 3},
		{"enter without a highlight", enter, {}, -1},
		{"escape", std::string(1, B_ESCAPE), {kMsgMenuClosed}, -1},
		{"other keys are swallowed", "q", {}, -1},
	};
	for (const Case& test : cases) {
		SCOPED_TRACE(test.name);
		fDesktop->OpenMenu(fFront, fMenu, BPoint(110, 110));
		size_t before = fFrontClient.Messages().size();
		for (char key : test.keys)
			Key(key);
		Drain();
		std::vector<BMessage> messages = fFrontClient.Messages();
		std::vector<uint32> posted;
		for (size_t i = before; i < messages.size(); i++)
			posted.push_back(messages[i].what);
		EXPECT_EQ(posted, test.posted);
		if (test.chosen >= 0 && posted.size() == 1) {
			int32 index = -1;
			messages.back().FindInt32("index", &index);
			EXPECT_EQ(index, test.chosen);
		}
	}
}


// A menu opened with a key always has an item to start from, so Enter chooses at once.
TEST(MenuOpenedWithAKey, StartsAtTheMarkedItemElseTheFirstEnabledOne)
{
	struct Case {
		const char* name;
		bool byKeyboard;
		int32 marked;
		bool aboutEnabled;
		int32 highlight;
	};
	const Case cases[] = {
		{"nothing marked: the first item", true, -1, true, 0},
		{"nothing marked, the first disabled: the first enabled one", true, -1, false, 3},
		{"the marked item", true, 3, true, 3},
		{"a disabled mark is passed over", true, 2, true, 0},
		{"opened by the pointer: nothing", false, 3, true, -1},
	};
	for (const Case& test : cases) {
		SCOPED_TRACE(test.name);
		MenuState menu = FileMenu();
		menu.byKeyboard = test.byKeyboard;
		menu.items[0].enabled = test.aboutEnabled;
		if (test.marked >= 0)
			menu.items[size_t(test.marked)].marked = true;
		EXPECT_EQ(LayOutMenu(1, menu, BPoint(0, 0), BRect(0, 0, 639, 479)).highlight,
			test.highlight);
	}
}


TEST_F(RoutingTest, SecondMenuReplacesTheFirst)
{
	fDesktop->OpenMenu(fBack, fMenu, BPoint(260, 160));
	uint64 first = fDesktop->MenuGeneration();
	OpenMenu second = OpenFileMenu();
	EXPECT_GT(second.generation, first);
	EXPECT_EQ(second.token, fFront);
	EXPECT_EQ(fBackClient.Codes(), (std::vector<uint32>{kMsgMenuClosed}));
	void* menu = nullptr;
	fBackClient.Messages()[0].FindPointer("menu", &menu);
	EXPECT_EQ(menu, fMenu.id);
}


TEST_F(RoutingTest, MenuWaitEndsWhenAMenuOpensAndTimesOutOtherwise)
{
	uint64 before = fDesktop->MenuGeneration();
	EXPECT_FALSE(fDesktop->WaitForMenu(before, 20000));
	std::thread opener([&] { fDesktop->OpenMenu(fFront, fMenu, BPoint(110, 110)); });
	EXPECT_TRUE(fDesktop->WaitForMenu(before, 10000000));
	opener.join();
	fDesktop->CancelWaits();
	EXPECT_FALSE(fDesktop->WaitForMenu(0, 10000000));
}


// A host that shows each window by itself says which window an event came through: that
// window gets it even where the server's stacking would pick another, and the host's news
// of moves, close requests and focus act on the window named.
TEST_F(RoutingTest, HostEventsActOnTheWindowTheyCameThrough)
{
	auto inject = [&](InputEvent::Kind kind, BPoint where, int32 window) {
		InputEvent event;
		event.kind = kind;
		event.where = where;
		event.buttons = kind == InputEvent::kMouseDown ? 1 : 0;
		event.window = window;
		fDesktop->Inject(event);
	};
	inject(InputEvent::kMouseDown, BPoint(260, 160), fBack);
	inject(InputEvent::kMouseUp, BPoint(260, 160), fBack);
	std::vector<BMessage> back = fBackClient.WaitFor(2);
	ASSERT_EQ(fBackClient.Codes(), (std::vector<uint32>{B_MOUSE_DOWN, B_MOUSE_UP}));
	EXPECT_EQ(Where(back[0]), BPoint(10, 10));

	inject(InputEvent::kWindowMoved, BPoint(300, 320), fFront);
	inject(InputEvent::kCloseRequested, BPoint(), fFront);
	std::vector<BMessage> front = fFrontClient.WaitFor(2);
	ASSERT_EQ(fFrontClient.Codes(), (std::vector<uint32>{kMsgWindowMoved, B_QUIT_REQUESTED}));
	EXPECT_EQ(Where(front[0]), BPoint(300, 320));

	OpenFileMenu();
	inject(InputEvent::kWindowDeactivated, BPoint(), fFront);
	fFrontClient.WaitFor(3);
	Drain();
	EXPECT_EQ(fFrontClient.Codes().back(), uint32(kMsgMenuClosed));
	EXPECT_FALSE(fDesktop->Menu().has_value()) << "losing the focus closes the window's menu";

	// An alert has no close box, and while it is up the program window gets nothing.
	RecordingClient alertClient;
	int32 alert = Show(alertClient, Window("", BRect(500, 400, 599, 459), "alert"));
	ASSERT_TRUE(fDesktop->WaitForAlert(1000000));
	inject(InputEvent::kCloseRequested, BPoint(), alert);
	inject(InputEvent::kMouseDown, BPoint(150, 150), fFront);
	inject(InputEvent::kMouseUp, BPoint(150, 150), fFront);
	Drain();
	EXPECT_TRUE(alertClient.Messages().empty());
	EXPECT_EQ(fFrontClient.Messages().size(), 3u);
}
