#include "OutputLayout.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <sstream>
#include <utility>

namespace BPrivate {

namespace {

bool
Turned(int32 transform)
{
	// 1, 3, 5 and 7 are the quarter turns, plain or flipped, which swap width and height.
	return transform % 2 == 1;
}


int32
Logical(int32 pixels, double scale)
{
	// 1366 pixels at scale 1.5 round from 910.67 to 911; a scale of zero or less leaves the pixels
	// as they are.
	return scale > 0 ? int32(std::lround(pixels / scale)) : pixels;
}


constexpr char kTvWord[] = "tv=";


std::string
TvText(const OutputHeadState& head)
{
	return head.tvStandard.empty() ? "" : " " + std::string(kTvWord) + head.tvStandard;
}


std::string
HeadText(const OutputHeadState& head)
{
	if (!head.enabled)
		return head.name + " off" + TvText(head);
	char text[160];
	snprintf(text, sizeof(text), " on %dx%d@%d%+d%+d %d %.17g", int(head.mode.width),
		int(head.mode.height), int(head.mode.refresh), int(head.x), int(head.y),
		int(head.transform), head.scale);
	return head.name + text + TvText(head);
}


// The TV standard, when the words end with one; false for any other word.
bool
ParseTv(std::istringstream& words, OutputHeadState* head)
{
	std::string word;
	if (!(words >> word))
		return true;
	if (word.rfind(kTvWord, 0) != 0 || word.size() == strlen(kTvWord) || words >> word)
		return false;
	head->tvStandard = word.substr(strlen(kTvWord));
	return true;
}


bool
ParseHead(const std::string& text, OutputHeadState* head)
{
	std::istringstream words(text);
	std::string state;
	if (!(words >> head->name >> state))
		return false;
	head->enabled = state == "on";
	if (!head->enabled)
		return state == "off" && ParseTv(words, head);
	std::string place;
	if (!(words >> place >> head->transform >> head->scale) || !ParseTv(words, head))
		return false;
	int width, height, refresh, x, y;
	char end;
	if (sscanf(place.c_str(), "%dx%d@%d%d%d%c", &width, &height, &refresh, &x, &y, &end) != 5)
		return false;
	head->mode = OutputMode{width, height, refresh, false};
	head->x = x;
	head->y = y;
	return true;
}


// The primary's name, and the screen's size where the layout has one.
bool
ParsePrimary(const std::string& text, OutputLayout* layout)
{
	std::istringstream words(text);
	std::string size, more;
	if (!(words >> layout->primary) || (words >> size && words >> more))
		return false;
	if (layout->primary == "-")
		layout->primary.clear();
	if (size.empty())
		return true;
	int width, height;
	char end;
	if (sscanf(size.c_str(), "%dx%d%c", &width, &height, &end) != 2 || width <= 0
		|| height <= 0)
		return false;
	layout->width = width;
	layout->height = height;
	return true;
}

}	// namespace


bool
OutputMode::operator==(const OutputMode& other) const
{
	return width == other.width && height == other.height && refresh == other.refresh
		&& preferred == other.preferred && memcmp(&timing, &other.timing, sizeof(timing)) == 0;
}


bool
OutputHeadState::operator==(const OutputHeadState& other) const
{
	if (name != other.name || enabled != other.enabled || tvStandard != other.tvStandard)
		return false;
	return !enabled || (mode.width == other.mode.width && mode.height == other.mode.height
		&& mode.refresh == other.mode.refresh && x == other.x && y == other.y
		&& transform == other.transform && scale == other.scale);
}


const OutputHeadState*
FindHeadState(const OutputLayout& layout, const std::string& name)
{
	for (const OutputHeadState& head : layout.heads) {
		if (head.name == name)
			return &head;
	}
	return nullptr;
}


OutputHeadState*
FindHeadState(OutputLayout* layout, const std::string& name)
{
	return const_cast<OutputHeadState*>(FindHeadState(std::as_const(*layout), name));
}


int32
LogicalWidth(const OutputHeadState& state)
{
	return Logical(Turned(state.transform) ? state.mode.height : state.mode.width, state.scale);
}


int32
LogicalHeight(const OutputHeadState& state)
{
	return Logical(Turned(state.transform) ? state.mode.width : state.mode.height, state.scale);
}


double
ScaleOfLogicalSize(const OutputMode& mode, int32 transform, int32 logicalWidth,
	int32 logicalHeight)
{
	double width = Turned(transform) ? mode.height : mode.width;
	double height = Turned(transform) ? mode.width : mode.height;
	if (logicalWidth < 1 || logicalHeight < 1 || width < 1 || height < 1)
		return 0;
	double low = std::max(width / (logicalWidth + 1), height / (logicalHeight + 1));
	double high = std::min(width / (logicalWidth - 0.5), height / (logicalHeight - 0.5));
	for (int denominator = 1; denominator <= 256; denominator++) {
		double scale = std::floor(high * denominator) / denominator;
		if (scale > low)
			return scale;
	}
	return width / logicalWidth;
}


std::string
OutputLayoutText(const OutputLayout& layout)
{
	std::string text = layout.primary.empty() ? "-" : layout.primary;
	if (layout.width > 0)
		text += " " + std::to_string(layout.width) + "x" + std::to_string(layout.height);
	for (const OutputHeadState& head : layout.heads)
		text += ";" + HeadText(head);
	return text;
}


bool
ParseOutputLayoutText(const std::string& text, OutputLayout* layout)
{
	OutputLayout result;
	std::istringstream heads(text);
	std::string primary;
	if (!std::getline(heads, primary, ';') || primary.empty() || primary.front() == ' '
		|| !ParsePrimary(primary, &result))
		return false;
	for (std::string part; std::getline(heads, part, ';');) {
		OutputHeadState head;
		if (!ParseHead(part, &head))
			return false;
		result.heads.push_back(head);
	}
	*layout = std::move(result);
	return true;
}

}	// namespace BPrivate
