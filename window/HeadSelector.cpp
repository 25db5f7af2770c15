#include "window/BivisorWindow.h"

#include "modes/ModeFlags.h"
#include "modes/OpeningSteps.h"
#include "window/BivisorCommands.h"

#include <Box.h>
#include <OS.h>
#include <RadioButton.h>

namespace {

// The radio buttons and the head-mode codes, indexed by the head-mode field shifted right by 6.
const uint32 kHeadModeCodes[] = {MSG_SINGLE_HEAD, MSG_CLONE_HEAD, MSG_DUAL_HEAD,
	MSG_SWITCH_HEAD};

// The picture panel widens by the width of one picture box, one pixel a step.
const int32 kPanelSteps = 138;
const bigtime_t kStepDelay = 1000;

int32
HeadIndex(uint32 headMode)
{
	return int32((headMode & HEADMODE_MASK) >> 6);
}

void
Reattach(BWindow* window, BView* view)
{
	view->RemoveSelf();
	window->AddChild(view);
}

// Every picture is the box's background, anchored at its top-left and tiled both ways.
void
SetPicture(BView* view, const BBitmap* bitmap)
{
	view->SetViewBitmap(bitmap, B_FOLLOW_LEFT | B_FOLLOW_TOP, B_TILE_BITMAP);
}

}	// namespace

// "Single Head" is never disabled: it can always be chosen.
void
BivisorWindow::CreateRadio()
{
	const bool secondHead = (pendingMode.flags & SECOND_HEAD_AVAILABLE) != 0;
	for (int32 i = 1; i < 4; i++)
		headRadio[i]->SetEnabled(secondHead);
	const int32 shown = HeadIndex(SelectorHeadMode(pendingMode.flags));
	headRadio[shown]->SetValue(B_CONTROL_ON);
	if (openingSteps.PostsHeadMode(pendingMode.flags))
		PostMessage(kHeadModeCodes[shown]);
}

void
BivisorWindow::HeadModeChosen(uint32 headMode)
{
	pendingMode.flags = (pendingMode.flags & ~uint32(HEADMODE_MASK)) | headMode;

	if (headMode == HEADMODE_SINGLE) {
		if (expanded)
			Narrow();
	} else if (expanded) {
		Reattach(this, leftView);
		SetPicture(leftView, LeftPicture(headMode));
		Reattach(this, rightView);
		SetPicture(rightView, RightPicture(headMode));
	} else
		Widen(headMode);

	UpdateTVheadMenu();
}

// Clone shows the same picture twice; switch shows the dual pictures exchanged.
BBitmap*
BivisorWindow::RightPicture(uint32 headMode) const
{
	return headMode == HEADMODE_SWITCH ? empireBitmap : rebelBitmap;
}

BBitmap*
BivisorWindow::LeftPicture(uint32 headMode) const
{
	return headMode == HEADMODE_DUAL ? empireBitmap : rebelBitmap;
}

// The second box is attached first, so that it comes into view as the window grows.
void
BivisorWindow::Widen(uint32 headMode)
{
	Reattach(this, rightView);
	AddChild(leftView);
	SetPicture(rightView, RightPicture(headMode));
	SetPicture(leftView, LeftPicture(headMode));
	snooze(kStepDelay);
	for (int32 i = 0; i < kPanelSteps; i++) {
		ResizeBy(1, 0);
		snooze(kStepDelay);
	}
	expanded = true;
}

// The second box is detached only once the window has shrunk over it.
void
BivisorWindow::Narrow()
{
	Reattach(this, rightView);
	SetPicture(rightView, combinedBitmap);
	snooze(kStepDelay);
	for (int32 i = 0; i < kPanelSteps; i++) {
		ResizeBy(-1, 0);
		snooze(kStepDelay);
	}
	leftView->RemoveSelf();
	expanded = false;
}
