#ifndef MARTEN_PLATFORM_SDL_H
#define MARTEN_PLATFORM_SDL_H

// SDL 1.2: window, events, clock and surfaces. SDL_image and SDL_mixer are
// included where they are used.
#include <SDL/SDL.h>

#endif
