// Where things are on the simulated screen, from a state dump and the platform's own layout
// metrics: the same measurements the server and the kit use, so a click aimed here lands
// where a person aiming at the drawn control would click.
#ifndef BIVISOR_TESTS_XWINDOW_LAYOUT_H
#define BIVISOR_TESTS_XWINDOW_LAYOUT_H

#include <Rect.h>

#include <nlohmann/json.hpp>

#include <string>

namespace xwindow {

using nlohmann::json;

const json& WindowNamed(const json& dump, const std::string& title);
BRect ContentFrame(const json& window);
// The part of the named view that shows: its frame cut by every parent's, on the screen.
BRect VisibleViewFrame(const json& window, const std::string& name);
BRect MenuTitleFrame(const json& window, const std::string& title);
// The menu that opens from the bar's title, and one of its items, on the screen.
BRect OpenMenuFrame(const json& window, const std::string& title);
BRect OpenMenuItemFrame(const json& window, const std::string& title, const std::string& item);

BPoint Centre(BRect rect);

}	// namespace xwindow

#endif
