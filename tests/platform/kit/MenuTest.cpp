/*
 * Drives menus from both sides: the test changes them with the window locked, or posts choices and
 * clicks through the fake server as a user would cause them. The window logs each message code it
 * receives, and Settle() waits for the queue before the codes or opened menus are read. Published
 * states are read after an unlock, which sends the changes out. The last test needs no window and
 * checks label lookup on a plain menu.
 */
#include "FakePlatform.h"
#include "MessageLog.h"

#include "render/Look.h"

#include <Application.h>
#include <MenuBar.h>
#include <MenuField.h>
#include <MenuItem.h>
#include <PopUpMenu.h>
#include <Window.h>

#include <gtest/gtest.h>

namespace {

using BPrivate::FakePlatform;
using BPrivate::InstallFakePlatform;

class MenuWindow : public BWindow {
public:
	explicit MenuWindow(MessageLog* log)
		:
		BWindow(BRect(200, 200, 654, 340), "menus", B_TITLED_WINDOW, 0),
		fLog(log)
	{
	}

	void MessageReceived(BMessage* message) override { fLog->Add(message->what); }

private:
	MessageLog* fLog;
};


BPopUpMenu*
ThreeItems(const char* name)
{
	BPopUpMenu* menu = new BPopUpMenu(name);
	for (uint32 code : {'ONE ', 'TWO ', 'THRE'}) {
		// Splits the code into its four characters, highest byte first, so 'TWO ' gets the label
		// "TWO " with its trailing space and each label matches its message code.
		char label[5] = {char(code >> 24), char(code >> 16), char(code >> 8), char(code), 0};
		menu->AddItem(new BMenuItem(label, new BMessage(code)));
	}
	return menu;
}


// A bar with File and TV head menus, and a field in a shown window.
class MenuTest : public testing::Test {
protected:
	void SetUp() override
	{
		fWindow = new MenuWindow(&fLog);
		fBar = new BMenuBar(BRect(0, 0, 0, 0), "Main MenuBar");
		fFile = new BMenu("File");
		fFile->AddItem(new BMenuItem("About", new BMessage('ABOU')));
		fFile->AddSeparatorItem();
		fFile->AddItem(new BMenuItem("Close", new BMessage('CLOS')));
		fHead = new BMenu("TV head");
		// With radio mode on, marking one item of this menu unmarks the others.
		fHead->SetRadioMode(true);
		fBar->AddItem(fFile);
		fBar->AddItem(fHead);
		fWindow->AddChild(fBar);
		fMenu = ThreeItems("Resolution");
		fField = new BMenuField(BRect(10, 30, 200, 30), "Resolution", "Resolution:", fMenu);
		fWindow->AddChild(fField);
		fWindow->Show();
		fToken = fPlatform.fServer.NewestOfKind("window");
	}

	void TearDown() override
	{
		// Quit() needs the lock. The window goes here, before the log and the application are
		// destroyed with the fixture.
		fWindow->Lock();
		fWindow->Quit();
	}

	// Waits until the window has handled what is queued now and what that posted.
	std::vector<uint32> Settle()
	{
		// The first mark queues behind the input already posted. Handling that input may post item
		// messages behind the first mark, so a second one, sent after the first has arrived, comes
		// after those too.
		for (size_t round = 1; round <= 2; round++) {
			fWindow->PostMessage('MARK');
			EXPECT_TRUE(fLog.WaitFor('MARK', round));
		}
		std::vector<uint32> codes = fLog.Codes();
		// The marks are only for waiting and are taken out, so tests compare just the messages the
		// menus sent.
		codes.erase(std::remove(codes.begin(), codes.end(), uint32('MARK')), codes.end());
		return codes;
	}

	// Reads the live items, so callers hold the window's lock.
	std::vector<bool> Marks()
	{
		std::vector<bool> marks;
		for (int32 index = 0; index < fMenu->CountItems(); index++)
			marks.push_back(fMenu->ItemAt(index)->IsMarked());
		return marks;
	}

	// Installed before the application is constructed, which picks up its platform then.
	FakePlatform& fPlatform = InstallFakePlatform();
	BApplication fApplication{"application/x-vnd.Test-Kit"};
	MessageLog fLog;
	MenuWindow* fWindow;
	BMenuBar* fBar;
	BMenu* fFile;
	BMenu* fHead;
	BPopUpMenu* fMenu;
	BMenuField* fField;
	int32 fToken;
};


TEST_F(MenuTest, MarkingInRadioModeUnmarksTheOthersAndTheFieldShowsTheMark)
{
	fWindow->Lock();
	EXPECT_STREQ(fField->Shown(), "Resolution");
	fMenu->ItemAt(0)->SetMarked(true);
	fMenu->ItemAt(2)->SetMarked(true);
	EXPECT_EQ(Marks(), (std::vector<bool>{false, false, true}));
	EXPECT_STREQ(fField->Shown(), "THRE");
	// The last argument deletes the items. With no mark left the field falls back to the menu's
	// name.
	fMenu->RemoveItems(0, fMenu->CountItems(), true);
	EXPECT_STREQ(fField->Shown(), "Resolution");
	fWindow->Unlock();
}


TEST_F(MenuTest, ChoosingAnItemMarksItAndSendsItsMessage)
{
	fPlatform.fServer.ChooseMenu(fToken, fMenu, 1);
	// The separator counts as item 1, so Close is item 2.
	fPlatform.fServer.ChooseMenu(fToken, fFile, 2);
	EXPECT_EQ(Settle(), (std::vector<uint32>{'TWO ', 'CLOS'}));
	fWindow->Lock();
	EXPECT_EQ(Marks(), (std::vector<bool>{false, true, false}));
	// The File menu is not in radio mode, so choosing from it sends the message without leaving a
	// mark.
	EXPECT_FALSE(fFile->ItemAt(2)->IsMarked());
	fWindow->Unlock();
}


TEST_F(MenuTest, ChoicesThatCannotBeMadeAreIgnored)
{
	fWindow->Lock();
	fMenu->ItemAt(0)->SetEnabled(false);
	BPopUpMenu* stranger = ThreeItems("stranger");
	fWindow->Unlock();

	fPlatform.fServer.ChooseMenu(fToken, fMenu, 0);		// a disabled item
	fPlatform.fServer.ChooseMenu(fToken, fFile, 1);		// a separator
	fPlatform.fServer.ChooseMenu(fToken, fMenu, 7);		// no such index
	fPlatform.fServer.ChooseMenu(fToken, stranger, 0);	// not this window's menu
	// No menu lives at this address. The window has to compare the pointer with its own menus
	// before using it.
	fPlatform.fServer.ChooseMenu(fToken, reinterpret_cast<void*>(0x10), 0);
	EXPECT_TRUE(Settle().empty());
	// Deleted only after the queue has drained, since a posted choice still carries its address.
	delete stranger;
}


TEST_F(MenuTest, BarFindsItsMenusByLabelAndKeepsARemovedMenuForReuse)
{
	fWindow->Lock();
	BMenuItem* head = fBar->FindItem("TV head");
	ASSERT_NE(head, nullptr);
	EXPECT_EQ(head->Submenu(), fHead);
	// Removing the submenu by pointer does not delete it: the same menu goes back in below, now
	// behind Output.
	EXPECT_TRUE(fBar->RemoveItem(fHead));
	EXPECT_EQ(fBar->FindItem("TV head"), nullptr);
	BMenu* output = new BMenu("Output");
	fBar->AddItem(output);
	EXPECT_TRUE(fBar->AddItem(fHead));
	EXPECT_EQ(fBar->CountItems(), 3);
	EXPECT_EQ(fBar->SubmenuAt(2), fHead);
	// The bar's search goes down into its menus, not just over their titles.
	EXPECT_EQ(fBar->FindItem("Close"), fFile->ItemAt(2));
	fWindow->Unlock();

	BPrivate::WindowState state = fPlatform.fServer.StateOf(fToken);
	ASSERT_EQ(state.menus.size(), 3u);
	EXPECT_EQ(state.menus[2].label, "TV head");
	EXPECT_EQ(state.menus[0].items[1].separator, true);
	EXPECT_EQ(state.menus[0].items[2].code, uint32('CLOS'));
}


TEST_F(MenuTest, ClicksOpenMenusUnderTheBarTitleAndUnderTheFieldBox)
{
	BPrivate::WindowState state = fPlatform.fServer.StateOf(fToken);
	const BPrivate::ViewState* bar = BPrivate::FindViewState(state.views, "Main MenuBar");
	ASSERT_NE(bar, nullptr);
	BRect title = bar->menu.items[1].screenFrame;
	// The title's frame is in screen coordinates and clicks are in window coordinates, so the
	// window's left edge, 200, is taken off; the 2 puts the click inside the title.
	fPlatform.fServer.Click(fToken, BPoint(title.left + 2 - 200, 5));
	// The field starts at 10 and its divider is at 95, so its box lies right of 105: 150 is on the
	// box and 20 on the label.
	fPlatform.fServer.Click(fToken, BPoint(150, 35));
	fPlatform.fServer.Click(fToken, BPoint(20, 35));		// on the label: nothing opens
	Settle();
	fWindow->Lock();
	// The same click on the disabled field must open nothing, which leaves two menus in all.
	fField->SetEnabled(false);
	fWindow->Unlock();
	fPlatform.fServer.Click(fToken, BPoint(150, 35));
	Settle();

	std::vector<BPrivate::OpenedMenu> opened = fPlatform.fServer.OpenedMenus(fToken);
	ASSERT_EQ(opened.size(), 2u);
	EXPECT_EQ(opened[0].menu.id, fHead);
	EXPECT_EQ(opened[0].where, BPoint(title.left, 220));
	EXPECT_EQ(opened[1].menu.id, fMenu);
	EXPECT_EQ(opened[1].menu.items.size(), 3u);
	// The field's menu opens under the left end of the box the look draws right of the divider.
	BRect box = BPrivate::MenuFieldBoxFrame(fField->Bounds(), 95, fField->Shown());
	// The field is 20 pixels high from row 30 of a window at 200, so the menu opens at 250,
	// directly below it.
	EXPECT_EQ(opened[1].where, BPoint(200 + 10 + box.left, 200 + 30 + 20));
}


TEST_F(MenuTest, FieldTakesAFixedHeightAndADividerAtHalfItsWidth)
{
	fWindow->Lock();
	// The height passed in is ignored: rows 30 to 49 make 20 pixels. The divider starts at half of
	// the width 190, which is 95.
	EXPECT_EQ(fField->Frame(), BRect(10, 30, 200, 49));
	EXPECT_EQ(fField->Divider(), 95);
	fField->SetDivider(fField->Divider() - 15);
	fMenu->ItemAt(1)->SetMarked(true);
	fWindow->Unlock();

	BPrivate::WindowState state = fPlatform.fServer.StateOf(fToken);
	const BPrivate::ViewState* field = BPrivate::FindViewState(state.views, "Resolution");
	ASSERT_NE(field, nullptr);
	EXPECT_TRUE(field->isMenuField);
	EXPECT_EQ(field->label, "Resolution:");
	EXPECT_EQ(field->shown, "TWO ");
	EXPECT_EQ(field->divider, 80);
	BRect box = BPrivate::MenuFieldBoxFrame(BRect(0, 0, 190, 19), 80, "TWO ");
	// The published box is in screen coordinates: the window's 200 plus the field's 10 across and
	// 30 down.
	EXPECT_EQ(field->menuScreenFrame, box.OffsetByCopy(210, 230));
	EXPECT_EQ(box.left, 83);
	EXPECT_TRUE(field->menu.items[1].marked);
}

}	// namespace


// The label index must follow every change, and keep the platform's order: the first item in
// depth-first order, a submenu's item before a later own item of the same label.
TEST(MenuLookup, FindsByLabelThroughEveryChangeInDepthFirstOrder)
{
	BMenu menu("menu");
	BMenuItem* first = new BMenuItem("same", NULL);
	BMenuItem* second = new BMenuItem("same", NULL);
	menu.AddItem(first);
	menu.AddItem(second);
	EXPECT_EQ(menu.FindItem("same"), first);
	menu.RemoveItem(first);
	EXPECT_EQ(menu.FindItem("same"), second);
	// Back at index 0 it comes before the second item again, so position decides and not the order
	// of adding.
	menu.AddItem(first, 0);
	EXPECT_EQ(menu.FindItem("same"), first);
	first->SetLabel("renamed");
	EXPECT_EQ(menu.FindItem("same"), second);
	EXPECT_EQ(menu.FindItem("renamed"), first);

	BMenu* submenu = new BMenu("sub");
	BMenuItem* inner = new BMenuItem("same", NULL);
	submenu->AddItem(inner);
	// The item takes its label from the submenu. Placed first, its inner item comes before both of
	// the menu's own in depth-first order.
	menu.AddItem(new BMenuItem(submenu), 0);
	EXPECT_EQ(menu.FindItem("same"), inner);
	EXPECT_EQ(menu.FindItem("sub"), menu.ItemAt(0));
	inner->SetLabel("inner");
	EXPECT_EQ(menu.FindItem("same"), second);
	EXPECT_EQ(menu.FindItem("inner"), inner);
	// Only the submenu and its items go. The item that held it stays in the menu and is still
	// found by its label.
	delete submenu;
	EXPECT_EQ(menu.FindItem("inner"), nullptr);
	EXPECT_EQ(menu.FindItem("sub"), menu.ItemAt(0));

	menu.RemoveItems(0, menu.CountItems(), true);
	EXPECT_EQ(menu.FindItem("same"), nullptr);
	EXPECT_EQ(menu.FindItem("renamed"), nullptr);
	// Enough items to show that lookup still leads to the right one in a long menu after it has
	// been emptied and refilled.
	for (int i = 0; i < 1000; i++)
		menu.AddItem(new BMenuItem(std::to_string(i).c_str(), NULL));
	EXPECT_EQ(menu.FindItem("999"), menu.ItemAt(999));
	EXPECT_EQ(menu.FindItem(""), nullptr);
	EXPECT_EQ(menu.FindItem((const char*)NULL), nullptr);
}
