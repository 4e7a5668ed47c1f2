#pragma once
// SDL events as the window's input sees them from a player's keyboard and window manager.
#include <SDL.h>

SDL_Event key_down(SDL_Keycode sym, uint16_t mod = KMOD_NONE,
                   SDL_Scancode code = SDL_SCANCODE_UNKNOWN);
// A key held down: the key-down SDL repeats.
SDL_Event key_held(SDL_Keycode sym);
SDL_Event text(const char* utf8);
SDL_Event window_event(SDL_WindowEventID id);
