# Every Windows program's resources: a manifest (Windows 10 and later, per-monitor DPI awareness,
# the common controls' visual styles, no elevation), the icon and a version resource. The icon
# file holds the drawing rendered at the sizes Windows shows (the largest compressed as PNG),
# packed by icotool.
enable_language(RC)
include(cmake/Icon.cmake)

find_program(ICOTOOL icotool REQUIRED)
set(ORVALGRID_ICON ${PROJECT_BINARY_DIR}/orvalgrid.ico)
set(pictures)
foreach(size 16 20 24 32 40 48 64)
  orvalgrid_icon_png(${size} ${PROJECT_BINARY_DIR}/icon/${size}.png)
  list(APPEND pictures ${PROJECT_BINARY_DIR}/icon/${size}.png)
endforeach()
orvalgrid_icon_png(256 ${PROJECT_BINARY_DIR}/icon/256.png)
add_custom_command(OUTPUT ${ORVALGRID_ICON}
  COMMAND ${ICOTOOL} --create --output=${ORVALGRID_ICON} ${pictures}
    --raw=${PROJECT_BINARY_DIR}/icon/256.png
  DEPENDS ${pictures} ${PROJECT_BINARY_DIR}/icon/256.png
  VERBATIM)
add_custom_target(program-icon DEPENDS ${ORVALGRID_ICON})

function(add_windows_resources target description)
  set(NAME ${target})
  set(DESCRIPTION "${description}")
  set(ICON ${ORVALGRID_ICON})
  set(MANIFEST ${CMAKE_CURRENT_BINARY_DIR}/${target}.manifest)
  configure_file(${PROJECT_SOURCE_DIR}/win32/program.manifest.in ${MANIFEST} @ONLY)
  configure_file(${PROJECT_SOURCE_DIR}/win32/program.rc.in ${CMAKE_CURRENT_BINARY_DIR}/${target}.rc
                 @ONLY)
  target_sources(${target} PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/${target}.rc)
  set_source_files_properties(${CMAKE_CURRENT_BINARY_DIR}/${target}.rc PROPERTIES
    OBJECT_DEPENDS "${ORVALGRID_ICON};${MANIFEST}")
  add_dependencies(${target} program-icon)
endfunction()
