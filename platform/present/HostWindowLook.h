// How the program's host windows look to the host's desktop: the title of the one host
// window of the simulated screen, and the icon every host window carries.
#ifndef BIVISOR_PRESENT_HOST_WINDOW_LOOK_H
#define BIVISOR_PRESENT_HOST_WINDOW_LOOK_H

#include <SupportDefs.h>

#include <string>
#include <vector>

namespace BPrivate {

// 32 x 32 pixels, straight RGBA bytes row by row; empty for none.
constexpr int32 kHostIconSize = 32;

struct HostWindowLook {
	std::string title;
	std::vector<uint8> icon;
};

}	// namespace BPrivate

#endif
