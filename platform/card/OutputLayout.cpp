/*
 * Writes layouts as one line of text and reads them back, compares head states, and works out the
 * space a head covers. HeadText and ParseHead are two sides of one format, so a change to either
 * needs the same change in the other. The format has to carry each value that the comparison looks
 * at.
 */
#include "OutputLayout.h"

#include <cmath>
#include <cstdio>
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


std::string
HeadText(const OutputHeadState& head)
{
	if (!head.enabled)
		return head.name + " off";
	char text[160];
	// The forced signs separate the places, as in 1920x1080@60000+1920-100. 17 significant digits
	// bring a double back exactly, so a layout read back compares equal.
	snprintf(text, sizeof(text), " on %dx%d@%d%+d%+d %d %.17g", int(head.mode.width),
		int(head.mode.height), int(head.mode.refresh), int(head.x), int(head.y),
		int(head.transform), head.scale);
	return head.name + text;
}


bool
ParseHead(const std::string& text, OutputHeadState* head)
{
	std::istringstream words(text);
	std::string state;
	if (!(words >> head->name >> state))
		return false;
	head->enabled = state == "on";
	std::string more;
	if (!head->enabled)
		return state == "off" && !(words >> more);
	std::string place;
	if (!(words >> place >> head->transform >> head->scale) || words >> more)
		return false;
	int width, height, refresh, x, y;
	char end;
	// Exactly five conversions mean that nothing follows the last number, since the final %c would
	// take it.
	if (sscanf(place.c_str(), "%dx%d@%d%d%d%c", &width, &height, &refresh, &x, &y, &end) != 5)
		return false;
	head->mode = OutputMode{width, height, refresh, false};
	head->x = x;
	head->y = y;
	return true;
}

}	// namespace


bool
OutputHeadState::operator==(const OutputHeadState& other) const
{
	if (name != other.name || enabled != other.enabled)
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


std::string
OutputLayoutText(const OutputLayout& layout)
{
	std::string text = layout.primary.empty() ? "-" : layout.primary;
	for (const OutputHeadState& head : layout.heads)
		text += ";" + HeadText(head);
	return text;
}


bool
ParseOutputLayoutText(const std::string& text, OutputLayout* layout)
{
	// Built aside, so a text that fails leaves the caller's layout untouched.
	OutputLayout result;
	std::istringstream heads(text);
	if (!std::getline(heads, result.primary, ';') || result.primary.empty()
		|| result.primary.find(' ') != std::string::npos)
		return false;
	if (result.primary == "-")
		result.primary.clear();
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
