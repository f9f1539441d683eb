/*
 * Loads a key-to-text table for each language asset and answers lookups from the selected one.
 * Generate fills data_, and ensureTables runs it again whenever the configured list differs from
 * the one the tables were built for. The selection current_ is a pointer into data_, so a rebuild
 * drops it and select sets it anew. SetLanguage selects and then runs the listeners through
 * notify, while GetString only selects.
 */
#include "core/Localization.hpp"

#include <cstdint>
#include <optional>
#include <set>

#include "core/GameData.hpp"
#include "platform/context/Context.hpp"
#include "platform/core/Format.hpp"
#include "platform/core/Log.hpp"
#include "platform/resources/Resources.hpp"

namespace {

// Rounds of notification allowed when listeners keep selecting other languages.
constexpr int kMaxNotifyRounds = 4;

// Only a backslash followed by n is converted; a backslash before another character, or at the
// very end, is copied. There is no escape for the backslash itself: two of them before an n give
// one backslash and a line break.
std::string unescapeLineBreaks(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '\\' && i + 1 < s.size() && s[i + 1] == 'n') {
      out += '\n';
      ++i;
    } else {
      out += s[i];
    }
  }
  return out;
}

// Well-formed UTF-8: no stray continuation bytes, no over-long forms, no surrogates, nothing
// above U+10FFFF.
bool validUtf8(std::string_view s) {
  for (size_t i = 0; i < s.size();) {
    const auto c = static_cast<unsigned char>(s[i]);
    if (c < 0x80) {
      ++i;
      continue;
    }
    size_t n;
    uint32_t cp;
    // The lead byte tells how many continuation bytes follow (n) and gives the top bits of the
    // code point. The bytes c0 and c1 could only begin over-long forms and f5 upwards only values
    // above the limit, so they fall through to the refusal, as stray continuation bytes do.
    if (c >= 0xc2 && c <= 0xdf) {
      n = 1;
      cp = c & 0x1f;
    } else if (c >= 0xe0 && c <= 0xef) {
      n = 2;
      cp = c & 0x0f;
    } else if (c >= 0xf0 && c <= 0xf4) {
      n = 3;
      cp = c & 0x07;
    } else {
      return false;
    }
    // The last continuation byte sits at i + n and must lie inside the text: a three-byte
    // character cut after two bytes has i = 0, n = 2 and size 2, and is refused.
    if (i + n >= s.size()) return false;
    for (size_t k = 1; k <= n; ++k) {
      const auto b = static_cast<unsigned char>(s[i + k]);
      if ((b & 0xc0) != 0x80) return false;
      cp = cp << 6 | (b & 0x3f);
    }
    // The smallest value that needs this length exposes over-long forms: e0 9f bf decodes to
    // 0x7ff, which is below 0x800 and would fit in two bytes.
    const uint32_t least = n == 1 ? 0x80 : n == 2 ? 0x800 : 0x10000;
    if (cp < least || cp > 0x10ffff || (cp >= 0xd800 && cp <= 0xdfff)) return false;
    i += n + 1;
  }
  return true;
}

// Each problem of a table is told once per process, however many scenes build the tables.
struct ReportedTables {
  std::set<std::string> said;
};

// The full message is the key, so the same table with a different count of bad lines is reported
// again.
void report(const std::string& message) {
  auto& said = plat::Context::current().single<ReportedTables>().said;
  if (said.insert(message).second) plat::log::warn(message);
}

}  // namespace

std::string_view Localization::trim(std::string_view s) {
  auto space = [](char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
  };
  while (!s.empty() && space(s.front())) s.remove_prefix(1);
  while (!s.empty() && space(s.back())) s.remove_suffix(1);
  return s;
}

// Numbers only count up and are not given out again after a remove, so an old id cannot match a
// later listener.
int Localization::LocalizeEvent::add(std::function<void()> listener) {
  const int id = nextId_++;
  listeners_.emplace_back(id, std::move(listener));
  return id;
}

void Localization::LocalizeEvent::remove(int id) {
  std::erase_if(listeners_, [id](const auto& l) { return l.first == id; });
}

bool Localization::LocalizeEvent::contains(int id) const {
  for (const auto& l : listeners_)
    if (l.first == id) return true;
  return false;
}

Localization::Table Localization::ParseTable(std::string_view text) {
  size_t tooLong = 0;
  return ParseTable(text, tooLong);
}

Localization::Table Localization::ParseTable(std::string_view text, size_t& tooLong) {
  LeftOut leftOut;
  Table table = ParseTable(text, leftOut);
  tooLong = leftOut.tooLong;
  return table;
}

Localization::Table Localization::ParseTable(std::string_view text, LeftOut& leftOut) {
  Table table;
  leftOut = {};
  // A table saved with a byte-order mark: the mark is no part of its first key.
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  size_t start = 0;
  // The number advances on skipped lines too, so a reported line number matches the one in the
  // file.
  for (size_t number = 1; start < text.size(); ++number) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view line = text.substr(start, end - start);
    start = end + 1;
    // The first bar splits the line and later ones belong to the text: "a | b | c" gives key "a"
    // and text "b | c". Lines without a bar are ignored silently, which leaves room for blank
    // lines and remarks.
    const size_t bar = line.find('|');
    if (bar == std::string_view::npos) continue;
    // The limit is measured on the raw line, with key, bar and white space included.
    if (line.size() > kMaxTextBytes) {
      ++leftOut.tooLong;
      continue;
    }
    if (!validUtf8(line)) {
      if (leftOut.notUtf8++ == 0) leftOut.firstNotUtf8 = number;
      continue;
    }
    // A key given twice keeps its first text.
    table.emplace(std::string(trim(line.substr(0, bar))),
                  unescapeLineBreaks(trim(line.substr(bar + 1))));
  }
  return table;
}

void Localization::Generate() {
  data_.clear();
  current_ = nullptr;
  // Messages name the file itself ("lang/ko" is read from .../lang/ko.txt).
  const auto fileOf = [](const std::string& path) {
    return plat::Resources::isSafePath(path)
               ? plat::Resources::whereIs(path, {".txt", ".json", ".csv"}).string()
               : plat::Resources::displayName(path);
  };
  for (const std::string& path : languages) {
    // A path listed for two language numbers is loaded once, and both numbers share its table.
    if (data_.count(path)) continue;
    std::string error;
    const auto text = plat::Resources::loadText(path, error);
    LeftOut leftOut;
    Table table = text ? ParseTable(*text, leftOut) : Table{};
    if (!text)
      report("Localization: no text table \"" + path + "\" (" + fileOf(path) + ": " + error + ")");
    else if (table.empty())
      report("Localization: " + fileOf(path) + ": no text line (\"key | text\") in the table");
    if (leftOut.tooLong > 0)
      report("Localization: " + fileOf(path) + ": " + plat::fmt::count(leftOut.tooLong, "line") +
             " longer than " + std::to_string(kMaxTextBytes) + " bytes left out");
    if (leftOut.notUtf8 > 0)
      report("Localization: " + fileOf(path) + ": " + plat::fmt::count(leftOut.notUtf8, "line") +
             " not valid UTF-8 left out (the first is line " +
             std::to_string(leftOut.firstNotUtf8) + ")");
    // A failed load is stored as an empty table. Its number stays selectable, with lookups
    // returning their keys, and the data_.at calls here and in select find an entry for every
    // configured path.
    data_.emplace(path, std::move(table));
  }
  // Every table should have the keys of the first one (the default language).
  if (!languages.empty()) {
    const Table& first = data_.at(languages.front());
    for (const std::string& path : languages) {
      const Table& other = data_.at(path);
      // The address test also covers the first path being listed again; empty tables have already
      // been reported above. Only keys missing against the first table count, extra ones go
      // unreported.
      if (&other == &first || other.empty()) continue;
      size_t missing = 0;
      for (const auto& entry : first) missing += other.count(entry.first) == 0 ? 1 : 0;
      if (missing > 0)
        report("Localization: " + fileOf(path) + ": " + plat::fmt::count(static_cast<long long>(missing), "key") + " of " +
               fileOf(languages.front()) + " missing");
    }
  }
  builtFor_ = languages;
  built_ = true;
}

void Localization::ensureTables() {
  if (built_ && builtFor_ == languages) return;
  Generate();
}

// The tables must be current before the pointer is taken, since a rebuild clears data_. Map
// entries do not move, so the pointer holds until the next Generate. A number out of range leaves
// the selection as it is.
bool Localization::select(int n) {
  ensureTables();
  if (n < 0 || static_cast<size_t>(n) >= languages.size()) return false;
  current_ = &data_.at(languages[static_cast<size_t>(n)]);
  return true;
}

void Localization::SetLanguage(int n) {
  if (!select(n)) return;
  notify();
}

void Localization::notify() {
  // A listener that selects another language does not notify from inside the round: the round
  // under way ends first, then everyone is told once more about the new selection.
  if (notifying_) return;
  notifying_ = true;
  for (int round = 0; round < kMaxNotifyRounds; ++round) {
    // The round is compared by table address. If SetLanguage(2) meets a listener that calls
    // SetLanguage(0), round one starts on table 2 and ends on table 0; round two starts and ends
    // on table 0, and the loop stops.
    const Table* told = current_;
    // Listeners may add or remove others while they run, so the round walks a copy. The contains
    // test skips those removed meanwhile; those added wait for the next round or notification.
    const auto listeners = onLocalize.listeners_;
    for (const auto& [id, listener] : listeners)
      if (onLocalize.contains(id) && listener) listener();
    if (current_ == told) break;
  }
  notifying_ = false;
}

std::string Localization::GetString(std::string_view key) {
  // During a notification the stored number is not consulted, as it may differ from the language
  // being announced.
  if (!languages.empty() && !notifying_) select(GameData::getInstance().LanguageNo);
  if (current_) {
    auto it = current_->find(std::string(key));
    if (it != current_->end()) return it->second;
  }
  return std::string(key);
}

std::string Localization::Get(std::string_view key) {
  Localization* instance = Instance();
  return instance ? instance->GetString(key) : std::string(key);
}
