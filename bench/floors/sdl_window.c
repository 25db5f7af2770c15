/* The floor of a window's start-up through SDL2 without GL: its video set up as the window
 * display sets it up, one window of the program's size with a plain surface, filled and shown;
 * it then waits for events until it is killed. */
#include <SDL.h>

int
main(void)
{
	SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
	SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
	SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
	if (SDL_Init(SDL_INIT_VIDEO) != 0)
		return 1;
	SDL_Window* window = SDL_CreateWindow("floor", SDL_WINDOWPOS_CENTERED,
		SDL_WINDOWPOS_CENTERED, 455, 141, SDL_WINDOW_SHOWN);
	if (window == NULL)
		return 1;
	SDL_Surface* surface = SDL_GetWindowSurface(window);
	SDL_FillRect(surface, NULL, SDL_MapRGB(surface->format, 216, 216, 216));
	SDL_UpdateWindowSurface(window);
	SDL_Event event;
	while (SDL_WaitEvent(&event) == 1) {
	}
	return 0;
}
