// The comma-separated text reader: header and records, quoted commas, numbers, skipped lines.
#include <gtest/gtest.h>

#include <string>
#include <variant>

#include "LocalizationFixture.hpp"
#include "core/CSVReader.hpp"

namespace {

using Value = CSVReader::Value;

TEST(CSVReaderParse, HeaderThenOneRecordPerLineWithTypedValues) {
  const auto rows = CSVReader::Parse(
      "id,name,speed,note\n"
      "1,\"Goblin, small\",1.5,plain\n"
      ",skipped,0,line starting with a comma\n"
      "2,Orc,3,\"quoted\"\n");
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].at("id"), Value(int32_t{1}));
  EXPECT_EQ(rows[0].at("name"), Value(std::string("Goblin, small")));
  EXPECT_EQ(rows[0].at("speed"), Value(1.5f));
  EXPECT_EQ(rows[0].at("note"), Value(std::string("plain")));
  EXPECT_EQ(rows[1].at("id"), Value(int32_t{2}));
  EXPECT_EQ(rows[1].at("speed"), Value(int32_t{3}));
  EXPECT_EQ(rows[1].at("note"), Value(std::string("quoted")));
}

TEST(CSVReaderParse, FieldValuesByKind) {
  const std::pair<const char*, Value> cases[] = {
      {"42", int32_t{42}},
      {"-7", int32_t{-7}},
      {"+5", int32_t{5}},
      {"2147483647", int32_t{2147483647}},
      {"2147483648", 2147483648.0f},  // too big for an integer: a float
      {"0.25", 0.25f},
      {"1e3", 1000.0f},
      {"abc", std::string("abc")},
      {"12abc", std::string("12abc")},
      {"a\\b\\c", std::string("abc")},  // backslashes are removed
      {"\"\"x\"\"", std::string("x")},  // every leading and trailing quote goes
      {"nan", std::string("nan")},
      {"", std::string("")},
  };
  for (const auto& [field, want] : cases) {
    const auto rows = CSVReader::Parse(std::string("k,v\nrow,") + field + "\n");
    ASSERT_EQ(rows.size(), 1u) << field;
    EXPECT_EQ(rows[0].at("v"), want) << field;
  }
}

TEST(CSVReaderParse, EveryLineEndWorksAndShortTextsGiveNothing) {
  for (const char* eol : {"\n", "\r\n", "\r", "\n\r"}) {
    const std::string text = std::string("a,b") + eol + "1,2" + eol + "3,4";
    const auto rows = CSVReader::Parse(text);
    ASSERT_EQ(rows.size(), 2u) << "line end " << int(eol[0]);
    EXPECT_EQ(rows[1].at("b"), Value(int32_t{4}));
  }
  EXPECT_TRUE(CSVReader::Parse("").empty());
  EXPECT_TRUE(CSVReader::Parse("only,a,header").empty());
}

TEST(CSVReaderParse, ShortRowsFillOnlyTheirColumnsAndRepeatedNamesOverwrite) {
  const auto rows = CSVReader::Parse("a,b,a\n1\n2,3,4\n");
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].size(), 1u);
  EXPECT_EQ(rows[1].at("a"), Value(int32_t{4}));
}

using CSVReaderRead = LocalizationFixture;

TEST_F(CSVReaderRead, ReadsATextResourceAndGivesNothingForAMissingOne) {
  write("data/table.csv", "name,count\nrings,3\nswords,5\n");
  const auto rows = CSVReader::Read("data/table");
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[1].at("name"), Value(std::string("swords")));
  EXPECT_TRUE(CSVReader::Read("data/none").empty());
  EXPECT_TRUE(CSVReader::Read("../data/table").empty());
}

}  // namespace
