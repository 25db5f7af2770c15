#include "Utf8.h"

namespace BPrivate {

namespace {

// Each lead byte's sequence length, its payload bits and the smallest code point that needs
// that length (anything below it is an overlong form).
struct Lead {
	uint8_t mask;
	uint8_t value;
	size_t length;
	uint32_t smallest;
};

constexpr Lead kLeads[] = {
	{0x80, 0x00, 1, 0},
	{0xE0, 0xC0, 2, 0x80},
	{0xF0, 0xE0, 3, 0x800},
	{0xF8, 0xF0, 4, 0x10000},
};

}	// namespace


size_t
Utf8SequenceLength(std::string_view text, size_t at, uint32_t* codePoint)
{
	uint8_t first = uint8_t(text[at]);
	for (const Lead& lead : kLeads) {
		if ((first & lead.mask) != lead.value)
			continue;
		if (text.size() - at < lead.length)
			return 0;
		uint32_t value = first & uint8_t(~lead.mask);
		for (size_t i = 1; i < lead.length; i++) {
			uint8_t next = uint8_t(text[at + i]);
			if ((next & 0xC0) != 0x80)
				return 0;
			value = value << 6 | (next & 0x3F);
		}
		if (value < lead.smallest || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
			return 0;
		if (codePoint != nullptr)
			*codePoint = value;
		return lead.length;
	}
	return 0;
}


size_t
FirstInvalidUtf8(std::string_view text)
{
	for (size_t at = 0; at < text.size();) {
		size_t length = Utf8SequenceLength(text, at);
		if (length == 0)
			return at;
		at += length;
	}
	return std::string_view::npos;
}

}	// namespace BPrivate
