# The glyph font vorn.fnt, compiled from its text grids.
vorn_bfnt_file(vorn_glyph_font glyphs vorn.fnt "glyph font"
  ${CMAKE_CURRENT_SOURCE_DIR}/glyphs/blocks.txt
  ${CMAKE_CURRENT_SOURCE_DIR}/glyphs/frame.txt
  ${CMAKE_CURRENT_SOURCE_DIR}/glyphs/labels.txt
)
