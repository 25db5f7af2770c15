/* The floor of the window display's start-up through SDL2 without GL: its video set up as the
 * window display sets it up, one window of the size given with a plain surface, its content
 * drawn and shown, and drawn again whenever it is exposed, until it is killed.
 *
 *   sdl_window WIDTH HEIGHT */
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
	if (argc != 3)
		return 1;
	int width = atoi(argv[1]), height = atoi(argv[2]);
	SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
	SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
	SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
	if (width <= 0 || height <= 0 || SDL_Init(SDL_INIT_VIDEO) != 0)
		return 1;
	SDL_Window* window = SDL_CreateWindow("floor", SDL_WINDOWPOS_CENTERED,
		SDL_WINDOWPOS_CENTERED, width, height, SDL_WINDOW_SHOWN);
	if (window == NULL)
		return 1;
	draw(window);
	SDL_Event event;
	while (SDL_WaitEvent(&event) == 1) {
		if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_EXPOSED)
			draw(window);
	}
	return 0;
}
