// Reading pictures into bitmaps.
#ifndef _TRANSLATION_UTILS_H
#define _TRANSLATION_UTILS_H

#include <SupportDefs.h>

class BBitmap;
class BTranslatorRoster;

class BTranslationUtils {
public:
	// A new bitmap from the file of that name in the working folder or, failing that, from
	// the application's resource of that name (type 'bits'). Null when neither exists or the
	// data cannot be decoded; corrupt data never does more than that.
	static BBitmap* GetBitmap(const char* name, BTranslatorRoster* roster = NULL);

private:
	BTranslationUtils();
};

#endif
