// The alert's layout: 310 pixels wide, the look's icon strip at the left, the text wrapped in
// the look's text column beside it, and the buttons in a row at the bottom right, the last one
// (the default, with its ring) rightmost. The text is wrapped by the same rule that draws it,
// so the alert is exactly as high as its text needs. The alert is centred on the head it is
// given (Alert.cpp chooses the one that holds its window).
#include "AlertData.h"

#include "ViewData.h"
#include "render/Look.h"
#include "render/TextMetrics.h"
#include "render/TextWrap.h"

#include <Button.h>
#include <Message.h>

#include <algorithm>
#include <cmath>

namespace BPrivate {

namespace {

const float kWidth = 310;
const float kMargin = 10;
const float kButtonGap = 10;
const float kOffsetGap = 20;			// extra gap after the first button, offset spacing
const float kLabelPadding = 24;			// a button as wide as its label, B_WIDTH_FROM_LABEL


// The text column of an alert whose content starts at 0, 0; only its left, top and right
// edges depend on nothing but the width.
BRect
TextColumn()
{
	return AlertTextFrame(BRect(0, 0, kWidth - 1, kWidth - 1));
}


float
TextHeight(const std::string& text)
{
	return WrappedTextHeight(text.c_str(), TextColumn().Width() + 1, kPlainFont);
}


// The top of the buttons' faces: below the text and the icon, far enough for the default
// button's ring to keep the margin too.
float
ButtonsTop(const std::string& text)
{
	BRect column = TextColumn();
	float textBottom = column.top + TextHeight(text);
	float iconBottom = column.top + kAlertIconSize;
	return std::max(textBottom, iconBottom) + kMargin + kDefaultButtonRing;
}


float
AlertHeight(const std::string& text)
{
	return ButtonsTop(text) + ButtonPreferredHeight() + kDefaultButtonRing + kMargin;
}


std::vector<float>
ButtonWidths(const std::vector<std::string>& labels, button_width mode)
{
	std::vector<float> widths;
	for (const std::string& label : labels) {
		widths.push_back(mode == B_WIDTH_FROM_LABEL
			? std::ceil(PlainStringWidth(label.c_str())) + kLabelPadding
			: ButtonPreferredWidth(label.c_str()));
	}
	if (mode == B_WIDTH_FROM_WIDEST && !widths.empty())
		std::fill(widths.begin(), widths.end(), *std::max_element(widths.begin(), widths.end()));
	return widths;
}

}	// namespace


BRect
AlertData::Frame(const char* text, BRect head)
{
	float height = AlertHeight(text != NULL ? text : "");
	float left = std::floor(head.left + (head.Width() + 1 - kWidth) / 2);
	float top = std::floor(head.top + (head.Height() + 1 - height) / 2);
	return BRect(left, top, left + kWidth - 1, top + height - 1);
}


// The faces are laid out right to left from the default's, which sits its ring's width inside
// the margin; making it the default then grows its frame out to the margin.
void
AlertData::Build(BAlert* alert, button_width width, button_spacing spacing)
{
	float top = ButtonsTop(fText);
	fTextFrame = TextColumn();
	fTextFrame.bottom = top - kDefaultButtonRing - kMargin - 1;
	BView* background = new AlertView(alert->Bounds(), this);
	alert->AddChild(background);

	std::vector<float> widths = ButtonWidths(fLabels, width);
	float bottom = top + ButtonPreferredHeight() - 1;
	float right = kWidth - kMargin - kDefaultButtonRing;
	std::vector<BButton*> buttons(fLabels.size());
	for (size_t index = fLabels.size(); index-- > 0;) {
		BMessage* message = new BMessage(kMsgAlertButton);
		message->AddInt32("index", int32(index));
		BRect frame(right - widths[index], top, right - 1, bottom);
		buttons[index] = new BButton(frame, fLabels[index].c_str(), fLabels[index].c_str(),
			message, B_FOLLOW_RIGHT | B_FOLLOW_BOTTOM);
		right = frame.left - kButtonGap;
		if (index + 1 == fLabels.size())
			right -= kDefaultButtonRing;
		if (index == 1 && spacing == B_OFFSET_SPACING)
			right -= kOffsetGap;
	}
	for (BButton* button : buttons)
		background->AddChild(button);
	fButtons = buttons;
	fShortcuts.assign(buttons.size(), 0);
	if (!buttons.empty())
		buttons.back()->MakeDefault(true);
}


AlertView::AlertView(BRect frame, const AlertData* alert)
	:
	BView(frame, "alert view", B_FOLLOW_ALL, B_WILL_DRAW),
	fAlert(alert)
{
	SetViewColor(kPanelColor);
}


void
AlertView::Draw(BRect)
{
	Painter* painter = ViewData::PainterOf(this);
	if (painter == nullptr)
		return;
	DrawAlertBackground(*painter, Bounds(), fAlert->fType);
	DrawAlertText(*painter, fAlert->fTextFrame, fAlert->fText.c_str());
}

}	// namespace BPrivate
