#include "FocusOrder.h"

#include "ViewData.h"

#include <Control.h>
#include <MenuField.h>
#include <RadioButton.h>

#include <algorithm>

namespace BPrivate {

namespace {

// One place Tab can stop at, or a sibling whose descendants hold several.
struct Stop {
	BRect frame;				// in the siblings' parent's coordinates
	std::vector<BView*> views;	// in Tab order, those disabled too
};


// Controls that ask for the focus take it while they can be used; the order is read with the
// disabled ones in their places, as a reader sees them. A menu field always asks for it: on
// the platform the focus goes to the field's own menu bar, which is navigable whatever flags
// the field itself was given.
bool
TakesFocus(const BView* view)
{
	if (dynamic_cast<const BMenuField*>(view) != NULL)
		return true;
	return (view->Flags() & B_NAVIGABLE) != 0 && dynamic_cast<const BControl*>(view) != NULL;
}


bool
IsNavigable(const BView* view)
{
	if (const BMenuField* field = dynamic_cast<const BMenuField*>(view))
		return field->IsEnabled();
	const BControl* control = dynamic_cast<const BControl*>(view);
	return TakesFocus(view) && control->IsEnabled();
}


bool
IsShown(const BView* view)
{
	return ViewData::Of(view).fHideLevel == 0;
}


bool
IsGroupMember(const BView* view)
{
	return dynamic_cast<const BRadioButton*>(view) != NULL && IsShown(view) && TakesFocus(view);
}


// The radio button that stands for its group among the siblings, or null when none of them
// can be used.
BRadioButton*
GroupStop(const std::vector<BView*>& siblings)
{
	BRadioButton* first = NULL;
	BRadioButton* on = NULL;
	for (BView* view : siblings) {
		BRadioButton* radio = dynamic_cast<BRadioButton*>(view);
		if (!IsGroupMember(view) || !IsNavigable(radio))
			continue;
		if (radio->IsFocus())
			return radio;
		if (first == NULL)
			first = radio;
		if (on == NULL && radio->Value() == B_CONTROL_ON)
			on = radio;
	}
	return on != NULL ? on : first;
}


// The group's stop covers the whole group, its disabled buttons too, as a reader sees it.
BRect
GroupFrame(const std::vector<BView*>& siblings)
{
	BRect frame;
	for (BView* view : siblings) {
		if (IsGroupMember(view))
			frame = frame.IsValid() ? frame | view->Frame() : view->Frame();
	}
	return frame;
}


std::vector<BView*> ReadingOrder(const std::vector<BView*>& views);


// A group none of whose buttons can be used still holds its place, so that it orders the
// stops around it as it does when they can.
std::vector<Stop>
Stops(const std::vector<BView*>& siblings)
{
	std::vector<Stop> stops;
	BRect groupFrame = GroupFrame(siblings);
	if (groupFrame.IsValid()) {
		BRadioButton* group = GroupStop(siblings);
		stops.push_back({groupFrame, {}});
		if (group != NULL)
			stops.back().views.push_back(group);
	}
	for (BView* view : siblings) {
		if (!IsShown(view) || dynamic_cast<BRadioButton*>(view) != NULL)
			continue;
		Stop stop{view->Frame(), {}};
		if (TakesFocus(view))
			stop.views.push_back(view);
		std::vector<BView*> inside = ReadingOrder(ViewData::Of(view).fChildren);
		stop.views.insert(stop.views.end(), inside.begin(), inside.end());
		if (!stop.views.empty())
			stops.push_back(stop);
	}
	return stops;
}


// Orders the stops in lines: the topmost stop opens a line, which takes every stop that
// starts above its bottom (and grows to hold it); each line is read left to right.
void
ReadInLines(std::vector<Stop>* stops)
{
	std::stable_sort(stops->begin(), stops->end(),
		[](const Stop& a, const Stop& b) { return a.frame.top < b.frame.top; });
	for (auto line = stops->begin(); line != stops->end();) {
		float bottom = line->frame.bottom;
		auto end = line + 1;
		for (; end != stops->end() && end->frame.top < bottom; end++)
			bottom = std::max(bottom, end->frame.bottom);
		std::stable_sort(line, end,
			[](const Stop& a, const Stop& b) { return a.frame.left < b.frame.left; });
		line = end;
	}
}

// Every view that takes the focus when it can, in reading order.
std::vector<BView*>
ReadingOrder(const std::vector<BView*>& views)
{
	std::vector<Stop> stops = Stops(views);
	ReadInLines(&stops);
	std::vector<BView*> order;
	for (const Stop& stop : stops)
		order.insert(order.end(), stop.views.begin(), stop.views.end());
	return order;
}

}	// namespace


std::vector<BView*>
FocusOrder(const std::vector<BView*>& views)
{
	std::vector<BView*> order = ReadingOrder(views);
	std::erase_if(order, [](const BView* view) { return !IsNavigable(view); });
	return order;
}

}	// namespace BPrivate
