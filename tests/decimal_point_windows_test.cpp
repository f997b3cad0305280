// On Windows the separator comes from the user's regional settings: one ASCII character, or "."
// when it is anything else. The test changes the setting as the regional settings dialog does
// (it lands in HKCU\Control Panel\International, sDecimal) and reads it back from there.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "numtext/decimal_point.h"
#include "numtext/format.h"

namespace orvalgrid {
namespace {

constexpr const wchar_t* kInternational = L"Control Panel\\International";

std::wstring Separator() {
  wchar_t value[16] = {};
  DWORD size = sizeof value;
  RegGetValueW(HKEY_CURRENT_USER, kInternational, L"sDecimal", RRF_RT_REG_SZ, nullptr, value,
               &size);
  return value;
}

void SetSeparator(const std::wstring& separator) {
  ASSERT_TRUE(SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, separator.c_str()));
  ASSERT_EQ(Separator(), separator);
  ReadLocaleDecimalPoint();
}

// Each change is read afresh, as on the system's announcement of a settings change; the
// setting the user had is back afterwards.
TEST(LocaleDecimalPoint, FromTheRegionalSettings) {
  const std::wstring before = Separator();
  struct Row {
    const wchar_t* separator;
    char point;
  };
  const Row rows[] = {
      {L",", ','}, {L"\u066B", '.'}, {L",", ','}, {L"::", '.'}, {L".", '.'},
  };
  for (const Row& row : rows) {
    SetSeparator(row.separator);
    EXPECT_EQ(LocaleDecimalPoint(), row.point);
  }
  SetSeparator(L",");
  EXPECT_EQ(FormatGeneral(FromDecimal("1234.5678"), 7), "1234,568");
  SetSeparator(before);
}

}  // namespace
}  // namespace orvalgrid
