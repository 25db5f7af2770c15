// The alert's layout: 310 pixels wide, an icon column at the left, the text wrapped in the
// column beside it, and the buttons in a row at the bottom right, the last one (the default)
// rightmost. The alert is centred on the screen.
#include "AlertData.h"

#include "ViewData.h"
#include "render/TextMetrics.h"

#include <Button.h>
#include <Message.h>

#include <algorithm>
#include <cmath>
#include <sstream>

namespace BPrivate {

namespace {

const float kWidth = 310;
const float kMargin = 10;
const float kIconSize = 32;
const float kTextLeft = 55;
const float kButtonHeight = 24;
const float kButtonGap = 10;
const float kOffsetGap = 20;			// extra gap after the first button, offset spacing
const float kUsualButtonWidth = 75;
const float kLabelPadding = 20;


float
LineHeight()
{
	FontHeight height = PlainFontHeight();
	return std::ceil(height.ascent + height.descent + height.leading);
}


float
TextWidth()
{
	return kWidth - kTextLeft - kMargin;
}


float
ButtonsTop(size_t lineCount)
{
	float textBottom = kMargin + lineCount * LineHeight();
	return std::max(textBottom, kMargin + kIconSize) + kMargin;
}


std::vector<float>
ButtonWidths(const std::vector<std::string>& labels, button_width mode)
{
	std::vector<float> widths;
	for (const std::string& label : labels) {
		float width = std::ceil(PlainStringWidth(label.c_str())) + kLabelPadding;
		widths.push_back(mode == B_WIDTH_FROM_LABEL ? width : std::max(width,
			kUsualButtonWidth));
	}
	if (mode == B_WIDTH_FROM_WIDEST && !widths.empty())
		std::fill(widths.begin(), widths.end(), *std::max_element(widths.begin(), widths.end()));
	return widths;
}

}	// namespace


// Words are kept whole: a word wider than the column stands on a line of its own. A line
// break in the text always breaks the line.
std::vector<std::string>
AlertData::Wrap(const std::string& text, float width)
{
	std::vector<std::string> lines;
	std::istringstream paragraphs(text);
	std::string paragraph;
	while (std::getline(paragraphs, paragraph)) {
		std::istringstream words(paragraph);
		std::string word, line;
		while (words >> word) {
			std::string longer = line.empty() ? word : line + " " + word;
			if (!line.empty() && PlainStringWidth(longer.c_str()) > width) {
				lines.push_back(line);
				longer = word;
			}
			line = longer;
		}
		lines.push_back(line);
	}
	return lines;
}


BRect
AlertData::Frame(const char* text, BRect screen)
{
	size_t lines = Wrap(text != NULL ? text : "", TextWidth()).size();
	float height = ButtonsTop(lines) + kButtonHeight + kMargin;
	float left = std::floor(screen.left + (screen.Width() + 1 - kWidth) / 2);
	float top = std::floor(screen.top + (screen.Height() + 1 - height) / 2);
	return BRect(left, top, left + kWidth - 1, top + height - 1);
}


void
AlertData::Build(BAlert* alert, button_width width, button_spacing spacing)
{
	fLines = Wrap(fText, TextWidth());
	fTextFrame = BRect(kTextLeft, kMargin, kWidth - kMargin - 1,
		kMargin + fLines.size() * LineHeight() - 1);
	BView* background = new AlertView(alert->Bounds(), this);
	alert->AddChild(background);

	std::vector<float> widths = ButtonWidths(fLabels, width);
	float top = ButtonsTop(fLines.size());
	float right = kWidth - kMargin;
	std::vector<BButton*> buttons(fLabels.size());
	for (size_t index = fLabels.size(); index-- > 0;) {
		BMessage* message = new BMessage(kMsgAlertButton);
		message->AddInt32("index", int32(index));
		BRect frame(right - widths[index], top, right - 1, top + kButtonHeight - 1);
		buttons[index] = new BButton(frame, fLabels[index].c_str(), fLabels[index].c_str(),
			message, B_FOLLOW_RIGHT | B_FOLLOW_BOTTOM);
		right = frame.left - kButtonGap;
		if (index == 1 && spacing == B_OFFSET_SPACING)
			right -= kOffsetGap;
	}
	for (BButton* button : buttons)
		background->AddChild(button);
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

}	// namespace BPrivate
