// Writes the window's choices into a mode before it is applied or proposed: the head mode the
// mode can have, the desktop width that head mode needs, and the TV output and head.
#ifndef BIVISOR_MODES_CHECK_MODE_H
#define BIVISOR_MODES_CHECK_MODE_H

#include <Accelerant.h>
#include <SupportDefs.h>

// TV_SUPPORTED, SECOND_HEAD_AVAILABLE and the bits without meaning are left as they are.
void CheckMode(display_mode* mode, int32 outputType, int32 tvHead);

#endif
