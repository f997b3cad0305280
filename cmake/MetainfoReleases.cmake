# Writes the AppStream file with its <releases> made from the changelog, so that the release
# history is kept once: cmake -DCHANGELOG=... -DTEMPLATE=... -DOUTPUT=... -P MetainfoReleases.cmake
# Debian's dpkg-parsechangelog reads the changelog, entry by entry, newest first: its version,
# its time and its changes, whose items are "* text" lines continued by deeper indented ones.
cmake_minimum_required(VERSION 3.25)

# A field of the changelog's entry at offset, or empty past the last.
function(entry_field offset field out)
  execute_process(
    COMMAND dpkg-parsechangelog -l "${CHANGELOG}" --offset ${offset} --count 1 -S ${field}
    OUTPUT_VARIABLE value OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
  set(${out} "${value}" PARENT_SCOPE)
endfunction()

# Adds an item to the release being written, as XML text.
function(add_item item)
  string(REPLACE "@SEMICOLON@" ";" item "${item}")
  string(REPLACE "&" "&amp;" item "${item}")
  string(REPLACE "<" "&lt;" item "${item}")
  string(REPLACE ">" "&gt;" item "${item}")
  string(APPEND items "          <li>${item}</li>\n")
  set(items "${items}" PARENT_SCOPE)
endfunction()

# The entry's items, "* text" lines continued by deeper indented ones, as XML list items. CMake
# lists are split at semicolons: the changes' own stand in for them until written out.
function(release_items changes out)
  string(REPLACE ";" "@SEMICOLON@" changes "${changes}")
  string(REPLACE "\n" ";" lines "${changes}")
  set(items "")
  set(item "")
  foreach(line IN LISTS lines)
    if(line MATCHES "^  \\* (.*)")
      if(item)
        add_item("${item}")
      endif()
      set(item "${CMAKE_MATCH_1}")
    elseif(line MATCHES "^    (.*)")
      string(APPEND item " ${CMAKE_MATCH_1}")
    endif()
  endforeach()
  if(item)
    add_item("${item}")
  endif()
  set(${out} "${items}" PARENT_SCOPE)
endfunction()

set(releases "")
set(offset 0)
while(TRUE)
  entry_field(${offset} Version version)
  if(version STREQUAL "")
    break()
  endif()
  entry_field(${offset} Timestamp timestamp)
  execute_process(COMMAND date -u -d @${timestamp} +%F OUTPUT_VARIABLE date
                  OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
  entry_field(${offset} Changes changes)
  release_items("${changes}" items)
  string(APPEND releases
    "    <release version=\"${version}\" date=\"${date}\">\n"
    "      <description>\n        <ul>\n${items}        </ul>\n      </description>\n"
    "    </release>\n")
  math(EXPR offset "${offset} + 1")
endwhile()

file(READ "${TEMPLATE}" metainfo)
string(REPLACE "@RELEASES@" "  <releases>\n${releases}  </releases>" metainfo "${metainfo}")
file(WRITE "${OUTPUT}" "${metainfo}")
