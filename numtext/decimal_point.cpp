#include "numtext/decimal_point.h"

#include <langinfo.h>
#include <locale.h>

namespace orvalgrid {
namespace {

char decimalPoint = '.';

}  // namespace

char LocaleDecimalPoint() { return decimalPoint; }

void ReadLocaleDecimalPoint() {
  decimalPoint = '.';
  const locale_t user = newlocale(LC_NUMERIC_MASK, "", nullptr);
  if (user == nullptr) return;
  const char* radix = nl_langinfo_l(RADIXCHAR, user);
  if (radix != nullptr && radix[0] != '\0' && radix[1] == '\0') decimalPoint = radix[0];
  freelocale(user);
}

}  // namespace orvalgrid
