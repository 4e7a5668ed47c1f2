# The glyph font vorn.fnt, compiled from its text grids.
set(VORN_GLYPH_SOURCES
  ${CMAKE_CURRENT_SOURCE_DIR}/glyphs/blocks.txt
  ${CMAKE_CURRENT_SOURCE_DIR}/glyphs/frame.txt
  ${CMAKE_CURRENT_SOURCE_DIR}/glyphs/labels.txt
)
add_custom_command(
  OUTPUT ${VORN_DATA_DIR}/vorn.fnt
  COMMAND bfnt_compile glyphs ${VORN_DATA_DIR}/vorn.fnt ${VORN_GLYPH_SOURCES}
  DEPENDS bfnt_compile ${VORN_GLYPH_SOURCES}
  COMMENT "Compiling the glyph font vorn.fnt"
  VERBATIM)
add_custom_target(vorn_glyph_font DEPENDS ${VORN_DATA_DIR}/vorn.fnt)
add_dependencies(vorn_data vorn_glyph_font)

# Contact sheet for looking at the glyphs: cmake --build <dir> --target vorn_contact_sheets
add_custom_command(
  OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/vorn_fnt.png
  COMMAND bfnt_sheet ${VORN_DATA_DIR}/vorn.fnt ${CMAKE_CURRENT_BINARY_DIR}/vorn_fnt.png
  DEPENDS bfnt_sheet ${VORN_DATA_DIR}/vorn.fnt
  VERBATIM)
if(NOT TARGET vorn_contact_sheets)
  add_custom_target(vorn_contact_sheets)
endif()
add_custom_target(vorn_fnt_sheet DEPENDS ${CMAKE_CURRENT_BINARY_DIR}/vorn_fnt.png)
add_dependencies(vorn_contact_sheets vorn_fnt_sheet)
