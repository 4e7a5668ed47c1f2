# The music file is written by hand in its own language; it goes into the game directory as is.
set(VORN_MUSIC_SOURCE ${CMAKE_CURRENT_SOURCE_DIR}/vorn.bgm)
add_custom_command(OUTPUT ${VORN_DATA_DIR}/vorn.bgm
  COMMAND ${CMAKE_COMMAND} -E copy ${VORN_MUSIC_SOURCE} ${VORN_DATA_DIR}/vorn.bgm
  DEPENDS ${VORN_MUSIC_SOURCE}
  COMMENT "Copying the music file")
add_custom_target(vorn_music DEPENDS ${VORN_DATA_DIR}/vorn.bgm)
add_dependencies(vorn_data vorn_music)
