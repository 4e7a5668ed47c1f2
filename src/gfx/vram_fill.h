#pragma once
// Filling pixels of the drawing page, clipped to the screen.

// Every pixel from (x1, y1) to (x2, y2), both included, that lies on the screen takes the colour.
void vram_fill_box(long x1, long y1, long x2, long y2, int colour);
