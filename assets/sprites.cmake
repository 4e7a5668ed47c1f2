# The sprite set vorn.gp0, compiled from its text grids and palette.
set(VORN_SPRITE_SOURCES
  ${CMAKE_CURRENT_SOURCE_DIR}/sprites/palette.txt
  ${CMAKE_CURRENT_SOURCE_DIR}/sprites/play.txt
  ${CMAKE_CURRENT_SOURCE_DIR}/sprites/score_entry.txt
  ${CMAKE_CURRENT_SOURCE_DIR}/sprites/intro.txt
  ${CMAKE_CURRENT_SOURCE_DIR}/sprites/title.txt
)
add_custom_command(
  OUTPUT ${VORN_DATA_DIR}/vorn.gp0
  COMMAND bfnt_compile sprites ${VORN_DATA_DIR}/vorn.gp0 ${VORN_SPRITE_SOURCES}
  DEPENDS bfnt_compile ${VORN_SPRITE_SOURCES}
  COMMENT "Compiling the sprite set vorn.gp0"
  VERBATIM)
add_custom_target(vorn_sprite_set DEPENDS ${VORN_DATA_DIR}/vorn.gp0)
add_dependencies(vorn_data vorn_sprite_set)

# Contact sheet for looking at the sprites: cmake --build <dir> --target vorn_contact_sheets
add_custom_command(
  OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/vorn_gp0.png
  COMMAND bfnt_sheet ${VORN_DATA_DIR}/vorn.gp0 ${CMAKE_CURRENT_BINARY_DIR}/vorn_gp0.png
  DEPENDS bfnt_sheet ${VORN_DATA_DIR}/vorn.gp0
  VERBATIM)
if(NOT TARGET vorn_contact_sheets)
  add_custom_target(vorn_contact_sheets)
endif()
add_custom_target(vorn_gp0_sheet DEPENDS ${CMAKE_CURRENT_BINARY_DIR}/vorn_gp0.png)
add_dependencies(vorn_contact_sheets vorn_gp0_sheet)
