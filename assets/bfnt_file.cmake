# A data file in the bitmap font format, compiled from text grids into the game directory, and
# its contact sheet (cmake --build <dir> --target vorn_contact_sheets).
if(NOT TARGET vorn_contact_sheets)
  add_custom_target(vorn_contact_sheets)
endif()

function(vorn_bfnt_file target kind file description)
  set(sources ${ARGN})
  set(out ${VORN_DATA_DIR}/${file})
  add_custom_command(
    OUTPUT ${out}
    COMMAND bfnt_compile ${kind} ${out} ${sources}
    DEPENDS bfnt_compile ${sources}
    COMMENT "Compiling the ${description} ${file}"
    VERBATIM)
  add_custom_target(${target} DEPENDS ${out})
  add_dependencies(vorn_data ${target})

  string(REPLACE "." "_" sheet_name ${file})
  set(sheet ${CMAKE_CURRENT_BINARY_DIR}/${sheet_name}.png)
  add_custom_command(
    OUTPUT ${sheet}
    COMMAND bfnt_sheet ${out} ${sheet}
    DEPENDS bfnt_sheet ${out}
    VERBATIM)
  add_custom_target(${target}_sheet DEPENDS ${sheet})
  add_dependencies(vorn_contact_sheets ${target}_sheet)
endfunction()
