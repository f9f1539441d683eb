/*
 * Turns comma-separated text into typed records in one pass down: Read loads the text, Parse
 * splits it into lines and fields, and each value is cleaned and then typed by its spelling. The
 * splitters return views into the caller's text, which must outlive them; the finished records own
 * their strings. A missing resource or a text without data lines gives an empty result, not an
 * error.
 */
#include "core/CSVReader.hpp"

#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstdlib>

#include "platform/resources/Resources.hpp"

namespace {

// Strips leading and trailing double quotes and removes every backslash.
std::string cleanField(std::string_view field) {
  size_t b = field.find_first_not_of(CSVReader::TRIM_CHARS);
  // An empty field, or one made of quotes alone, becomes an empty text.
  if (b == std::string::npos) return {};
  size_t e = field.find_last_not_of(CSVReader::TRIM_CHARS);
  std::string out;
  out.reserve(e - b + 1);
  for (size_t i = b; i <= e; ++i)
    if (field[i] != '\\') out += field[i];
  return out;
}

// Numbers may stand between white space.
std::string_view numberText(std::string_view s) {
  const size_t b = s.find_first_not_of(" \t\r\n\v\f");
  if (b == std::string_view::npos) return {};
  return s.substr(b, s.find_last_not_of(" \t\r\n\v\f") - b + 1);
}

bool readInt(std::string_view s, int32_t& out) {
  s = numberText(s);
  // std::from_chars does not accept a leading plus sign.
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  if (s.empty()) return false;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  // The whole text must be used up, so "12a" is no integer, and neither is a number beyond 32
  // bits.
  return ec == std::errc() && end == s.data() + s.size();
}

// Plain decimal numbers with an optional exponent; no hexadecimal, infinity or NaN.
bool readFloat(std::string_view s, float& out) {
  s = numberText(s);
  if (s.empty()) return false;
  // std::strtof would also take "inf", "nan" and "0x10", so other characters are refused
  // beforehand.
  for (char c : s)
    if (!(std::isdigit(static_cast<unsigned char>(c)) || c == '.' || c == '-' || c == '+' ||
          c == 'e' || c == 'E'))
      return false;
  const std::string text(s);
  char* end = nullptr;
  // strtof reports a range error only through errno and never clears it, so an old error would
  // reject a good number.
  errno = 0;
  const float v = std::strtof(text.c_str(), &end);
  if (end != text.c_str() + text.size() || errno == ERANGE) return false;
  out = v;
  return true;
}

// Integers are tried first, so "5" is stored as int32_t but "5.0" as float; code reading the
// variant must expect both in one column. "3000000000" is too large for an integer and becomes a
// float. What fits neither stays text.
CSVReader::Value toValue(const std::string& field) {
  int32_t i = 0;
  if (readInt(field, i)) return i;
  float f = 0;
  if (readFloat(field, f)) return f;
  return field;
}

}  // namespace

std::vector<std::string_view> CSVReader::SplitLines(std::string_view text) {
  std::vector<std::string_view> lines;
  size_t begin = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c != '\r' && c != '\n') continue;
    lines.push_back(text.substr(begin, i - begin));
    // A line feed and a carriage return in either order end one line together.
    if (i + 1 < text.size() && (text[i + 1] == '\r' || text[i + 1] == '\n') && text[i + 1] != c)
      ++i;
    begin = i + 1;
  }
  // A text that ends in a line break yields one more, empty line here; Parse skips it.
  lines.push_back(text.substr(begin));
  return lines;
}

std::vector<std::string_view> CSVReader::SplitFields(std::string_view line) {
  // A comma separates fields when an even number of double quotes follows it on the line.
  size_t quotesAfter = 0;
  for (char c : line)
    if (c == '"') ++quotesAfter;
  std::vector<std::string_view> fields;
  size_t begin = 0;
  for (size_t i = 0; i < line.size(); ++i) {
    if (line[i] == '"') {
      // The count starts with all quotes and drops as they are passed. In a,"b,c",d the three
      // commas see 2, 1 and 0 quotes ahead, so only the middle one stays inside its field.
      --quotesAfter;
    } else if (line[i] == ',' && quotesAfter % 2 == 0) {
      fields.push_back(line.substr(begin, i - begin));
      begin = i + 1;
    }
  }
  fields.push_back(line.substr(begin));
  return fields;
}

std::vector<CSVReader::Record> CSVReader::Parse(const std::string& text) {
  std::vector<Record> records;
  const std::vector<std::string_view> lines = SplitLines(text);
  if (lines.size() < 2) return records;
  const std::vector<std::string_view> header = SplitFields(lines[0]);
  for (size_t i = 1; i < lines.size(); ++i) {
    const std::vector<std::string_view> values = SplitFields(lines[i]);
    // Blank lines and rows with an empty first column are dropped. The test is on the raw field,
    // so a first column written as "" keeps its row.
    if (values.empty() || values[0].empty()) continue;
    Record entry;
    // A short row lacks its last columns in the record, so look keys up with care; surplus values
    // are ignored. Header names are used as written, quotes included, and a repeated name keeps
    // the last value.
    for (size_t j = 0; j < header.size() && j < values.size(); ++j)
      entry[std::string(header[j])] = toValue(cleanField(values[j]));
    records.push_back(std::move(entry));
  }
  return records;
}

std::vector<CSVReader::Record> CSVReader::Read(std::string_view file) {
  const auto text = plat::Resources::loadText(file);
  if (!text) return {};
  return Parse(*text);
}
