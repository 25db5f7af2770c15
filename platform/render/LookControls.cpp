// Panels, boxes, buttons and radio buttons.
#include "Look.h"

#include "LookColors.h"
#include "LookPrivate.h"
#include "TextMetrics.h"

#include <cmath>

namespace BPrivate {

namespace {

// The radius of the face's outline. Shapes nested inside or around it add or subtract their
// distance from it, so that the curves stay parallel.
const float kButtonRadius = 3;
const float kButtonPadding = 3;		// between the line box and the face's outline
const float kButtonMinWidth = 75;
const float kRadioSize = 13;		// odd, so that the dot has a centre pixel
const float kRadioLabelGap = 6;


BRect
RadioCircle(BRect bounds)
{
	float top = std::floor(bounds.top + (bounds.Height() + 1 - kRadioSize) / 2);
	return BRect(bounds.left, top, bounds.left + kRadioSize - 1, top + kRadioSize - 1);
}


// A ring two pixels thick, with a one-pixel gap of the panel between it and the face.
void
DrawDefaultRing(Painter& painter, BRect bounds, bool enabled)
{
	painter.SetHighColor(enabled ? kControlOutline : kDisabledOutline);
	painter.FillRoundRect(bounds, kButtonRadius + 3);
	painter.SetHighColor(kPanelColor);
	painter.FillRoundRect(bounds.InsetByCopy(2, 2), kButtonRadius + 1);
}


void
DrawButtonFace(Painter& painter, BRect face, const ButtonLook& look)
{
	BRect inner = face.InsetByCopy(1, 1);
	if (look.pressed && look.enabled)
		painter.FillVerticalGradient(inner, kPressedFaceTop, kPressedFaceBottom, kButtonRadius - 1);
	else
		painter.FillVerticalGradient(inner, kControlFaceTop, kControlFaceBottom, kButtonRadius - 1);
	if (!look.pressed) {
		painter.SetHighColor(kWhiteColor);
		painter.StrokeLine(BPoint(inner.left + 2, inner.top), BPoint(inner.right - 2, inner.top));
	}
	painter.SetHighColor(look.enabled ? kControlOutline : kDisabledOutline);
	painter.StrokeRoundRect(face, kButtonRadius);
}

}	// namespace


void
DrawPanel(Painter& painter, BRect rect)
{
	painter.SetHighColor(kPanelColor);
	painter.FillRect(rect);
}


void
DrawBoxBorder(Painter& painter, BRect bounds, border_style style)
{
	if (style == B_NO_BORDER || !bounds.IsValid())
		return;
	if (style == B_PLAIN_BORDER) {
		LookBevel(painter, bounds, kBevelLight, kBevelShadow);
		return;
	}
	// For bounds from 0 to 9 the shadow rect covers 0 to 8. Light lines follow inside its top and
	// left edges, ending at 7 before the opposite shadow, and along the outer column and row 9,
	// which gives the groove its lit side.
	painter.SetHighColor(kBevelShadow);
	painter.StrokeRect(BRect(bounds.left, bounds.top, bounds.right - 1, bounds.bottom - 1));
	painter.SetHighColor(kBevelLight);
	painter.StrokeLine(BPoint(bounds.left + 1, bounds.top + 1),
		BPoint(bounds.right - 2, bounds.top + 1));
	painter.StrokeLine(BPoint(bounds.left + 1, bounds.top + 1),
		BPoint(bounds.left + 1, bounds.bottom - 2));
	painter.StrokeLine(BPoint(bounds.right, bounds.top), bounds.RightBottom());
	painter.StrokeLine(BPoint(bounds.left, bounds.bottom), bounds.RightBottom());
}


void
DrawButton(Painter& painter, BRect bounds, const char* label, const ButtonLook& look)
{
	if (!bounds.IsValid())
		return;
	BRect face = bounds;
	if (look.isDefault) {
		DrawDefaultRing(painter, bounds, look.enabled);
		face.InsetBy(kDefaultButtonRing, kDefaultButtonRing);
	}
	DrawButtonFace(painter, face, look);

	float width = PlainStringWidth(label);
	float shift = look.pressed && look.enabled ? 1 : 0;
	BPoint baseline(std::floor(face.left + (face.Width() + 1 - width) / 2) + shift,
		LookCenteredBaseline(face, kPlainFont) + shift);
	painter.PushState();
	painter.ClipTo(face.InsetByCopy(2, 1));
	LookLabel(painter, label, baseline, look.enabled, look.focused && look.enabled);
	painter.PopState();
}


float
ButtonPreferredHeight()
{
	// The 1 is the outline, so the line height grows by 2 * (3 + 1) = 8. The ring of a default
	// button is not included.
	return LookLineHeight(kPlainFont) + 2 * (kButtonPadding + 1);
}


float
ButtonPreferredWidth(const char* label)
{
	// A label 40.3 wide needs 41 + 24 = 65 and gets the minimum of 75; one 60 wide gets 84.
	return std::max(kButtonMinWidth, std::ceil(PlainStringWidth(label)) + 24);
}


void
DrawRadioButton(Painter& painter, BRect bounds, const char* label, const RadioLook& look)
{
	if (!bounds.IsValid())
		return;
	BRect circle = RadioCircle(bounds);
	bool dark = look.pressed && look.enabled;
	rgb_color faceTop = look.enabled ? (dark ? kPressedFaceTop : kWhiteColor) : kPanelColor;
	painter.SetHighColor(faceTop);
	painter.FillEllipse(circle);

	// The well's shadow falls on its upper part, which makes the circle look sunken.
	painter.PushState();
	painter.ClipTo(BRect(circle.left, circle.top, circle.right, circle.top + 5));
	painter.SetHighColor(look.enabled ? kBevelShadow : kDisabledOutline);
	painter.StrokeEllipse(circle.InsetByCopy(1, 1));
	painter.PopState();

	painter.SetHighColor(look.enabled ? kControlOutline : kDisabledOutline);
	painter.StrokeEllipse(circle);
	if (look.on) {
		painter.SetHighColor(look.enabled ? kRadioDot : kDisabledLabel);
		painter.FillEllipse(circle.InsetByCopy(3, 3));
	}

	BPoint baseline(circle.right + 1 + kRadioLabelGap, LookCenteredBaseline(bounds, kPlainFont));
	LookLabel(painter, label, baseline, look.enabled, look.focused && look.enabled);
}


float
RadioButtonPreferredHeight()
{
	// The circle sets the least height, so a font with short lines still gives 14.
	return std::max(kRadioSize, LookLineHeight(kPlainFont)) + 1;
}


float
RadioButtonPreferredWidth(const char* label)
{
	// A label 40.3 wide gives 13 + 6 + 41 + 2 = 62; rounding up keeps the last partly covered
	// pixel.
	return kRadioSize + kRadioLabelGap + std::ceil(PlainStringWidth(label)) + 2;
}

}	// namespace BPrivate
