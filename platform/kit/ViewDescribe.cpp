// What a view tree looks like to the server and the automation: each class adds its part in
// _Describe, and the walk here adds where the view lies on screen and what of it is visible.
#include "ViewData.h"

#include "server/WindowState.h"

#include <Bitmap.h>

namespace BPrivate {

void
ViewData::Describe(const BView* view, BRect clip, ViewState* state)
{
	view->_Describe(state);
	state->screenFrame = view->ConvertToScreen(view->Bounds());
	BRect visible = state->hidden ? BRect() : state->screenFrame & clip;
	state->visibleScreenFrame = visible.IsValid() ? visible : BRect();
	for (const BView* child : Of(view).fChildren) {
		state->children.emplace_back();
		Describe(child, state->visibleScreenFrame, &state->children.back());
	}
}

}	// namespace BPrivate


void
BView::_Describe(BPrivate::ViewState* state) const
{
	state->className = "BView";
	state->name = Name();
	state->frame = Frame();
	state->hidden = fViewData->fHideLevel > 0;
	state->hasBitmap = fViewData->fBitmap != nullptr;
	state->bitmap = state->hasBitmap ? fViewData->fBitmap->SourceName() : "";
	state->navigable = (Flags() & B_NAVIGABLE) != 0;
	state->focused = IsFocus();
}
