// The comma-separated text reader: header and records, quoted commas, numbers, skipped lines.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "LocalizationFixture.hpp"
#include "core/CSVReader.hpp"

namespace {

using Value = CSVReader::Value;

// The first line names the columns, and each later line becomes a record looked up by those names.
// The line with an empty first field gives no record, so three data lines make two rows.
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
  // The type is chosen field by field, not per column: 3 is an integer here although the row above
  // holds the float 1.5. Comparing two Values compares the held type too, so 3.0f would not match.
  EXPECT_EQ(rows[1].at("speed"), Value(int32_t{3}));
  EXPECT_EQ(rows[1].at("note"), Value(std::string("quoted")));
}

// A field becomes an integer if it fits one, else a float, else a string. The whole field has to
// be numeric: "12abc" stays text instead of giving 12.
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
    // The field goes in the second column because a line starting with a comma is skipped. In the
    // first column, the empty field would produce no row to check.
    const auto rows = CSVReader::Parse(std::string("k,v\nrow,") + field + "\n");
    ASSERT_EQ(rows.size(), 1u) << field;
    EXPECT_EQ(rows[0].at("v"), want) << field;
  }
}

TEST(CSVReaderParse, EveryLineEndWorksAndShortTextsGiveNothing) {
  for (const char* eol : {"\n", "\r\n", "\r", "\n\r"}) {
    // The last line has no line end, so this also shows that the final record is read without one.
    const std::string text = std::string("a,b") + eol + "1,2" + eol + "3,4";
    const auto rows = CSVReader::Parse(text);
    ASSERT_EQ(rows.size(), 2u) << "line end " << int(eol[0]);
    EXPECT_EQ(rows[1].at("b"), Value(int32_t{4}));
  }
  EXPECT_TRUE(CSVReader::Parse("").empty());
  EXPECT_TRUE(CSVReader::Parse("only,a,header").empty());
}

// Columns are filled from left to right. In the second row "a" first gets 2 and then 4 from the
// repeated column, so the last one wins. The short row has no entry at all for "b".
TEST(CSVReaderParse, ShortRowsFillOnlyTheirColumnsAndRepeatedNamesOverwrite) {
  const auto rows = CSVReader::Parse("a,b,a\n1\n2,3,4\n");
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].size(), 1u);
  EXPECT_EQ(rows[1].at("a"), Value(int32_t{4}));
}

// The splits the separator patterns describe, read the slow and plain way: the line pattern's
// alternatives are tried in the pattern's order at each place, and the field pattern's comma
// is one with an even number of double quotes after it, counted afresh for every comma.
std::vector<std::string> splitAtLineEnds(const std::string& text) {
  // The alternatives come from the reader's own pattern, so this works only while that pattern is
  // plain text separated by bars.
  std::vector<std::string> alternatives(1);
  for (char c : std::string_view(CSVReader::LINE_SPLIT_RE)) {
    if (c == '|')
      alternatives.emplace_back();
    else
      alternatives.back() += c;
  }
  std::vector<std::string> out(1);
  for (size_t i = 0; i < text.size();) {
    // Takes the first alternative that fits, not the longest. A two-character line end counts as
    // one only if the pattern lists it before its single characters.
    const auto end =
        std::find_if(alternatives.begin(), alternatives.end(),
                     [&](const std::string& a) { return text.compare(i, a.size(), a) == 0; });
    if (end == alternatives.end()) {
      out.back() += text[i++];
    } else {
      out.emplace_back();
      i += end->size();
    }
  }
  return out;
}

std::vector<std::string> splitAtFieldCommas(const std::string& text) {
  std::vector<std::string> out(1);
  for (size_t i = 0; i < text.size(); ++i) {
    // In a,"b,c" the first comma has two quotes after it and splits; the second has one and stays
    // in its field. Recounting for every comma is quadratic, which is acceptable for short texts
    // only.
    if (text[i] == ',' && std::count(text.begin() + long(i) + 1, text.end(), '"') % 2 == 0)
      out.emplace_back();
    else
      out.back() += text[i];
  }
  return out;
}

std::vector<std::string> strings(const std::vector<std::string_view>& views) {
  return {views.begin(), views.end()};
}

// The expected pieces are written by hand and checked against both the reader and the plain
// splitters, so the random test below can rely on the latter.
TEST(CSVReaderSplit, FieldsAndLinesAsThePatternsSplitThem) {
  struct Case {
    const char* text;
    std::vector<std::string> fields;
  } fieldCases[] = {
      {"", {""}},
      {"a,b,c", {"a", "b", "c"}},
      {",,", {"", "", ""}},
      {"\"a,b\",c", {"\"a,b\"", "c"}},
      {"\"say \"\"hi\"\", you\",2", {"\"say \"\"hi\"\", you\"", "2"}},
      {"\"\",\"\"", {"\"\"", "\"\""}},
      // A comma with an odd number of quotes after it stays inside its field.
      {"a,\"open,b", {"a,\"open", "b"}},
      {"x\",y,z", {"x\"", "y", "z"}},
      {"1,\"\",3", {"1", "\"\"", "3"}},
  };
  for (const Case& c : fieldCases) {
    EXPECT_EQ(strings(CSVReader::SplitFields(c.text)), c.fields) << c.text;
    EXPECT_EQ(splitAtFieldCommas(c.text), c.fields) << c.text;
  }
  // Pairs are taken from the left: in "a\n\r\nb" the first two characters form one line end and
  // the remaining "\n" another, which leaves one empty line between a and b.
  struct LineCase {
    const char* text;
    std::vector<std::string> lines;
  } lineCases[] = {
      {"a\r\nb\n\rc\nd\re", {"a", "b", "c", "d", "e"}},
      {"a\n\nb", {"a", "", "b"}},
      {"a\r\n\rb", {"a", "", "b"}},
      {"a\n\r\nb", {"a", "", "b"}},
      {"a\n", {"a", ""}},
      {"", {""}},
  };
  for (const LineCase& c : lineCases) {
    EXPECT_EQ(strings(CSVReader::SplitLines(c.text)), c.lines);
    EXPECT_EQ(splitAtLineEnds(c.text), c.lines);
  }
}

TEST(CSVReaderSplit, ShortRandomTextsSplitExactlyLikeThePatterns) {
  // The fixed seed produces the same texts on every run, so a failure can be repeated.
  std::mt19937 random(7);
  const char alphabet[] = {'a', ',', '"', '\r', '\n', '\\'};
  for (int round = 0; round < 3000; ++round) {
    std::string text(random() % 14, ' ');
    for (char& c : text) c = alphabet[random() % sizeof alphabet];
    EXPECT_EQ(strings(CSVReader::SplitLines(text)), splitAtLineEnds(text));
    EXPECT_EQ(strings(CSVReader::SplitFields(text)), splitAtFieldCommas(text));
  }
}

// A splitter that recounted the quotes for every comma, as splitAtFieldCommas does, would need
// quadratic time on this line.
TEST(CSVReaderParse, AMegabyteLineOfFieldsParses) {
  std::string header = "first";
  std::string line = "\"1,5\"";
  // Header and line grow together, so each field has a column name of its own and the size check
  // at the end can equate columns with fields.
  for (int i = 1; line.size() < (1u << 20); ++i) {
    header += ",c" + std::to_string(i);
    line += ",v" + std::to_string(i);
  }
  const auto rows = CSVReader::Parse(header + "\n" + line + "\n");
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].at("first"), Value(std::string("1,5")));
  EXPECT_EQ(rows[0].at("c1000"), Value(std::string("v1000")));
  EXPECT_EQ(rows[0].size(), CSVReader::SplitFields(line).size());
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
