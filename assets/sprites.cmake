# The sprite set vorn.gp0, compiled from its text grids and palette.
vorn_bfnt_file(vorn_sprite_set sprites vorn.gp0 "sprite set"
  ${CMAKE_CURRENT_SOURCE_DIR}/sprites/palette.txt
  ${CMAKE_CURRENT_SOURCE_DIR}/sprites/play.txt
  ${CMAKE_CURRENT_SOURCE_DIR}/sprites/score_entry.txt
  ${CMAKE_CURRENT_SOURCE_DIR}/sprites/intro.txt
  ${CMAKE_CURRENT_SOURCE_DIR}/sprites/title.txt
)
