/*
 * Paints the artwork in layers on a canvas: a monitor whose glass has a colour gradient, then a
 * motif where there is one, then a pale sheen. Later layers blend over earlier ones, so the order
 * of the calls decides what stays visible. Shapes and paints are functions of canvas coordinates,
 * with y growing downwards, and motifs are sized from the glass box, so they follow it when the
 * bezel changes.
 */
#include "Artwork.h"

#include "Monitor.h"
#include "Shapes.h"

#include <algorithm>
#include <cmath>

namespace {

// The panels the pictures sit on are this gray, so the pictures blend into them.
const Color kPanel = Rgb(216, 216, 216);

// Top and bottom are the ends of a screen's gradient; the tint is the pale colour of the motif
// drawn on it.
const Color kRedTop = Rgb(214, 58, 50);
const Color kRedBottom = Rgb(134, 22, 28);
const Color kRedTint = Rgb(255, 196, 170);
const Color kBlueTop = Rgb(70, 122, 218);
const Color kBlueBottom = Rgb(22, 44, 124);
const Color kBlueTint = Rgb(196, 220, 255);

Paint
ScreenGradient(Box glass, Color top, Color bottom)
{
	// The box and colours are captured by value because the paint is called after this function
	// has returned. On a glass from 10 to 90, y = 30 mixes in a quarter of the bottom colour. The
	// glass must have a height, or this divides by zero.
	return [=](double, double y) {
		return Mix(top, bottom, (y - glass.top) / (glass.bottom - glass.top));
	};
}

Paint
SplitScreen(Box glass)
{
	Paint red = ScreenGradient(glass, kRedTop, kRedBottom);
	Paint blue = ScreenGradient(glass, kBlueTop, kBlueBottom);
	double middle = glass.CenterX();
	return [=](double x, double y) { return x < middle ? red(x, y) : blue(x, y); };
}

Shape
Sun(double x, double y, double radius)
{
	Shape sun = Circle(x, y, radius);
	const int kRays = 12;
	for (int i = 0; i < kRays; i++) {
		double angle = 2 * M_PI * i / kRays;
		// Rays stand 30 degrees apart and each spans 6.75 degrees to either side, so gaps of 16.5
		// degrees remain. They start at 1.3 radii, which leaves a ring of background around the
		// disc.
		double side = M_PI / kRays * 0.45;
		auto at = [&](double a, double r) {
			return Point{x + r * std::cos(a), y + r * std::sin(a)};
		};
		sun = Unite(sun, Polygon({at(angle - side, radius * 1.3), at(angle, radius * 1.95),
			at(angle + side, radius * 1.3)}));
	}
	return sun;
}

Shape
Sparkle(double x, double y, double size)
{
	// A waist of half the size would put all eight points on a plain diamond; the smaller value
	// pulls the sides inwards and makes four sharp tips.
	double waist = size * 0.28;
	return Polygon({{x, y - size}, {x + waist, y - waist}, {x + size, y}, {x + waist, y + waist},
		{x, y + size}, {x - waist, y + waist}, {x - size, y}, {x - waist, y - waist}});
}

Shape
MoonAndStars(double x, double y, double radius)
{
	// The circle cut away is smaller and lies to the upper right, which leaves a crescent that is
	// thick at the lower left. With the stars the shape reaches about 1.7 radii to the right but
	// only 1.25 to the left of x, so DrawMotif puts x left of the middle.
	Shape moon = Minus(Circle(x - radius * 0.25, y, radius),
		Circle(x + radius * 0.25, y - radius * 0.3, radius * 0.85));
	Shape stars = Unite(Sparkle(x + radius * 1.05, y - radius * 0.75, radius * 0.38),
		Unite(Sparkle(x + radius * 1.45, y + radius * 0.35, radius * 0.24),
			Sparkle(x + radius * 0.5, y + radius * 0.95, radius * 0.18)));
	return Unite(moon, stars);
}

// A faint diagonal sheen across the glass, so the screen reads as glass rather than paint.
void
DrawSheen(Canvas& canvas, Box glass)
{
	// The band is 22% of the glass wide at both ends and slants down to the left; at 9% white the
	// motif below stays visible.
	double width = glass.right - glass.left;
	canvas.Fill(Intersect(RoundedRect(glass.left, glass.top, glass.right, glass.bottom, 0),
			Polygon({{glass.left + width * 0.30, glass.top}, {glass.left + width * 0.52, glass.top},
				{glass.left + width * 0.22, glass.bottom}, {glass.left, glass.bottom}})),
		Rgb(255, 255, 255, 0.09));
}

void
DrawMotif(Canvas& canvas, Picture picture, Box glass)
{
	double height = glass.bottom - glass.top;
	switch (picture) {
		case Picture::kCombined: {
			// A quarter of the width is the centre of the left half. The ray tips reach 1.95
			// radii, here about a quarter of the glass height, so the sun stays clear of the top
			// and bottom.
			double quarter = (glass.right - glass.left) / 4;
			canvas.Fill(Sun(glass.left + quarter, glass.CenterY(), height * 0.13), kRedTint);
			canvas.Fill(MoonAndStars(glass.right - quarter * 1.15, glass.CenterY(), height * 0.19),
				kBlueTint);
			break;
		}
		case Picture::kRed:
			canvas.Fill(Sun(glass.CenterX(), glass.CenterY(), height * 0.19), kRedTint);
			break;
		case Picture::kBlue:
			canvas.Fill(MoonAndStars(glass.CenterX() - height * 0.1, glass.CenterY(),
					height * 0.3),
				kBlueTint);
			break;
	}
}

Paint
ScreenPaint(Picture picture, Box glass)
{
	switch (picture) {
		case Picture::kCombined:
			return SplitScreen(glass);
		case Picture::kRed:
			return ScreenGradient(glass, kRedTop, kRedBottom);
		case Picture::kBlue:
			break;
	}
	return ScreenGradient(glass, kBlueTop, kBlueBottom);
}

}	// namespace

Canvas
DrawPicture(Picture picture)
{
	Canvas canvas(kPictureWidth, kPictureHeight, kPanel);
	const double unit = 4;
	const Box bezel = {10, 7, 129, 89};
	// The bezel and unit given here must match those given to DrawMonitor, or the motif and sheen
	// miss the painted glass.
	const Box glass = ScreenOf(bezel, unit);
	DrawMonitor(canvas, bezel, unit, ScreenPaint(picture, glass));
	DrawMotif(canvas, picture, glass);
	DrawSheen(canvas, glass);
	return canvas;
}

Canvas
DrawIcon(int size)
{
	Canvas canvas(size, size, Rgb(0, 0, 0, 0));
	// Bezels land on whole pixels and are drawn a little thicker than scale at the small size,
	// or the 16-pixel icon blurs into two coloured smudges.
	double scale = size / 32.0;
	// At size 32 scale and unit are both 1; at 16 the scale is 0.5 but the unit stays at 0.7.
	double unit = std::max(scale, 0.7);
	auto box = [scale](double l, double t, double r, double b) {
		return Box{std::round(l * scale), std::round(t * scale), std::round(r * scale),
			std::round(b * scale)};
	};
	Box back = box(1, 2, 21, 16);
	Box front = box(10, 10, 31, 25);
	// The back monitor is finished, sheen included, before the front one covers its lower right
	// corner.
	DrawMonitor(canvas, back, unit, ScreenGradient(ScreenOf(back, unit), kBlueTop, kBlueBottom));
	DrawSheen(canvas, ScreenOf(back, unit));
	DrawMonitor(canvas, front, unit, ScreenGradient(ScreenOf(front, unit), kRedTop, kRedBottom));
	DrawSheen(canvas, ScreenOf(front, unit));
	return canvas;
}
