# The desktop icons in the hicolor sizes, from the numbered "11" block of the sprite set.
set(VORN_ICON_PICTURE 9)
# 192 and 512 are the sizes a web app manifest asks for.
set(VORN_ICON_SIZES 16 32 48 64 128 192 256 512)
# Laid out as under share/icons, so that the folder installs as it stands.
set(VORN_ICON_DIR ${CMAKE_BINARY_DIR}/icons CACHE INTERNAL "The built desktop icon theme folders")
set(vorn_icon_files)
foreach(size ${VORN_ICON_SIZES})
  set(folder ${VORN_ICON_DIR}/hicolor/${size}x${size}/apps)
  set(icon ${folder}/vorn.png)
  add_custom_command(
    OUTPUT ${icon}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}
    COMMAND icon_render ${VORN_DATA_DIR}/vorn.gp0 ${VORN_ICON_PICTURE} ${size} ${icon}
    DEPENDS icon_render ${VORN_DATA_DIR}/vorn.gp0
    COMMENT "Rendering the ${size}x${size} icon"
    VERBATIM)
  list(APPEND vorn_icon_files ${icon})
endforeach()
add_custom_target(vorn_icons ALL DEPENDS ${vorn_icon_files})
