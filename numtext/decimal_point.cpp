#include "numtext/decimal_point.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <langinfo.h>
#include <locale.h>
#endif

namespace orvalgrid {
namespace {

char decimalPoint = '.';

// The user's separator if it is a single byte (on Windows, a single ASCII character), else '.'.
char UserDecimalPoint() {
#ifdef _WIN32
  // The separator of the user's regional settings, up to three characters and the terminator.
  wchar_t separator[4] = {};
  const int length = GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_SDECIMAL, separator, 4);
  if (length == 2 && separator[0] > 0 && separator[0] < 0x80)
    return static_cast<char>(separator[0]);
  return '.';
#else
  const locale_t user = newlocale(LC_NUMERIC_MASK, "", nullptr);
  if (user == nullptr) return '.';
  const char* radix = nl_langinfo_l(RADIXCHAR, user);
  const char separator = radix != nullptr && radix[0] != '\0' && radix[1] == '\0' ? radix[0] : '.';
  freelocale(user);
  return separator;
#endif
}

}  // namespace

char LocaleDecimalPoint() { return decimalPoint; }

void ReadLocaleDecimalPoint() { decimalPoint = UserDecimalPoint(); }

void UseDecimalPoint(std::string_view separator) {
  const bool ascii = separator.size() == 1 && separator[0] > 0 && separator[0] < 0x7f;
  decimalPoint = ascii ? separator[0] : '.';
}

}  // namespace orvalgrid
