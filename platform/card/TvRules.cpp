// The TV encoder's rules. Desktop TV scales one of the common desktop sizes onto the TV at a
// monitor-like refresh; video TV needs the TV's own line count, so it takes only the sizes of
// its standard. The encoder is wired to the heads its profile names; in the single head mode
// the card drives the TV from the primary head where it can, and otherwise from the
// secondary head alone.
#include "CardRules.h"
#include "support/ModeArithmetic.h"

#include "support/ModeFlags.h"

#include <optional>

namespace BPrivate {

namespace {

struct Size {
	uint16 width;
	uint16 height;
};

constexpr Size kDesktopTvSizes[] = {{640, 480}, {800, 600}, {1024, 768}};
constexpr Size kPalVideoSizes[] = {{720, 576}, {768, 576}};
constexpr Size kNtscVideoSizes[] = {{640, 480}, {720, 480}};

constexpr double kDesktopTvLowestRefresh = 50;
constexpr double kDesktopTvHighestRefresh = 90;

bool
Refuse(std::string* reason, const std::string& why)
{
	*reason = why;
	return false;
}

template<size_t N>
bool
SizeListed(const Size (&sizes)[N], const display_mode& mode)
{
	for (const Size& size : sizes) {
		if (size.width == mode.timing.h_display && size.height == mode.timing.v_display)
			return true;
	}
	return false;
}

bool
CheckStandard(const TvEncoder& tv, uint32 standard, std::string* reason)
{
	if (!tv.present)
		return Refuse(reason, "the card has no TV encoder");
	if (standard == kTvStandardMask)
		return Refuse(reason, "both TV standards are asked at once");
	if ((standard == kTvStandardPal && !tv.pal) || (standard == kTvStandardNtsc && !tv.ntsc))
		return Refuse(reason, "the TV encoder does not support that TV standard");
	return true;
}

bool
CheckDesktopTv(const TvEncoder& tv, const display_mode& mode, std::string* reason)
{
	if (!tv.desktop)
		return Refuse(reason, "the TV encoder cannot show the desktop");
	if (!SizeListed(kDesktopTvSizes, mode) || mode.timing.h_display > tv.maxDesktopWidth
		|| mode.timing.v_display > tv.maxDesktopHeight)
		return Refuse(reason, "the TV encoder cannot show a desktop of this size");
	double refresh = RefreshRate(mode.timing);
	if (refresh < kDesktopTvLowestRefresh || refresh > kDesktopTvHighestRefresh)
		return Refuse(reason, "the TV encoder cannot show a desktop at this refresh rate");
	return true;
}

bool
CheckVideoTv(const TvEncoder& tv, uint32 standard, const display_mode& mode,
	std::string* reason)
{
	if (!tv.video)
		return Refuse(reason, "the TV encoder has no video mode");
	bool listed = standard == kTvStandardPal
		? SizeListed(kPalVideoSizes, mode) : SizeListed(kNtscVideoSizes, mode);
	if (!listed)
		return Refuse(reason, "the size is not a video size of that TV standard");
	return true;
}

// True for the primary head, false for the secondary; nothing when no head can drive it.
std::optional<bool>
ChooseTvHead(const CardProfile& profile, const display_mode& mode)
{
	bool primaryWired = profile.tv.heads != TvEncoder::kSecondary;
	bool secondaryWired = profile.tv.heads != TvEncoder::kPrimary
		&& profile.secondary.present
		&& mode.timing.pixel_clock <= profile.secondary.maxPixelClockKHz;
	bool askedPrimary = (mode.flags & kTvOnPrimary) != 0;
	if ((mode.flags & kHeadModeMask) == kHeadModeSingle)
		askedPrimary = true;
	if (askedPrimary ? primaryWired : secondaryWired)
		return askedPrimary;
	if (askedPrimary ? secondaryWired : primaryWired)
		return !askedPrimary;
	return std::nullopt;
}

}	// namespace

bool
ApplyTvRules(const CardProfile& profile, display_mode* mode, std::string* reason)
{
	mode->flags &= ~kTvSupported;
	uint32 standard = mode->flags & kTvStandardMask;
	if (standard == 0)
		return true;
	const TvEncoder& tv = profile.tv;
	if (!CheckStandard(tv, standard, reason))
		return false;
	bool video = (mode->flags & kTvVideoMode) != 0;
	if (video ? !CheckVideoTv(tv, standard, *mode, reason)
			: !CheckDesktopTv(tv, *mode, reason))
		return false;
	std::optional<bool> onPrimary = ChooseTvHead(profile, *mode);
	if (!onPrimary)
		return Refuse(reason, "no head of the card can drive the TV in this head mode");
	if (*onPrimary)
		mode->flags |= kTvOnPrimary;
	else
		mode->flags &= ~kTvOnPrimary;
	mode->flags |= kTvSupported;
	return true;
}

}	// namespace BPrivate
