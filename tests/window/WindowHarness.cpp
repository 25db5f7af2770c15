/*
 * Runs a test body in a child process and gives it a live window to command and to look at.
 * Commands go through the window's own message queue, and a sync message posted behind them tells
 * the test when they have been handled. The queries lock the window, look a view up by name and
 * hand back copies, so a result stays usable after the lock is gone. A name that is not found
 * gives an empty or neutral value and fails no check by itself.
 */
#include "WindowHarness.h"

#include "support/Clock.h"
#include "window/BivisorWindow.h"

#include <Control.h>
#include <Handler.h>
#include <MenuBar.h>
#include <MenuField.h>
#include <MenuItem.h>
#include <Message.h>

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>

using BPrivate::ViewState;

namespace {

const uint32 kSyncCode = 'tSYN';

void
ReportFailuresAndExit()
{
	// There is a current test only while one is running, so this has to be called from within a
	// test's body. The result holds the checks that have failed so far in this process.
	const testing::TestResult* result
		= testing::UnitTest::GetInstance()->current_test_info()->result();
	for (int i = 0; i < result->total_part_count(); i++) {
		const testing::TestPartResult& part = result->GetTestPartResult(i);
		if (part.failed())
			fprintf(stderr, "%s:%d: %s\n", part.file_name(), part.line_number(), part.message());
	}
	fflush(stderr);
	// _Exit runs no destructors and no atexit handlers and need not flush streams, hence the flush
	// before it. Status 1 is what makes the parent's EXPECT_EXIT fail.
	std::_Exit(result->Failed() ? 1 : 0);
}

void
RunChild(const std::function<void()>& body)
{
	// Set before the body runs, so that a window the body opens has virtual time from its start.
	BPrivate::Clock::Default().SetVirtual(true);
	body();
	ReportFailuresAndExit();
}

std::vector<ItemSeen>
ItemsOf(BMenu* menu)
{
	std::vector<ItemSeen> items;
	// A null menu gives an empty list, which lets callers pass on a failed lookup unchecked.
	for (int32 i = 0; menu != NULL && i < menu->CountItems(); i++) {
		BMenuItem* item = menu->ItemAt(i);
		const BMessage* message = item->Message();
		items.push_back({item->Label(), item->IsMarked(), item->IsEnabled(),
			message != NULL ? message->what : 0, item->IsSeparator()});
	}
	return items;
}

const ViewState*
FindState(const std::vector<ViewState>& views, const std::string& name)
{
	// Depth first, a view before its children, and the first match wins. The pointer leads into
	// the caller's vector and is good only as long as that lives.
	for (const ViewState& view : views) {
		if (view.name == name)
			return &view;
		if (const ViewState* found = FindState(view.children, name))
			return found;
	}
	return nullptr;
}

// Locks a window for the length of a scope.
class Locked {
public:
	explicit Locked(BWindow* window) : fWindow(window) { fWindow->Lock(); }
	~Locked() { fWindow->Unlock(); }

private:
	BWindow* fWindow;
};

}	// namespace

// Answers the harness's sync messages; since a looper handles its messages in order, an
// answer means that everything posted before it has been handled.
class SyncHandler : public BHandler {
public:
	SyncHandler() : BHandler("test sync") {}

	void MessageReceived(BMessage* message) override
	{
		if (message->what != kSyncCode) {
			BHandler::MessageReceived(message);
			return;
		}
		std::lock_guard<std::mutex> guard(fLock);
		fAnswered++;
		fChanged.notify_all();
	}

	// Answers are counted over the handler's whole life, so one that arrives before the wait
	// begins still counts. After the constructor's two rounds the count is 2, and the next round
	// waits for 3. False means that 30 seconds went by.
	bool WaitFor(int32 count)
	{
		std::unique_lock<std::mutex> guard(fLock);
		return fChanged.wait_for(guard, std::chrono::seconds(30),
			[&] { return fAnswered >= count; });
	}

private:
	std::mutex fLock;
	std::condition_variable fChanged;
	int32 fAnswered = 0;
	int32 fAsked = 0;

	friend class OpenWindow;
};

void
InFreshProcess(const std::function<void()>& body)
{
	// The threadsafe style starts the test binary anew for the child instead of going on in a
	// forked copy, so the child has threads and kit state of its own.
	GTEST_FLAG_SET(death_test_style, "threadsafe");
	EXPECT_EXIT(RunChild(body), testing::ExitedWithCode(0), "");
}

OpenWindow::OpenWindow()
	:
	fWindow(new BivisorWindow(BRect(200, 200, 654, 340))),
	fSync(new SyncHandler)
{
	// Added before the window is shown, so that the handler is in place for the sync messages
	// Settle() sends.
	fWindow->AddHandler(fSync);
	fWindow->Show();
	Settle();
}

OpenWindow::~OpenWindow()
{
	// Quit() wants the window locked and destroys it, so no Unlock() follows. The handler is taken
	// out first and stays the harness's own to delete.
	fWindow->Lock();
	fWindow->RemoveHandler(fSync);
	fWindow->Quit();
	delete fSync;
}

void
OpenWindow::Post(uint32 code)
{
	fWindow->PostMessage(code);
	Settle();
}

// Two rounds: the first covers what was queued, the second what those handlers posted.
void
OpenWindow::Settle()
{
	// The calling thread must not hold the window's lock, or the window cannot get to its
	// messages. When the first round times out the second is not tried, so a stuck window costs 30
	// seconds and not 60.
	EXPECT_TRUE(Sync() && Sync()) << "the window did not handle its messages in time";
}

bool
OpenWindow::Sync()
{
	BMessage message(kSyncCode);
	fWindow->PostMessage(&message, fSync);
	return fSync->WaitFor(++fSync->fAsked);
}

std::vector<std::string>
OpenWindow::MenuBarTitles()
{
	std::vector<std::string> titles;
	for (const ItemSeen& item : MenuBarItems(nullptr))
		titles.push_back(item.label);
	return titles;
}

std::vector<ItemSeen>
OpenWindow::MenuBarItems(const char* title)
{
	// The lock is held until the returned list has been built, since the window's thread may
	// change its menus.
	Locked lock(fWindow);
	BMenuBar* bar = dynamic_cast<BMenuBar*>(fWindow->FindView("Main MenuBar"));
	if (bar == NULL)
		return {};
	if (title == nullptr)
		return ItemsOf(bar);
	BMenuItem* item = bar->FindItem(title);
	// A title that is not in the bar gives an empty list, as an empty menu does.
	return ItemsOf(item != NULL ? item->Submenu() : NULL);
}

bool
OpenWindow::MenuBarMenuEnabled(const char* title)
{
	Locked lock(fWindow);
	BMenuBar* bar = dynamic_cast<BMenuBar*>(fWindow->FindView("Main MenuBar"));
	BMenuItem* item = bar != NULL ? bar->FindItem(title) : NULL;
	return item != NULL && item->Submenu()->IsEnabled();
}

std::vector<ItemSeen>
OpenWindow::FieldItems(const char* field)
{
	Locked lock(fWindow);
	BMenuField* view = dynamic_cast<BMenuField*>(fWindow->FindView(field));
	return ItemsOf(view != NULL ? view->Menu() : NULL);
}

std::string
OpenWindow::FieldShown(const char* field)
{
	Locked lock(fWindow);
	BMenuField* view = dynamic_cast<BMenuField*>(fWindow->FindView(field));
	return view != NULL ? view->Shown() : "";
}

std::vector<std::string>
OpenWindow::ChildNames(const char* parent)
{
	Locked lock(fWindow);
	std::vector<std::string> names;
	if (parent == nullptr) {
		for (int32 i = 0; i < fWindow->CountChildren(); i++)
			names.push_back(fWindow->ChildAt(i)->Name());
		return names;
	}
	BView* view = fWindow->FindView(parent);
	for (int32 i = 0; view != NULL && i < view->CountChildren(); i++)
		names.push_back(view->ChildAt(i)->Name());
	return names;
}

BRect
OpenWindow::ViewFrame(const char* name)
{
	Locked lock(fWindow);
	BView* view = fWindow->FindView(name);
	return view != NULL ? view->Frame() : BRect();
}

uint32
OpenWindow::ResizingMode(const char* name)
{
	Locked lock(fWindow);
	BView* view = fWindow->FindView(name);
	// 0 also stands for a view that is not there; HasView() tells the two apart.
	return view != NULL ? view->ResizingMode() : 0;
}

uint32
OpenWindow::ViewFlags(const char* name)
{
	Locked lock(fWindow);
	BView* view = fWindow->FindView(name);
	return view != NULL ? view->Flags() : 0;
}

bool
OpenWindow::HasView(const char* name)
{
	Locked lock(fWindow);
	return fWindow->FindView(name) != NULL;
}

int32
OpenWindow::RadioValue(const char* name)
{
	Locked lock(fWindow);
	BControl* control = dynamic_cast<BControl*>(fWindow->FindView(name));
	// -1 keeps a missing control apart from one that is off (0) or on (1).
	return control != NULL ? control->Value() : -1;
}

bool
OpenWindow::RadioEnabled(const char* name)
{
	Locked lock(fWindow);
	BControl* control = dynamic_cast<BControl*>(fWindow->FindView(name));
	return control != NULL && control->IsEnabled();
}

BRect
OpenWindow::Frame()
{
	Locked lock(fWindow);
	return fWindow->Frame();
}

std::string
OpenWindow::Picture(const char* box)
{
	// Locking and unlocking publishes the window's state as it is now.
	fWindow->Lock();
	fWindow->Unlock();
	// Held in a local because the view found below points into it.
	const BPrivate::WindowState state = TheDisplay().LastState();
	const ViewState* view = FindState(state.views, box);
	return view != nullptr && view->hasBitmap ? view->bitmap : "";
}

display_mode
OpenWindow::AppliedPending()
{
	const size_t before = TheDisplay().SetModes().size();
	// The answer has to be ready before the post, since Post() returns only when the command has
	// been handled.
	TheDisplay().PressInAlerts({"Yes"});
	Post('USE');
	const std::vector<SetModeCall> calls = TheDisplay().SetModes();
	// Exactly one call must have been added: with 2 before there must be 3 now, and the last is
	// the one returned.
	EXPECT_EQ(calls.size(), before + 1);
	return calls.empty() ? display_mode() : calls.back().mode;
}
