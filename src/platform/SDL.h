#ifndef MARTEN_PLATFORM_SDL_H
#define MARTEN_PLATFORM_SDL_H

// SDL 1.2: window, events, clock and surfaces. SDL_image and SDL_mixer are
// included where they are used.
#include <SDL/SDL.h>

#ifdef __EMSCRIPTEN__
// The browser's SDL (emscripten's JavaScript implementation) lacks a few
// SDL 1.2 names; these stand in for them with the same meaning.
extern "C" Uint8* SDL_GetKeyState(int* numkeys);
#ifndef SDL_NUMEVENTS
#define SDL_NUMEVENTS 32
#endif
#endif

#endif
