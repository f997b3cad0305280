#include <algorithm>
#include <clocale>
#include <cstdlib>
#include <string>

#ifndef _WIN32
#include <locale.h>
#endif

#include "extended/extended.h"

namespace orvalgrid {

// The program's own locale may use "," as its separator; constants are always written with ".".
Extended FromDecimal(const char* text) {
#ifdef _WIN32
  // MinGW's strtold reads the separator of the C run-time's locale (setlocale) and has no
  // variant that takes a locale: the text's "." becomes that separator instead.
  std::string local(text);
  std::replace(local.begin(), local.end(), '.', *std::localeconv()->decimal_point);
  return std::strtold(local.c_str(), nullptr);
#else
  static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", nullptr);
  return strtold_l(text, nullptr, cLocale);
#endif
}

}  // namespace orvalgrid
