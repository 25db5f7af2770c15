// A bitmap: pixels in one colour space, bounds starting at 0, 0.
#ifndef _BITMAP_H
#define _BITMAP_H

#include <GraphicsDefs.h>
#include <Rect.h>

#include <string>

class BBitmap {
public:
	BBitmap(BRect bounds, color_space space);
	~BBitmap();

	BBitmap(const BBitmap&) = delete;
	BBitmap& operator=(const BBitmap&) = delete;

	status_t InitCheck() const;
	bool IsValid() const;
	BRect Bounds() const;
	color_space ColorSpace() const;
	void* Bits() const;
	int32 BitsLength() const;
	int32 BytesPerRow() const;

	// The name of the file or resource the bitmap was read from, "" when made in memory.
	const char* SourceName() const;
	void SetSourceName(const char* name);

private:
	BRect fBounds;
	color_space fSpace;
	int32 fBytesPerRow;
	uint8* fBits;
	std::string fSourceName;
};

#endif
