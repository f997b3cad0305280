# Every Windows program's resources: a manifest (Windows 10 and later, per-monitor DPI awareness,
# the common controls' visual styles, no elevation), the icon and a version resource. The icon is
# written at build time from the window's XPM, by a small program of our own that runs where the
# tests run (under Wine when cross-building).
enable_language(RC)

add_executable(xpm-to-ico ${PROJECT_SOURCE_DIR}/win32/xpm_to_ico.cpp)
set(ORVALGRID_ICON ${PROJECT_BINARY_DIR}/orvalgrid.ico)
add_custom_command(OUTPUT ${ORVALGRID_ICON}
  COMMAND ${CMAKE_CROSSCOMPILING_EMULATOR} $<TARGET_FILE:xpm-to-ico>
    ${PROJECT_SOURCE_DIR}/frontend/orvalgrid.xpm ${ORVALGRID_ICON}
  DEPENDS xpm-to-ico ${PROJECT_SOURCE_DIR}/frontend/orvalgrid.xpm
  WORKING_DIRECTORY ${PROJECT_BINARY_DIR}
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
