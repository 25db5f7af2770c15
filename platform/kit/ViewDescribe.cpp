// What a view tree looks like to the server and the automation. The walk adds where each
// view lies on screen and what of it is visible; what a view's class adds (its name, label,
// value, menu ...) is read here through the public calls and the kit's own access, most
// derived class first, so that the public classes carry nothing of the dump.
#include "ViewData.h"

#include "MenuData.h"

#include <Bitmap.h>
#include <Box.h>
#include <Button.h>
#include <MenuBar.h>
#include <MenuField.h>
#include <RadioButton.h>

namespace BPrivate {

namespace {

void
DescribeControl(const BControl& control, const char* className, ViewState* state)
{
	state->className = className;
	state->isControl = true;
	state->label = control.Label();
	state->value = control.Value();
	state->enabled = control.IsEnabled();
}

}	// namespace


void
ViewData::Describe(const BView* view, BRect clip, ViewState* state)
{
	_DescribeView(view, state);
	_DescribeClass(view, state);
	state->screenFrame = view->ConvertToScreen(view->Bounds());
	BRect visible = state->hidden ? BRect() : state->screenFrame & clip;
	state->visibleScreenFrame = visible.IsValid() ? visible : BRect();
	for (const BView* child : Of(view).fChildren) {
		state->children.emplace_back();
		Describe(child, state->visibleScreenFrame, &state->children.back());
	}
}


void
ViewData::_DescribeView(const BView* view, ViewState* state)
{
	const ViewData& data = Of(view);
	state->className = "BView";
	state->name = view->Name();
	state->frame = view->Frame();
	state->hidden = data.fHideLevel > 0;
	state->hasBitmap = data.fBitmap != nullptr;
	state->bitmap = state->hasBitmap ? data.fBitmap->SourceName() : "";
	state->navigable = (view->Flags() & B_NAVIGABLE) != 0;
	state->focused = view->IsFocus();
}


void
ViewData::_DescribeClass(const BView* view, ViewState* state)
{
	if (const BMenuBar* bar = dynamic_cast<const BMenuBar*>(view))
		_DescribeMenuBar(*bar, state);
	else if (dynamic_cast<const BMenu*>(view) != nullptr)
		state->className = "BMenu";
	else if (const BMenuField* field = dynamic_cast<const BMenuField*>(view))
		_DescribeMenuField(*field, state);
	else if (const BRadioButton* radio = dynamic_cast<const BRadioButton*>(view))
		DescribeControl(*radio, "BRadioButton", state);
	else if (const BButton* button = dynamic_cast<const BButton*>(view))
		DescribeControl(*button, "BButton", state);
	else if (const BControl* control = dynamic_cast<const BControl*>(view))
		DescribeControl(*control, "BControl", state);
	else if (dynamic_cast<const BBox*>(view) != nullptr)
		state->className = "BBox";
}


void
ViewData::_DescribeMenuField(const BMenuField& field, ViewState* state)
{
	state->className = "BMenuField";
	state->isMenuField = true;
	state->label = field.Label();
	state->enabled = field.IsEnabled();
	state->shown = field.Shown();
	state->divider = field.Divider();
	state->menu = DescribeMenu(*field.Menu());
	state->menuScreenFrame = field.ConvertToScreen(field._BoxFrame());
}


// The bar's own items (the titles, with where they are on screen) go into `menu`; the menus
// they open go into `menus`, as the window's key menu bar publishes them too.
void
ViewData::_DescribeMenuBar(const BMenuBar& bar, ViewState* state)
{
	state->className = "BMenuBar";
	state->isMenuBar = true;
	state->menus = DescribeBarMenus(bar);
	state->menu = DescribeMenu(bar);
	std::vector<BRect> frames = bar._TitleFrames();
	std::vector<MenuItemLook> titles = BarTitles(bar);
	for (size_t index = 0; index < frames.size() && index < state->menu.items.size(); index++) {
		state->menu.items[index].screenFrame = bar.ConvertToScreen(frames[index]);
		state->menu.items[index].enabled = titles[index].enabled;
	}
}

}	// namespace BPrivate
