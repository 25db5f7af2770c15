// BBox: a view that groups others inside a border; it adds nothing but the border's style.
#include <Box.h>

#include "ViewData.h"

BBox::BBox(BRect frame, const char* name, uint32 resizingMode, uint32 flags,
	border_style border)
	:
	BView(frame, name, resizingMode, flags),
	fBorder(border)
{
	SetViewColor(BPrivate::kPanelColor);
}


BBox::~BBox()
{
}
