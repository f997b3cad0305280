# Writes the AppStream file with its <releases> made from the changelog, so that the release
# history is kept once: cmake -DCHANGELOG=... -DTEMPLATE=... -DOUTPUT=... -P MetainfoReleases.cmake
# The changelog is in Debian's format, newest first: a heading line "orvalgrid (VERSION) ...",
# items "  * text" continued on lines indented by four, and a trailer " -- NAME  DATE".
# CMake lists are split at semicolons: the changelog's own stand in for them until written out.
file(READ "${CHANGELOG}" text)
string(REPLACE ";" "@SEMICOLON@" text "${text}")
string(REPLACE "\n" ";" lines "${text}")
set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)

# Adds an item of the changelog to the release being written, as XML text.
function(add_item item)
  string(REPLACE "@SEMICOLON@" ";" item "${item}")
  string(REPLACE "&" "&amp;" item "${item}")
  string(REPLACE "<" "&lt;" item "${item}")
  string(REPLACE ">" "&gt;" item "${item}")
  string(APPEND items "          <li>${item}</li>\n")
  set(items "${items}" PARENT_SCOPE)
endfunction()

set(releases "")
set(items "")
set(item "")
foreach(line IN LISTS lines)
  if(line MATCHES "^orvalgrid \\(([^)]+)\\)")
    set(version "${CMAKE_MATCH_1}")
  elseif(line MATCHES "^  \\* (.*)")
    if(item)
      add_item("${item}")
    endif()
    set(item "${CMAKE_MATCH_1}")
  elseif(line MATCHES "^    (.*)")
    string(APPEND item " ${CMAKE_MATCH_1}")
  elseif(line MATCHES "^ -- .*  [A-Za-z]+, ([0-9]+) ([A-Za-z]+) ([0-9]+) ")
    add_item("${item}")
    set(item "")
    list(FIND months "${CMAKE_MATCH_2}" month)
    math(EXPR month "${month} + 1" OUTPUT_FORMAT DECIMAL)
    string(LENGTH "${month}" digits)
    if(digits EQUAL 1)
      set(month "0${month}")
    endif()
    set(day "${CMAKE_MATCH_1}")
    string(LENGTH "${day}" digits)
    if(digits EQUAL 1)
      set(day "0${day}")
    endif()
    string(APPEND releases
      "    <release version=\"${version}\" date=\"${CMAKE_MATCH_3}-${month}-${day}\">\n"
      "      <description>\n        <ul>\n${items}        </ul>\n      </description>\n"
      "    </release>\n")
    set(items "")
  endif()
endforeach()

file(READ "${TEMPLATE}" metainfo)
string(REPLACE "@RELEASES@" "  <releases>\n${releases}  </releases>" metainfo "${metainfo}")
file(WRITE "${OUTPUT}" "${metainfo}")
