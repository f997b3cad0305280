// How the tool shows texts back: the captioned lines of the argument forms; locators
// upper-cased (UpperCaseInto) and named in messages come from calc/.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

#include "calc/grid.h"
#include "calc/problem_text.h"

namespace orvalgrid {

// A result line of the argument forms: "QRB:         1022.592 km", the text 13 columns in, or
// the caption and its colon alone for an empty text.
void WriteCaptioned(std::FILE* out, std::string_view caption, std::string_view text);

// A message on its own line, after the tool's name: "orvalgrid-qrb: cannot read log.adi: ...".
void Say(std::FILE* err, std::string_view message);

// Appends each line of messages to out after a prefix that names where it comes from, instead of
// the leading `replaced` a line has ("line 1: " where a message names no line).
void AppendRenamed(std::string& out, std::string_view messages, std::string_view prefix,
                   std::string_view replaced = {});

// A text from a datagram as one field of a line or a word of a message: white space, commas and
// control bytes shown as '?', so that no text breaks a line's fields or reaches the terminal raw.
std::string FieldText(std::string_view text);

}  // namespace orvalgrid
