// Pictures are JPEG data, in a file or in the application's resources; decoding happens on
// the calling thread, and any thread may call.
#include <TranslationUtils.h>

#include "JpegDecoder.h"
#include "Resources.h"

BBitmap*
BTranslationUtils::GetBitmap(const char* name, BTranslatorRoster*)
{
	return BPrivate::LoadBitmap(name, BPrivate::Resources::Application());
}
