#pragma once
// The window's menu drawn over the paused game, as the help is: a 640x400 overlay.
#include "frontend/common/options.h"
#include "frontend/sdl/overlay_image.h"
#include "frontend/sdl/overlay_texts.h"
#include "frontend/sdl/window_menu.h"

OverlayImage menu_overlay(const WindowMenu& menu, const Options& settings, Language language);
// The row of the present page at a height of the overlay (a click); -1 above the rows.
int menu_row_at(int overlay_y);
