/*
 * Paints the monitor back to front, so that later fills hide the joins of earlier ones: the stand
 * first, then the bezel over the neck, then the dark edge and the screen on top. The shapes are
 * sized in multiples of the unit, while the thin rims switch between two fixed widths.
 */
#include "Monitor.h"

#include "Shapes.h"

namespace {

// The paint ignores x and mixes by how far y lies between the two ends, which must differ. From 10
// to 20, y = 15 gives 0.5; outside the ends the share leaves 0 to 1.
Paint
VerticalGradient(double top, double bottom, Color upper, Color lower)
{
	return [=](double, double y) { return Mix(upper, lower, (y - top) / (bottom - top)); };
}

void
DrawStand(Canvas& canvas, Box bezel, double unit)
{
	double center = bezel.CenterX();
	double neckBottom = bezel.bottom + 2.5 * unit;
	double footBottom = neckBottom + 2 * unit;

	canvas.Fill(Ellipse(center, footBottom + 0.3 * unit, 9 * unit, 0.7 * unit),
		Rgb(0, 0, 0, 0.16));
	// The neck starts one unit inside the bezel, which is drawn over it later, so no gap shows at
	// the join.
	canvas.Fill(Polygon({{center - 2.3 * unit, bezel.bottom - unit},
			{center + 2.3 * unit, bezel.bottom - unit}, {center + 3.2 * unit, neckBottom},
			{center - 3.2 * unit, neckBottom}}),
		VerticalGradient(bezel.bottom, neckBottom, Rgb(104, 106, 114), Rgb(70, 72, 80)));
	canvas.Fill(RoundedRect(center - 8 * unit, neckBottom - 0.2 * unit, center + 8 * unit,
			footBottom, 0.9 * unit),
		VerticalGradient(neckBottom, footBottom, Rgb(96, 98, 106), Rgb(50, 52, 58)));
}

void
DrawBezel(Canvas& canvas, Box bezel, double unit)
{
	double radius = 1.5 * unit;
	canvas.Fill(RoundedRect(bezel.left + 0.5 * unit, bezel.top + 0.6 * unit,
			bezel.right + 0.5 * unit, bezel.bottom + 0.6 * unit, radius),
		Rgb(0, 0, 0, 0.14));
	canvas.Fill(RoundedRect(bezel.left, bezel.top, bezel.right, bezel.bottom, radius),
		Rgb(118, 120, 128));
	double rim = unit >= 2 ? 1 : 0.5;
	// Taking the rim off the radius as well keeps both corner arcs on the same centre, so the
	// lighter rim is evenly wide.
	canvas.Fill(RoundedRect(bezel.left + rim, bezel.top + rim, bezel.right - rim,
			bezel.bottom - rim, radius - rim),
		VerticalGradient(bezel.top, bezel.bottom, Rgb(82, 84, 92), Rgb(46, 48, 54)));
}

}	// namespace

Box
ScreenOf(Box bezel, double unit)
{
	// With a unit of 4, a bezel from (0, 0) to (100, 80) has its screen from (7, 7) to (93, 71).
	return {bezel.left + 1.75 * unit, bezel.top + 1.75 * unit, bezel.right - 1.75 * unit,
		bezel.bottom - 2.25 * unit};
}

void
DrawMonitor(Canvas& canvas, Box bezel, double unit, const Paint& screen)
{
	DrawStand(canvas, bezel, unit);
	DrawBezel(canvas, bezel, unit);

	Box glass = ScreenOf(bezel, unit);
	double edge = unit >= 2 ? 1 : 0.4;
	canvas.Fill(RoundedRect(glass.left - edge, glass.top - edge, glass.right + edge,
			glass.bottom + edge, 0.5 * unit + edge),
		Rgb(22, 22, 26));
	canvas.Fill(RoundedRect(glass.left, glass.top, glass.right, glass.bottom, 0.5 * unit), screen);

	// A power light only reads at picture size; on an icon it would be noise.
	if (unit >= 3) {
		canvas.Fill(Circle(bezel.right - 2.2 * unit, bezel.bottom - 1.1 * unit, 0.33 * unit),
			Rgb(96, 214, 110));
	}
}
