# Reads the window's Designer form (FORM, already configured) and writes its layout as a C++
# table (OUTPUT) for the Win32 window: the window's frame, caption and font, then every control
# in the form's order with its class, place, size, text and font, then the tab order. The form
# stays the one source of the layout; nothing of it is copied by hand.
#
#   cmake -DFORM=form1.ui -DOUTPUT=form1_table.h -P FormTable.cmake

file(READ "${FORM}" form)

# The text of the first <property name="NAME"> in a widget's own part, decoded; empty if none.
function(property_text widget name out)
  set(text "")
  if(widget MATCHES "<property name=\"${name}\"[^>]*>[ \n]*<string>([^<]*)</string>")
    set(text "${CMAKE_MATCH_1}")
    string(REPLACE "&lt;" "<" text "${text}")
    string(REPLACE "&gt;" ">" text "${text}")
    string(REPLACE "&quot;" "\"" text "${text}")
    string(REPLACE "&apos;" "'" text "${text}")
    string(REPLACE "&amp;" "&" text "${text}")
    if(text MATCHES "[\"\\\\]" OR NOT text MATCHES "^[ -~]*$")
      message(FATAL_ERROR "${FORM}: property ${name}: \"${text}\" is not plain ASCII text")
    endif()
  endif()
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

# x, y, width and height of a <rect> property, as "x, y, width, height".
function(property_rect widget name out)
  if(NOT widget MATCHES "<property name=\"${name}\"[^>]*>[ \n]*<rect>[ \n]*<x>(-?[0-9]+)</x>[ \n]*<y>(-?[0-9]+)</y>[ \n]*<width>([0-9]+)</width>[ \n]*<height>([0-9]+)</height>")
    message(FATAL_ERROR "${FORM}: no ${name} rectangle in\n${widget}")
  endif()
  set(${out} "${CMAKE_MATCH_1}, ${CMAKE_MATCH_2}, ${CMAKE_MATCH_3}, ${CMAKE_MATCH_4}" PARENT_SCOPE)
endfunction()

# A widget's own font as "L\"family\", points"; the window's font is written as its own.
function(property_font widget out)
  set(font "nullptr, 0")
  if(widget MATCHES "<property name=\"font\">[ \n]*<font>[ \n]*<family>([^<]*)</family>[ \n]*<pointsize>([0-9]+)</pointsize>")
    set(font "L\"${CMAKE_MATCH_1}\", ${CMAKE_MATCH_2}")
  endif()
  set(${out} "${font}" PARENT_SCOPE)
endfunction()

# Each widget's own part: from its opening tag to the next widget's (or the end).
string(REPLACE ";" "\\;" form "${form}")
string(REGEX REPLACE "<widget " ";<widget " parts "${form}")
list(POP_FRONT parts)

set(controls "")
foreach(part IN LISTS parts)
  if(NOT part MATCHES "^<widget class=\"([^\"]+)\" name=\"([^\"]+)\">")
    message(FATAL_ERROR "${FORM}: cannot read the widget at\n${part}")
  endif()
  set(class "${CMAKE_MATCH_1}")
  set(name "${CMAKE_MATCH_2}")
  if(name STREQUAL "Form1")
    property_rect("${part}" outerFrame frame)
    property_text("${part}" windowTitle caption)
    property_font("${part}" font)
    set(window "inline constexpr FormWindow kForm1Window = {${frame}, L\"${caption}\", ${font}};")
    continue()
  endif()
  if(class STREQUAL "orvalgrid::TLabel")
    set(kind kLabel)
  elseif(class STREQUAL "orvalgrid::TStaticText")
    set(kind kStaticText)
  elseif(class STREQUAL "orvalgrid::TMaskEdit")
    set(kind kMaskEdit)
  else()
    continue()  # the scroll area's client widget: the Win32 window scrolls its own client area
  endif()
  property_rect("${part}" geometry rect)
  property_text("${part}" text text)
  property_font("${part}" font)
  string(APPEND controls "    {L\"${name}\", ControlKind::${kind}, ${rect}, L\"${text}\", ${font}},\n")
endforeach()

string(REGEX MATCHALL "<tabstop>[^<]+</tabstop>" stops "${form}")
set(tab_order "")
foreach(stop IN LISTS stops)
  string(REGEX REPLACE "</?tabstop>" "" stop "${stop}")
  string(APPEND tab_order "L\"${stop}\", ")
endforeach()

file(WRITE "${OUTPUT}.new" "// Made from ${FORM} at build time: edit the form, not this file.
#pragma once

#include \"win32/form_table.h\"

namespace orvalgrid {

${window}

inline constexpr FormControl kForm1Controls[] = {
${controls}};

inline constexpr const wchar_t* kForm1TabOrder[] = {${tab_order}};

}  // namespace orvalgrid
")
file(COPY_FILE "${OUTPUT}.new" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.new")
