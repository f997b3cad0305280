// The separator comes from the user's LC_NUMERIC: one byte, or "." when it is longer or missing.
#include "numtext/decimal_point.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "numtext/format.h"
#include "tests/locale_builder.h"

namespace orvalgrid {
namespace {

// Switches the user's locale as a settings change would; the C locale is back after each test.
class LocaleDecimalPointTest : public ::testing::Test {
 protected:
  void SetUp() override {
    german_ = testing::LocalePath("de_DE", "de_DE.UTF-8");
    pashto_ = testing::LocalePath("ps_AF", "ps_AF.UTF-8");  // U+066B: two bytes in UTF-8
    ASSERT_FALSE(german_.empty() || pashto_.empty()) << "localedef could not build the locales";
  }
  void TearDown() override {
    unsetenv("LOCPATH");
    setenv("LC_ALL", "C", 1);
    ReadLocaleDecimalPoint();
  }
  static void UseLocale(const std::string& path, const char* name) {
    setenv("LOCPATH", path.c_str(), 1);
    setenv("LC_ALL", name, 1);
    ReadLocaleDecimalPoint();
  }

  std::string german_;
  std::string pashto_;
};

TEST_F(LocaleDecimalPointTest, CommaFromAGermanLocale) {
  UseLocale(german_, "de_DE.UTF-8");
  EXPECT_EQ(LocaleDecimalPoint(), ',');
  EXPECT_EQ(FormatGeneral(FromDecimal("1234.5678"), 7), "1234,568");
  EXPECT_EQ(FormatGeneral(FromDecimal("0.00001234"), 7), "1,234E-5");
  EXPECT_EQ(FormatGeneral(FromInt(1000), 4), "1000") << "no separator without fraction digits";
}

TEST_F(LocaleDecimalPointTest, EachReadingReplacesTheLast) {
  struct Row {
    const std::string& path;
    const char* name;
    char point;
  };
  const Row rows[] = {
      {german_, "de_DE.UTF-8", ','}, {pashto_, "ps_AF.UTF-8", '.'},       // longer than one byte
      {german_, "de_DE.UTF-8", ','}, {german_, "xx_NOWHERE.UTF-8", '.'},  // no such locale
      {german_, "de_DE.UTF-8", ','}, {german_, "C", '.'},
  };
  for (const Row& row : rows) {
    UseLocale(row.path, row.name);
    EXPECT_EQ(LocaleDecimalPoint(), row.point) << row.name;
  }
}

}  // namespace
}  // namespace orvalgrid
