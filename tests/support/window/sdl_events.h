#pragma once
// SDL events as the window's input sees them from a player's keyboard, window manager and pad.
#include <SDL.h>

SDL_Event key_down(SDL_Keycode sym, uint16_t mod = KMOD_NONE,
                   SDL_Scancode code = SDL_SCANCODE_UNKNOWN);
// A key held down: the key-down SDL repeats.
SDL_Event key_held(SDL_Keycode sym);
SDL_Event text(const char* utf8);
SDL_Event window_event(SDL_WindowEventID id);
// A button of SDL's virtual pad (`pad`, as `seen` by a controller opened on it) held until SDL
// has seen it, then let go likewise.
void pad_press(SDL_Joystick* pad, SDL_GameController* seen, SDL_GameControllerButton b);
