#include <locale.h>

#include <clocale>
#include <cstdlib>

#include "extended/extended.h"

namespace orvalgrid {

Extended FromDecimal(const char* text) {
  // The program's own locale may use "," as its separator; constants are always written with ".".
  static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", nullptr);
  return strtold_l(text, nullptr, cLocale);
}

}  // namespace orvalgrid
