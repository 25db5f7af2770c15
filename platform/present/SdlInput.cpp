// The host's input as the simulated screen's: SDL's pointer, key and text events turned into
// the server's input events, at the desktop point under the pointer; the wheel and the
// pointer at the window's edges move the host window's view of a screen larger than it.
#include "SdlPresenter.h"

#include "ScreenMapping.h"

#include <AppDefs.h>

#include <algorithm>
#include <cmath>

namespace BPrivate {

namespace {

struct KeyByte {
	SDL_Keycode key;
	char byte;
	int32 functionKey = 0;
};

// Keys that type no text; printable characters, the space included, come as text input.
constexpr KeyByte kSpecialKeys[] = {
	{SDLK_TAB, B_TAB},
	{SDLK_RETURN, B_ENTER},
	{SDLK_KP_ENTER, B_ENTER},
	{SDLK_ESCAPE, B_ESCAPE},
	{SDLK_BACKSPACE, B_BACKSPACE},
	{SDLK_LEFT, B_LEFT_ARROW},
	{SDLK_RIGHT, B_RIGHT_ARROW},
	{SDLK_UP, B_UP_ARROW},
	{SDLK_DOWN, B_DOWN_ARROW},
	{SDLK_F10, B_FUNCTION_KEY, B_F10_KEY},
};


uint32
Modifiers()
{
	SDL_Keymod mod = SDL_GetModState();
	uint32 modifiers = 0;
	if ((mod & KMOD_SHIFT) != 0)
		modifiers |= B_SHIFT_KEY;
	if ((mod & KMOD_ALT) != 0)
		modifiers |= B_COMMAND_KEY;
	if ((mod & KMOD_CTRL) != 0)
		modifiers |= B_CONTROL_KEY;
	return modifiers;
}


uint32
ButtonBit(uint8 button)
{
	switch (button) {
		case SDL_BUTTON_LEFT:
			return B_PRIMARY_MOUSE_BUTTON;
		case SDL_BUTTON_RIGHT:
			return B_SECONDARY_MOUSE_BUTTON;
		default:
			return 0;
	}
}


// The length of the UTF-8 sequence that starts with a byte (1 for a stray one).
size_t
SequenceLength(unsigned char lead)
{
	if (lead >= 0xf0)
		return 4;
	if (lead >= 0xe0)
		return 3;
	if (lead >= 0xc0)
		return 2;
	return 1;
}

}	// namespace


void
SdlPresenter::_Handle(const SDL_Event& event,
	const std::function<void(const InputEvent&)>& input,
	const std::function<void()>& closeRequested)
{
	if (event.type == fWakeEvent) {
		fWakePending.exchange(false);
		return;
	}
	switch (event.type) {
		case SDL_MOUSEMOTION:
		case SDL_MOUSEBUTTONDOWN:
		case SDL_MOUSEBUTTONUP:
			_Pointer(event, input);
			break;
		case SDL_MOUSEWHEEL:
			_Wheel(event, input);
			break;
		case SDL_KEYDOWN:
		case SDL_KEYUP:
			_Key(event, input);
			break;
		case SDL_TEXTINPUT:
			_Text(event.text.text, input);
			break;
		case SDL_WINDOWEVENT:
			if (event.window.event == SDL_WINDOWEVENT_EXPOSED)
				_Refresh();
			else if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
				fCanvasGeneration++;
			else if (event.window.event == SDL_WINDOWEVENT_LEAVE)
				fView.PointerLeft();
			break;
		case SDL_QUIT:
			closeRequested();
			break;
	}
}


void
SdlPresenter::_Pointer(const SDL_Event& event,
	const std::function<void(const InputEvent&)>& input)
{
	InputEvent result;
	result.modifiers = Modifiers();
	if (event.type == SDL_MOUSEMOTION) {
		fView.PointerAt(float(event.motion.x), float(event.motion.y));
		result.kind = InputEvent::kMouseMoved;
		result.where = _DesktopPoint(float(event.motion.x), float(event.motion.y));
		fPointer = result.where;
		_ShowPointer();
	} else {
		uint32 bit = ButtonBit(event.button.button);
		if (bit == 0)
			return;
		bool down = event.type == SDL_MOUSEBUTTONDOWN;
		fButtons = down ? fButtons | bit : fButtons & ~bit;
		result.kind = down ? InputEvent::kMouseDown : InputEvent::kMouseUp;
		result.where = _DesktopPoint(float(event.button.x), float(event.button.y));
	}
	result.buttons = fButtons;
	input(result);
}


void
SdlPresenter::_Key(const SDL_Event& event, const std::function<void(const InputEvent&)>& input)
{
	for (const KeyByte& special : kSpecialKeys) {
		if (special.key != event.key.keysym.sym)
			continue;
		InputEvent result;
		result.kind = event.type == SDL_KEYDOWN ? InputEvent::kKeyDown : InputEvent::kKeyUp;
		result.bytes = std::string(1, special.byte);
		result.key = special.functionKey;
		result.modifiers = Modifiers();
		input(result);
		return;
	}
}


// Text input has no releases of its own, so each character is pressed and released.
void
SdlPresenter::_Text(const char* text, const std::function<void(const InputEvent&)>& input)
{
	std::string all(text);
	for (size_t start = 0; start < all.size();) {
		size_t length = std::min(SequenceLength(static_cast<unsigned char>(all[start])),
			all.size() - start);
		InputEvent result;
		result.bytes = all.substr(start, length);
		result.modifiers = Modifiers();
		result.kind = InputEvent::kKeyDown;
		input(result);
		result.kind = InputEvent::kKeyUp;
		input(result);
		start += length;
	}
}


// A vertical wheel turned with Shift scrolls sideways, as in most Linux programs.
void
SdlPresenter::_Wheel(const SDL_Event& event, const std::function<void(const InputEvent&)>& input)
{
	int32 right = event.wheel.x;
	int32 down = -event.wheel.y;
	if (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) {
		right = -right;
		down = -down;
	}
	if ((SDL_GetModState() & KMOD_SHIFT) != 0 && right == 0)
		std::swap(right, down);
	if (fView.Wheel(right, down))
		_ViewMoved(input);
}


BPoint
SdlPresenter::_DesktopPoint(float x, float y) const
{
	return PresentedToDesktop(fHeads, fView.ScreenPoint(std::floor(x), std::floor(y)));
}

}	// namespace BPrivate
