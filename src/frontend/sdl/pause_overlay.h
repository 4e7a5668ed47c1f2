#pragma once
// The pause sign: drawn by the window over the picture, never into the machine's screens.
#include <SDL.h>

// Dims the picture at `picture` and draws a panel with the pause bars and "PAUSED" in the middle.
void pause_overlay_draw(SDL_Renderer* renderer, const SDL_Rect& picture);
