#include "FakePlatform.h"
#include "MessageLog.h"

#include <AppDefs.h>
#include <Application.h>
#include <Box.h>
#include <Button.h>
#include <RadioButton.h>
#include <Window.h>

#include <gtest/gtest.h>

namespace {

using BPrivate::FakePlatform;
using BPrivate::InstallFakePlatform;

class LoggingWindow : public BWindow {
public:
	explicit LoggingWindow(MessageLog* log)
		:
		BWindow(BRect(50, 50, 449, 249), "controls", B_TITLED_WINDOW, 0),
		fLog(log)
	{
	}

	void MessageReceived(BMessage* message) override { fLog->Add(message->what); }

private:
	MessageLog* fLog;
};


// Two radio groups (one per box), two buttons and a disabled button, in a shown window.
class ControlTest : public testing::Test {
protected:
	void SetUp() override
	{
		fWindow = new LoggingWindow(&fLog);
		BBox* first = new BBox(BRect(0, 0, 199, 99), "first");
		BBox* second = new BBox(BRect(200, 0, 399, 99), "second");
		fWindow->AddChild(first);
		fWindow->AddChild(second);
		const uint32 codes[] = {'RAD0', 'RAD1', 'RAD2'};
		for (int32 index = 0; index < 3; index++) {
			fRadios[index] = new BRadioButton(BRect(10, 10 + 20 * index, 150, 25 + 20 * index),
				"radio", "radio", new BMessage(codes[index]));
			first->AddChild(fRadios[index]);
		}
		fOtherGroup = new BRadioButton(BRect(10, 10, 150, 25), "other", "other",
			new BMessage('OTHR'));
		second->AddChild(fOtherGroup);
		fOk = new BButton(BRect(10, 120, 80, 140), "ok", "OK", new BMessage('OK  '));
		fOff = new BButton(BRect(90, 120, 160, 140), "off", "Off", new BMessage('OFF '));
		fCancel = new BButton(BRect(170, 120, 240, 140), "cancel", "Cancel",
			new BMessage('CANC'));
		fOff->SetEnabled(false);
		for (BButton* button : {fOk, fOff, fCancel})
			fWindow->AddChild(button);
		fWindow->Show();
		fToken = fPlatform.fServer.NewestOfKind("window");
	}

	void TearDown() override
	{
		fWindow->Lock();
		fWindow->Quit();
	}

	// Waits until the window has handled everything queued now and the messages that its
	// handling posted: a marker goes behind the input, a second one behind what it posted.
	std::vector<uint32> Settle()
	{
		for (size_t round = 1; round <= 2; round++) {
			fWindow->PostMessage('MARK');
			EXPECT_TRUE(fLog.WaitFor('MARK', round));
		}
		std::vector<uint32> codes = fLog.Codes();
		codes.erase(std::remove(codes.begin(), codes.end(), uint32('MARK')), codes.end());
		return codes;
	}

	std::vector<int32> Values()
	{
		fWindow->Lock();
		std::vector<int32> values;
		for (BRadioButton* radio : fRadios)
			values.push_back(radio->Value());
		values.push_back(fOtherGroup->Value());
		fWindow->Unlock();
		return values;
	}

	FakePlatform& fPlatform = InstallFakePlatform();
	BApplication fApplication{"application/x-vnd.Test-Kit"};
	MessageLog fLog;
	LoggingWindow* fWindow;
	int32 fToken;
	BRadioButton* fRadios[3];
	BRadioButton* fOtherGroup;
	BButton* fOk;
	BButton* fOff;
	BButton* fCancel;
};


TEST_F(ControlTest, TurningARadioButtonOnTurnsItsSiblingsOffWithoutMessages)
{
	fWindow->Lock();
	fOtherGroup->SetValue(B_CONTROL_ON);
	fRadios[0]->SetValue(B_CONTROL_ON);
	fRadios[2]->SetValue(B_CONTROL_ON);
	fWindow->Unlock();

	EXPECT_EQ(Values(), (std::vector<int32>{0, 0, 1, 1}));
	EXPECT_TRUE(Settle().empty());
}


TEST_F(ControlTest, ClickedRadioButtonTurnsOnAndSendsItsMessageEvenWhenAlreadyOn)
{
	fPlatform.fServer.Click(fToken, BPoint(20, 37));
	fPlatform.fServer.Click(fToken, BPoint(20, 37));
	EXPECT_EQ(Settle(), (std::vector<uint32>{'RAD1', 'RAD1'}));
	EXPECT_EQ(Values(), (std::vector<int32>{0, 1, 0, 0}));
}


TEST_F(ControlTest, ButtonIsInvokedByAPressAndReleaseInsideAndIgnoresClicksWhenDisabled)
{
	fPlatform.fServer.Click(fToken, BPoint(20, 130));
	fPlatform.fServer.Click(fToken, BPoint(100, 130));

	BMessage* down = new BMessage(B_MOUSE_DOWN);
	down->AddPoint("where", BPoint(180, 130));
	BMessage* up = new BMessage(B_MOUSE_UP);
	up->AddPoint("where", BPoint(300, 130));
	fPlatform.fServer.Post(fToken, down);
	fPlatform.fServer.Post(fToken, up);

	EXPECT_EQ(Settle(), std::vector<uint32>{'OK  '});
}


// Each radio group is one stop, entered at the radio button that is on (the first when none
// is), and the arrows move within it; the disabled button is passed over.
TEST_F(ControlTest, TabMovesTheFocusOverGroupsAndControlsAndSpaceInvokesIt)
{
	const char tab[] = {B_TAB, 0};
	const char space[] = {B_SPACE, 0};
	const char right[] = {B_RIGHT_ARROW, 0};
	for (const char* key : {tab, right, tab, tab, space, tab, tab})
		fPlatform.fServer.Key(fToken, key);
	fPlatform.fServer.Key(fToken, tab, B_SHIFT_KEY);
	fPlatform.fServer.Key(fToken, space);
	fPlatform.fServer.Key(fToken, tab);

	// The first group, Right to its second radio, the other group, OK, Cancel, round to the
	// first group at the radio now on, back to Cancel, and forward again.
	EXPECT_EQ(Settle(), (std::vector<uint32>{'RAD1', 'OK  ', 'CANC'}));
	fWindow->Lock();
	EXPECT_TRUE(fRadios[1]->IsFocus());
	fWindow->Unlock();
}


TEST_F(ControlTest, EnterPressesTheDefaultButtonWhereverTheFocusIs)
{
	const char enter[] = {B_ENTER, 0};
	fWindow->Lock();
	fCancel->MakeDefault(true);
	fOk->MakeDefault(true);
	fRadios[0]->MakeFocus(true);
	EXPECT_FALSE(fCancel->IsDefault());
	fWindow->Unlock();
	fPlatform.fServer.Key(fToken, enter);

	EXPECT_EQ(Settle(), std::vector<uint32>{'OK  '});
}

}	// namespace
