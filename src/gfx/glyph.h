#pragma once
// The game's own glyph font: loading it into the user glyphs, and text drawn in its glyphs.

int glyph_backup();
int glyph_load(const char* path);
int glyph_restore();
// Drops a saved copy that no glyph_restore will put back (its machine is gone).
void glyph_backup_discard();
void glyph_text_draw(int x, int y, int step, const char* text, int colour);
