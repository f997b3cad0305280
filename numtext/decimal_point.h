// The decimal separator every number is written with: the user's, from LC_NUMERIC.
#pragma once

namespace orvalgrid {

// The separator in force; "." until ReadLocaleDecimalPoint has run.
char LocaleDecimalPoint();

// Reads the separator of the user's locale (LC_ALL, LC_NUMERIC, LANG) afresh, without touching
// the process's own locale. A separator of more than one byte, or a locale that cannot be
// loaded, gives ".". Called at start-up and again when the user's settings change; texts
// already written keep the separator they were written with.
void ReadLocaleDecimalPoint();

}  // namespace orvalgrid
