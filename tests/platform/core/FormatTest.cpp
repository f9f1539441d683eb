/*
 * Pins down the exact text that number formatting yields, the ranges and repeatability of seeded
 * random draws, and the language picked from the locale variables. The formatting test is a list
 * of input and output pairs, while the random tests draw thousands of values and judge bounds and
 * averages. The language tests write to the process environment that detectLanguage answers from,
 * so they leave the variables unset when they end.
 */
#include <gtest/gtest.h>

#include "platform/core/Format.hpp"
#include "platform/core/Random.hpp"
#include "platform/device/Device.hpp"

namespace {

TEST(Format, GameNumberFormats) {
  using namespace plat::fmt;
  EXPECT_EQ(twoDigits(7), "07");
  EXPECT_EQ(twoDigits(12), "12");
  EXPECT_EQ(twoDigits(-3), "-03");
  // Ties round away from zero: 12.5 becomes 13 and -1234.25 becomes -1,234.3, where rounding to
  // even would give 12 and -1,234.2. A value that rounds to zero drops its minus sign, as -0.01
  // does.
  struct Case {
    double v;
    int decimals;
    const char* want;
  } cases[] = {{1234.5, 2, "1,234.50"}, {0.05, 1, "0.1"},   {999, 1, "999.0"},
               {1234567.891, 2, "1,234,567.89"}, {-1234.25, 1, "-1,234.3"}, {-0.01, 1, "0.0"},
               {12.5, 0, "13"}};
  for (const auto& c : cases) EXPECT_EQ(number(c.v, c.decimals), c.want) << c.v;
  EXPECT_EQ(grouped(1234567), "1,234,567");
  EXPECT_EQ(grouped(-1000), "-1,000");
  EXPECT_EQ(general(1.5f), "1.5");
  EXPECT_EQ(general(2.0f), "2");
  EXPECT_EQ(general(0.1f), "0.1");
  // Seven significant digits are kept, so the float nearest to one third, about 0.33333334, loses
  // its eighth.
  EXPECT_EQ(general(1.0f / 3.0f), "0.3333333");
  EXPECT_EQ(general(1e-5f), "1E-05");
  EXPECT_EQ(general(0.0001f), "0.0001");
  EXPECT_EQ(general(10000.0f), "10000");
  EXPECT_EQ(general(20.0f), "20");
  EXPECT_EQ(general(1234567.0f), "1234567");
  // Eight whole digits are one too many: the value is rounded to 1.234568 and takes an exponent,
  // while the seven digits above stay plain.
  EXPECT_EQ(general(12345678.0f), "1.234568E+07");
  EXPECT_EQ(general(-2.5f), "-2.5");
  EXPECT_EQ(general(0.0f), "0");
}

TEST(Random, SeededInclusiveRanges) {
  plat::Random a(7), b(7);
  bool sawLow = false, sawHigh = false;
  for (int i = 0; i < 2000; ++i) {
    int x = a.rangeInclusive(1, 3);
    EXPECT_EQ(x, b.rangeInclusive(1, 3));
    EXPECT_GE(x, 1);
    EXPECT_LE(x, 3);
    sawLow |= x == 1;
    sawHigh |= x == 3;
    int y = a.rangeExclusive(0, 4);
    // b repeats each draw of a even though the result is dropped; leaving one out would put the
    // two streams out of step and break the next comparison.
    b.rangeExclusive(0, 4);
    EXPECT_LT(y, 4);
    float f = a.range(-1.0f, 1.0f);
    b.range(-1.0f, 1.0f);
    EXPECT_GE(f, -1.0f);
    EXPECT_LE(f, 1.0f);
  }
  EXPECT_TRUE(sawLow && sawHigh);
  EXPECT_EQ(a.rangeExclusive(5, 5), 5);
}

TEST(Random, PointsInsideTheUnitSphereFillTheBallEvenly) {
  plat::Random r(11);
  // For 4000 points the inner share has a standard deviation of about sqrt(0.125 * 0.875 / 4000) =
  // 0.005, so the tolerance of 0.02 below is nearly four of them.
  int inner = 0, n = 4000;
  plat::Vec3 sum;
  for (int i = 0; i < n; ++i) {
    const plat::Vec3 p = r.insideUnitSphere();
    ASSERT_LE(p.sqrLength(), 1.0f);
    inner += p.length() <= 0.5f ? 1 : 0;
    sum += p;
  }
  // Uniform over the volume: an eighth lies within half the radius; the mean is the centre.
  EXPECT_NEAR(double(inner) / n, 0.125, 0.02);
  EXPECT_LT((sum / float(n)).length(), 0.05f);
}

TEST(Device, LanguageFromEnvironmentTellsChineseScriptsApart) {
  struct Case {
    const char* lang;
    plat::SystemLanguage want;
  } cases[] = {{"ko_KR.UTF-8", plat::SystemLanguage::Korean},
               {"ja_JP.UTF-8", plat::SystemLanguage::Japanese},
               {"zh_CN.UTF-8", plat::SystemLanguage::ChineseSimplified},
               {"zh_TW.UTF-8", plat::SystemLanguage::ChineseTraditional},
               {"zh", plat::SystemLanguage::Chinese},
               {"es_ES.UTF-8", plat::SystemLanguage::Spanish},
               {"fr_FR.UTF-8", plat::SystemLanguage::French},
               {"en_US.UTF-8", plat::SystemLanguage::English}};
  // LC_ALL and LC_MESSAGES outrank LANG, so a value inherited from the shell would decide every
  // row.
  for (const char* var : {"LANGUAGE", "LC_ALL", "LC_MESSAGES"}) unsetenv(var);
  for (const auto& c : cases) {
    setenv("LANG", c.lang, 1);
    EXPECT_EQ(plat::Device::detectLanguage(), c.want) << c.lang;
  }
  unsetenv("LANG");
}

// LC_ALL, then LC_MESSAGES, then LANG: the first one set decides, as for the C library, and
// LANGUAGE (a list for message catalogs) does not choose the locale.
TEST(Device, LanguageFollowsTheLocaleVariablesInTheLibraryOrder) {
  struct Case {
    const char *all, *messages, *lang, *language;
    plat::SystemLanguage want;
  } cases[] = {
      {"ja_JP.UTF-8", "es_ES.UTF-8", "ko_KR.UTF-8", nullptr, plat::SystemLanguage::Japanese},
      {nullptr, "es_ES.UTF-8", "ko_KR.UTF-8", nullptr, plat::SystemLanguage::Spanish},
      {"", "", "ko_KR.UTF-8", nullptr, plat::SystemLanguage::Korean},
      {nullptr, nullptr, "ko_KR.UTF-8", "ja", plat::SystemLanguage::Korean},
      {"C", nullptr, "ko_KR.UTF-8", nullptr, plat::SystemLanguage::English},
      {nullptr, "POSIX", "ko_KR.UTF-8", nullptr, plat::SystemLanguage::English},
      {nullptr, nullptr, "C.UTF-8", "ko", plat::SystemLanguage::English},
      {nullptr, nullptr, nullptr, "ko", plat::SystemLanguage::English},
  };
  // Null unsets the variable and "" sets it to nothing, two states the rows need to tell apart.
  const auto put = [](const char* name, const char* value) {
    if (value)
      setenv(name, value, 1);
    else
      unsetenv(name);
  };
  for (const Case& c : cases) {
    put("LC_ALL", c.all);
    put("LC_MESSAGES", c.messages);
    put("LANG", c.lang);
    put("LANGUAGE", c.language);
    EXPECT_EQ(plat::Device::detectLanguage(), c.want)
        << (c.all ? c.all : "-") << " " << (c.messages ? c.messages : "-") << " "
        << (c.lang ? c.lang : "-");
  }
  for (const char* var : {"LANGUAGE", "LC_ALL", "LC_MESSAGES"}) unsetenv(var);
  unsetenv("LANG");
}

}  // namespace
