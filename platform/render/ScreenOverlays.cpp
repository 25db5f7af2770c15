#include "ScreenOverlays.h"

#include "LookColors.h"
#include "Painter.h"
#include "TextMetrics.h"
#include "support/ModeArithmetic.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace BPrivate {

namespace {

const rgb_color kBadgeFace = {0, 0, 0, 160};
const rgb_color kBadgeText = {255, 255, 255, 255};
const rgb_color kOutOfRangeBox = {96, 96, 96, 255};
const rgb_color kOutOfRangeEdge = {150, 150, 150, 255};
const rgb_color kOutOfRangeText = {230, 230, 230, 255};
const rgb_color kNoteFace = {16, 16, 48, 176};
const rgb_color kNoteText = {240, 240, 255, 255};
const float kBadgeMargin = 8;


// A box just large enough for one line of text in a style, with padding around it.
BRect
TextBox(const char* text, FontStyle style, float padX, float padY)
{
	FontHeight height = FontHeightOf(style);
	float width = std::ceil(StringWidth(text, style)) + 2 * padX;
	return BRect(0, 0, width - 1, height.ascent + height.descent + 2 * padY - 1);
}


void
DrawBoxedText(Painter& painter, BRect box, const char* text, FontStyle style, float padX,
	float padY, rgb_color textColor)
{
	painter.SetFont(style);
	painter.SetHighColor(textColor);
	painter.DrawString(text, BPoint(box.left + padX, box.top + padY + FontHeightOf(style).ascent));
}

}	// namespace


void
DrawTvBadge(Pixmap* head, const char* standard)
{
	if (head == nullptr || standard == nullptr)
		return;
	Painter painter(head);
	BRect box = TextBox(standard, kBoldFont, 6, 1);
	box.OffsetBy(std::floor(head->width - box.Width() - 1 - kBadgeMargin),
		std::floor(head->height - box.Height() - 1 - kBadgeMargin));
	painter.SetPaintMode(kPaintAlpha);
	painter.SetHighColor(kBadgeFace);
	painter.FillRoundRect(box, 4);
	DrawBoxedText(painter, box, standard, kBoldFont, 6, 1, kBadgeText);
}


void
DrawOutOfRange(Pixmap* head)
{
	if (head == nullptr)
		return;
	std::fill(head->pixels.begin(), head->pixels.end(), 0xff000000);
	const char* text = "Out of range";
	Painter painter(head);
	BRect box = TextBox(text, kBoldFont, 16, 8);
	box.OffsetBy(std::floor((head->width - box.Width() - 1) / 2),
		std::floor((head->height - box.Height() - 1) / 2));
	painter.SetHighColor(kOutOfRangeBox);
	painter.FillRect(box);
	painter.SetHighColor(kOutOfRangeEdge);
	painter.StrokeRect(box);
	DrawBoxedText(painter, box, text, kBoldFont, 16, 8, kOutOfRangeText);
}


void
DrawMonitorNote(Pixmap* head, const char* text)
{
	if (head == nullptr || text == nullptr || text[0] == '\0')
		return;
	Painter painter(head);
	BRect box = TextBox(text, kBoldFont, 12, 5);
	box.OffsetBy(std::floor((head->width - box.Width() - 1) / 2), std::floor(head->height / 12.0f));
	painter.SetPaintMode(kPaintAlpha);
	painter.SetHighColor(kNoteFace);
	painter.FillRoundRect(box, 5);
	DrawBoxedText(painter, box, text, kBoldFont, 12, 5, kNoteText);
}


std::string
MonitorNoteText(const display_mode& mode)
{
	char text[64];
	const display_timing& timing = mode.timing;
	double rate = RefreshRate(timing);
	if (rate == 0) {
		snprintf(text, sizeof(text), "%ux%u", timing.h_display, timing.v_display);
		return text;
	}
	snprintf(text, sizeof(text), "%ux%u %.1f Hz", timing.h_display, timing.v_display, rate);
	return text;
}

}	// namespace BPrivate
