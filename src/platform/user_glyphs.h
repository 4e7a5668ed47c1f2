#pragma once
// the user-defined glyph memory

class UserGlyphs {};
