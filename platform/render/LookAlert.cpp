// Alerts: the panel with its strip, the icons of the alert types, and the wrapped text.
#include "Look.h"

#include "LookColors.h"
#include "LookPrivate.h"
#include "TextWrap.h"

#include <cmath>

namespace BPrivate {

namespace {

const float kIconLeft = 14;		// the icon straddles the strip's right edge
const float kIconTop = 8;
// Comes to 14 + 32 + 10 = 56, which leaves ten pixels between the icon and the text.
const float kTextLeft = kIconLeft + kAlertIconSize + 10;
const float kTextMargin = 10;
const rgb_color kIconOutline = {60, 60, 60, 255};
const rgb_color kInfoBlueLight = {110, 160, 240, 255};


void
DrawExclamation(Painter& painter, BRect icon, rgb_color color, float top, float bottom)
{
	float middle = icon.left + std::floor(icon.Width() / 2);
	painter.SetHighColor(color);
	painter.FillRoundRect(BRect(middle - 1, top, middle + 2, bottom), 1.5);
	painter.FillEllipse(BRect(middle - 1, bottom + 3, middle + 2, bottom + 6));
}


void
DrawInfoIcon(Painter& painter, BRect icon)
{
	painter.SetHighColor(kIconOutline);
	painter.FillEllipse(icon);
	painter.SetHighColor(kInfoBlue);
	painter.FillEllipse(icon.InsetByCopy(1, 1));
	painter.SetHighColor(kInfoBlueLight);
	painter.FillEllipse(BRect(icon.left + 6, icon.top + 3, icon.right - 8, icon.top + 14));
	painter.SetHighColor(kInfoBlue);
	painter.FillEllipse(BRect(icon.left + 4, icon.top + 7, icon.right - 4, icon.bottom - 2));

	float middle = icon.left + std::floor(icon.Width() / 2);
	painter.SetHighColor(kWhiteColor);
	painter.FillEllipse(BRect(middle - 2, icon.top + 6, middle + 3, icon.top + 11));
	painter.FillRoundRect(BRect(middle - 2, icon.top + 13, middle + 3, icon.bottom - 6), 1.5);
	painter.FillRect(BRect(middle - 4, icon.top + 13, middle + 1, icon.top + 14));
	painter.FillRect(BRect(middle - 4, icon.bottom - 7, middle + 5, icon.bottom - 6));
}


void
DrawWarningIcon(Painter& painter, BRect icon)
{
	BPoint apex(icon.left + std::floor(icon.Width() / 2), icon.top + 1);
	BPoint left(icon.left, icon.bottom - 2);
	BPoint right(icon.right, icon.bottom - 2);
	painter.SetHighColor(kIconOutline);
	painter.FillTriangle(apex - BPoint(0, 2), left - BPoint(1, -1), right + BPoint(1, 1));
	painter.SetHighColor(kWarningYellow);
	painter.FillTriangle(apex, left + BPoint(2, -1), right - BPoint(2, 1));
	DrawExclamation(painter, icon, kBlackColor, icon.top + 10, icon.bottom - 11);
}


void
DrawStopIcon(Painter& painter, BRect icon)
{
	painter.SetHighColor(kIconOutline);
	painter.FillEllipse(icon);
	painter.SetHighColor(kStopRed);
	painter.FillEllipse(icon.InsetByCopy(1, 1));
	DrawExclamation(painter, icon, kWhiteColor, icon.top + 6, icon.bottom - 12);
}

}	// namespace


void
DrawAlertBackground(Painter& painter, BRect bounds, alert_type type)
{
	if (!bounds.IsValid())
		return;
	DrawPanel(painter, bounds);
	painter.SetHighColor(kAlertStrip);
	painter.FillRect(BRect(bounds.left, bounds.top, bounds.left + kAlertStripWidth - 1,
		bounds.bottom));

	BRect icon(bounds.left + kIconLeft, bounds.top + kIconTop,
		bounds.left + kIconLeft + kAlertIconSize - 1, bounds.top + kIconTop + kAlertIconSize - 1);
	switch (type) {
		case B_INFO_ALERT:
		case B_IDEA_ALERT:
			DrawInfoIcon(painter, icon);
			break;
		case B_WARNING_ALERT:
			DrawWarningIcon(painter, icon);
			break;
		case B_STOP_ALERT:
			DrawStopIcon(painter, icon);
			break;
		case B_EMPTY_ALERT:
			break;
	}
}


// The text starts level with the icon's top: bounds of (0, 0, 299, 99) give (56, 8, 289, 89).
// Bounds too narrow for both margins give an invalid rect, which DrawAlertText skips.
BRect
AlertTextFrame(BRect bounds)
{
	return BRect(bounds.left + kTextLeft, bounds.top + kIconTop, bounds.right - kTextMargin,
		bounds.bottom - kTextMargin);
}


void
DrawAlertText(Painter& painter, BRect textFrame, const char* text)
{
	if (!textFrame.IsValid())
		return;
	float lineHeight = LookLineHeight(kPlainFont);
	// Measured in a rect one line high at zero, so the result is an offset within a line that can
	// be added to the frame's top.
	float baseline = textFrame.top + LookCenteredBaseline(BRect(0, 0, 0, lineHeight - 1),
		kPlainFont);
	painter.PushState();
	painter.ClipTo(textFrame);
	painter.SetFont(kPlainFont);
	painter.SetHighColor(kLabelColor);
	// Width() is one less than the pixels covered, so a frame from 56 to 289 wraps at 234. Lines
	// beyond the bottom are still walked through, but the clip hides them.
	for (const std::string& line : WrapText(text, textFrame.Width() + 1, kPlainFont)) {
		painter.DrawString(line.c_str(), BPoint(textFrame.left, baseline));
		baseline += lineHeight;
	}
	painter.PopState();
}

}	// namespace BPrivate
