#include "core/CSVReader.hpp"

#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <regex>

#include "platform/resources/Resources.hpp"

namespace {

// Splits at every match of `re`, keeping empty pieces, also the last one.
std::vector<std::string> split(const std::string& text, const std::regex& re) {
  std::vector<std::string> out;
  auto begin = text.cbegin();
  for (std::sregex_iterator it(text.cbegin(), text.cend(), re), end; it != end; ++it) {
    out.emplace_back(begin, (*it)[0].first);
    begin = (*it)[0].second;
  }
  out.emplace_back(begin, text.cend());
  return out;
}

// Strips leading and trailing double quotes and removes every backslash.
std::string cleanField(const std::string& field) {
  size_t b = field.find_first_not_of(CSVReader::TRIM_CHARS);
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
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  if (s.empty()) return false;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && end == s.data() + s.size();
}

// Plain decimal numbers with an optional exponent; no hexadecimal, infinity or NaN.
bool readFloat(std::string_view s, float& out) {
  s = numberText(s);
  if (s.empty()) return false;
  for (char c : s)
    if (!(std::isdigit(static_cast<unsigned char>(c)) || c == '.' || c == '-' || c == '+' ||
          c == 'e' || c == 'E'))
      return false;
  const std::string text(s);
  char* end = nullptr;
  errno = 0;
  const float v = std::strtof(text.c_str(), &end);
  if (end != text.c_str() + text.size() || errno == ERANGE) return false;
  out = v;
  return true;
}

CSVReader::Value toValue(const std::string& field) {
  int32_t i = 0;
  if (readInt(field, i)) return i;
  float f = 0;
  if (readFloat(field, f)) return f;
  return field;
}

}  // namespace

std::vector<CSVReader::Record> CSVReader::Parse(const std::string& text) {
  static const std::regex lineRe(LINE_SPLIT_RE);
  static const std::regex fieldRe(SPLIT_RE);
  std::vector<Record> records;
  const std::vector<std::string> lines = split(text, lineRe);
  if (lines.size() < 2) return records;
  const std::vector<std::string> header = split(lines[0], fieldRe);
  for (size_t i = 1; i < lines.size(); ++i) {
    const std::vector<std::string> values = split(lines[i], fieldRe);
    if (values.empty() || values[0].empty()) continue;
    Record entry;
    for (size_t j = 0; j < header.size() && j < values.size(); ++j)
      entry[header[j]] = toValue(cleanField(values[j]));
    records.push_back(std::move(entry));
  }
  return records;
}

std::vector<CSVReader::Record> CSVReader::Read(std::string_view file) {
  const auto text = plat::Resources::loadText(file);
  if (!text) return {};
  return Parse(*text);
}
