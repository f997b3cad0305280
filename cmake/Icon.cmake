# The program's icon is drawn once, in frontend/orvalgrid.svg; every picture of it is rendered
# from that drawing at build time.
find_program(RSVG_CONVERT rsvg-convert REQUIRED)
set(ORVALGRID_ICON_DRAWING ${PROJECT_SOURCE_DIR}/frontend/orvalgrid.svg)

# Renders the icon size pixels square into the PNG file output.
function(orvalgrid_icon_png size output)
  get_filename_component(folder ${output} DIRECTORY)
  add_custom_command(OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}
    COMMAND ${RSVG_CONVERT} --width=${size} --height=${size} --output=${output}
      ${ORVALGRID_ICON_DRAWING}
    DEPENDS ${ORVALGRID_ICON_DRAWING} VERBATIM)
endfunction()
