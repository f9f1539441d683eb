#pragma once
// Reads comma-separated text resources into records: the first line names the columns, every
// later line is one record mapping column names to integers, floats or texts.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

class CSVReader {
 public:
  using Value = std::variant<int32_t, float, std::string>;
  using Record = std::map<std::string, Value>;

  // A comma outside double quotes.
  static constexpr const char* SPLIT_RE = R"(,(?=(?:[^"]*"[^"]*")*(?![^"]*")))";
  // CR LF, LF CR, LF or CR, tried in that order.
  static constexpr const char* LINE_SPLIT_RE = "\r\n|\n\r|\n|\r";
  static constexpr char TRIM_CHARS = '"';

  // The records of the text resource at `file`, in line order; empty when there is no such
  // resource or it has fewer than two lines.
  static std::vector<Record> Read(std::string_view file);

  // The same for a text already in memory.
  static std::vector<Record> Parse(const std::string& text);

  // The pieces between the matches of LINE_SPLIT_RE and of SPLIT_RE, empty pieces kept (also
  // the last one). Both scan the text once, so a line of any length splits in linear time.
  static std::vector<std::string_view> SplitLines(std::string_view text);
  static std::vector<std::string_view> SplitFields(std::string_view line);
};
