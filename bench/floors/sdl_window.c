/* The floor of the window display's start-up through SDL2 without GL: its video set up as the
 * window display sets it up (its input method with an empty compose table), one window of
 * the size given with the title given and an icon of the program's icon size (32 x 32), as
 * the window display's window has, and a plain surface, its content drawn and shown, and
 * drawn again whenever it is exposed, until it is killed.
 *
 *   sdl_window WIDTH HEIGHT TITLE */
#include <SDL.h>
#include <stdlib.h>

/* A desktop blue with a light window and its darker bar on it, so that the pixels hold more
 * than one value, as the window display's first frame does. */
static void
draw(SDL_Window* window)
{
	SDL_Surface* surface = SDL_GetWindowSurface(window);
	SDL_FillRect(surface, NULL, SDL_MapRGB(surface->format, 51, 102, 152));
	SDL_Rect face = {surface->w / 4, surface->h / 4, surface->w / 2, surface->h / 4};
	SDL_FillRect(surface, &face, SDL_MapRGB(surface->format, 216, 216, 216));
	SDL_Rect bar = {face.x, face.y, face.w, 20};
	SDL_FillRect(surface, &bar, SDL_MapRGB(surface->format, 156, 156, 156));
	SDL_UpdateWindowSurface(window);
}

int
main(int argc, char** argv)
{
	if (argc != 4)
		return 1;
	int width = atoi(argv[1]), height = atoi(argv[2]);
	SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
	SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
	SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
	SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
	/* Nothing here is typed into, so the input method gets an empty compose table, as the
	 * window display gives it, rather than the locale's half megabyte. */
	setenv("XCOMPOSEFILE", "/dev/null", 0);
	if (width <= 0 || height <= 0 || SDL_Init(SDL_INIT_VIDEO) != 0)
		return 1;
	SDL_Window* window = SDL_CreateWindow(argv[3], SDL_WINDOWPOS_CENTERED,
		SDL_WINDOWPOS_CENTERED, width, height, SDL_WINDOW_SHOWN);
	SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormat(0, 32, 32, 32, SDL_PIXELFORMAT_ARGB8888);
	if (window == NULL || icon == NULL)
		return 1;
	SDL_Rect half = {0, 0, 16, 32};
	SDL_FillRect(icon, NULL, SDL_MapRGB(icon->format, 216, 216, 216));
	SDL_FillRect(icon, &half, SDL_MapRGB(icon->format, 51, 102, 152));
	SDL_SetWindowIcon(window, icon);
	SDL_FreeSurface(icon);
	draw(window);
	SDL_Event event;
	while (SDL_WaitEvent(&event) == 1) {
		if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_EXPOSED)
			draw(window);
	}
	return 0;
}
