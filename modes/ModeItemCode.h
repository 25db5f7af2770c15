// The command code of a mode-menu item: the list index of the mode it was made from in bits
// 0-15, the menu it belongs to in bits 16-23, its position in that menu in bits 24-31. Every
// other command has a printable character in bits 16-23, so a kind byte of 0, 1 or 2 always
// means a mode-menu item.
#ifndef BIVISOR_MODES_MODE_ITEM_CODE_H
#define BIVISOR_MODES_MODE_ITEM_CODE_H

#include <SupportDefs.h>

enum {
	ITEM_KIND_RESOLUTION = 0,
	ITEM_KIND_REFRESH = 1,
	ITEM_KIND_DEPTH = 2
};

enum : uint32 {
	// The longest list whose every entry has an index of its own in a code.
	ITEM_INDEX_LIMIT = 0x10000
};

constexpr uint32
ModeItemCode(uint32 index, uint32 kind, uint8 ordinal)
{
	return (index & 0xffff) | ((kind & 0xff) << 16) | (uint32(ordinal) << 24);
}

constexpr uint32
ModeItemIndex(uint32 code)
{
	return code & 0xffff;
}

constexpr uint32
ModeItemKind(uint32 code)
{
	return (code >> 16) & 0xff;
}

constexpr uint32
ModeItemOrdinal(uint32 code)
{
	return code >> 24;
}

#endif
