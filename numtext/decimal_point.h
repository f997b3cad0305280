// The decimal separator every number is written with: the user's, from LC_NUMERIC.
#pragma once

#include <string_view>

namespace orvalgrid {

// The separator in force; "." until ReadLocaleDecimalPoint has run.
char LocaleDecimalPoint();

// Reads the separator of the user's locale (LC_ALL, LC_NUMERIC, LANG) afresh, without touching
// the process's own locale. A separator of more than one byte, or a locale that cannot be
// loaded, gives ".". Called at start-up and again when the user's settings change; texts
// already written keep the separator they were written with.
void ReadLocaleDecimalPoint();

// Makes separator the one in force where there is no locale to read (a web page takes its
// reader's language's): one ASCII character, else ".".
void UseDecimalPoint(std::string_view separator);

}  // namespace orvalgrid
