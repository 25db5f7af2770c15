// The colours of the platform's look, in one place so that every element agrees on them.
#ifndef BIVISOR_RENDER_LOOK_COLORS_H
#define BIVISOR_RENDER_LOOK_COLORS_H

#include <GraphicsDefs.h>

namespace BPrivate {

constexpr rgb_color kPanelColor = {216, 216, 216, 255};
constexpr rgb_color kBlackColor = {0, 0, 0, 255};
constexpr rgb_color kWhiteColor = {255, 255, 255, 255};

// Bevels: a light edge towards the light (top and left), a shadow away from it.
constexpr rgb_color kBevelLight = {255, 255, 255, 255};
constexpr rgb_color kBevelShadow = {152, 152, 152, 255};
constexpr rgb_color kBevelDarkShadow = {108, 108, 108, 255};

// Controls.
constexpr rgb_color kControlOutline = {96, 96, 96, 255};
constexpr rgb_color kDisabledOutline = {160, 160, 160, 255};
constexpr rgb_color kControlFaceTop = {250, 250, 250, 255};
constexpr rgb_color kControlFaceBottom = {224, 224, 224, 255};
constexpr rgb_color kPressedFaceTop = {176, 176, 176, 255};
constexpr rgb_color kPressedFaceBottom = {196, 196, 196, 255};
constexpr rgb_color kLabelColor = {0, 0, 0, 255};
constexpr rgb_color kDisabledLabel = {150, 150, 150, 255};
constexpr rgb_color kFocusColor = {0, 0, 229, 255};
constexpr rgb_color kRadioDot = {24, 24, 24, 255};

// Menus.
constexpr rgb_color kMenuFace = {232, 232, 232, 255};
constexpr rgb_color kMenuHighlight = {168, 168, 168, 255};
constexpr rgb_color kMenuShadow = {0, 0, 0, 60};

// Window decoration.
constexpr rgb_color kTabActive = {255, 203, 0, 255};
constexpr rgb_color kTabInactive = {232, 226, 204, 255};
constexpr rgb_color kFrameFace = {216, 216, 216, 255};

// Alerts.
constexpr rgb_color kAlertStrip = {184, 184, 184, 255};
constexpr rgb_color kInfoBlue = {40, 88, 200, 255};
constexpr rgb_color kWarningYellow = {255, 208, 32, 255};
constexpr rgb_color kStopRed = {208, 40, 32, 255};

}	// namespace BPrivate

#endif
