// One connection to an X display for the presentation that hosts each window by itself: the
// screen, the atoms it names properties with, how the screen stores a pixel, the monitors,
// and what a key types.
//
// Open pipelines every request it needs (the atoms, the keyboard map) and takes their
// replies as late as it can, so that a start-up pays about one round trip. Monitors may be
// asked from any thread (xcb is thread-safe); everything else belongs to the thread that
// runs the presentation.
#ifndef BIVISOR_PRESENT_X_HOST_CONNECTION_H
#define BIVISOR_PRESENT_X_HOST_CONNECTION_H

#include <Rect.h>
#include <SupportDefs.h>

#include <xcb/xcb.h>

#include <memory>
#include <string>
#include <vector>

namespace BPrivate {

enum XAtom {
	kAtomWmProtocols,
	kAtomWmDeleteWindow,
	kAtomUtf8String,
	kAtomNetWmName,
	kAtomNetWmIcon,
	kAtomNetWmPid,
	kAtomNetWmWindowType,
	kAtomNetWmWindowTypeNormal,
	kAtomNetWmWindowTypeDialog,
	kAtomNetWmWindowTypePopupMenu,
	kAtomNetWmState,
	kAtomNetWmStateModal,
	kAtomCount
};

// How the screen's visual lays a pixel out in an image it is sent.
struct XPixelFormat {
	uint8 depth = 24;
	uint8 bitsPerPixel = 32;
	uint32 redMask = 0xff0000;
	uint32 greenMask = 0xff00;
	uint32 blueMask = 0xff;
	bool lsbFirst = true;

	// Whether our 0xAARRGGBB words are already what the screen wants, byte for byte.
	bool IsNative() const;
};

struct TypedKey {
	std::string bytes;
	int32 functionKey = 0;		// with the byte B_FUNCTION_KEY: which one (B_F10_KEY)
};

class XHostConnection {
public:
	// Connects to the display named (empty: $DISPLAY); null with the reason when it cannot.
	static std::unique_ptr<XHostConnection> Open(const std::string& display,
		std::string* error);
	~XHostConnection();

	xcb_connection_t* Connection() const { return fConnection; }
	const xcb_screen_t& Screen() const { return *fScreen; }
	xcb_atom_t Atom(XAtom atom) const { return fAtoms[atom]; }
	const XPixelFormat& Format() const { return fFormat; }

	// The screen's monitors (RandR 1.5), or the whole screen when the server has none to
	// tell; asks the server every time, so a monitor set up meanwhile counts.
	std::vector<BRect> Monitors();
	// What a key press types with the modifier state: one UTF-8 character, or one of the
	// platform's special bytes (Tab, Enter, Escape, Backspace, the arrows, B_FUNCTION_KEY
	// with the function key it is); empty bytes for none.
	TypedKey Key(xcb_keycode_t key, uint16 state);

private:
	XHostConnection(xcb_connection_t* connection, xcb_screen_t* screen);

	bool _InternAtoms(std::string* error);
	void _ReadFormat();
	void _TakeKeyboardMap();

	xcb_connection_t* fConnection;
	xcb_screen_t* fScreen;
	xcb_atom_t fAtoms[kAtomCount] = {};
	XPixelFormat fFormat;
	xcb_get_keyboard_mapping_cookie_t fKeyboardCookie;
	bool fKeyboardAsked = false;
	uint8 fKeysymsPerKeycode = 0;
	std::vector<uint32> fKeysyms;
	bool fHasRandr = false;
};

// The UTF-8 text of a keysym that types a character, or "" (pure; for the tests too).
std::string KeysymText(uint32 keysym);

}	// namespace BPrivate

#endif
