# The glyph font vorn.fnt, compiled from its text grids.
vorn_bfnt_file(vorn_glyph_font glyphs vorn.fnt "glyph font"
  ${CMAKE_CURRENT_SOURCE_DIR}/glyphs/blocks.txt
  ${CMAKE_CURRENT_SOURCE_DIR}/glyphs/frame.txt
  ${CMAKE_CURRENT_SOURCE_DIR}/glyphs/labels.txt
)
# The blocks alone, at 1x and blurred as the compiler's second floor sees them.
set(blocks_sheet ${CMAKE_CURRENT_BINARY_DIR}/vorn_blocks.png)
add_custom_command(
  OUTPUT ${blocks_sheet}
  COMMAND bfnt_sheet --blocks ${VORN_DATA_DIR}/vorn.fnt ${blocks_sheet}
  DEPENDS bfnt_sheet vorn_glyph_font ${VORN_DATA_DIR}/vorn.fnt
  VERBATIM)
add_custom_target(vorn_blocks_sheet DEPENDS ${blocks_sheet})
add_dependencies(vorn_contact_sheets vorn_blocks_sheet)
