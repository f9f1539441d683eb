#pragma once
// The per-language text tables. `languages` lists one text asset per language number (0 the
// default language, 1 Korean, 2 Japanese, 3 simplified Chinese, 4 Spanish); each line of an
// asset holding a "|" is key "|" text, both trimmed, and "\n" in a text is a line break.
//
// GetString follows the stored language (GameData.LanguageNo) on every lookup; SetLanguage
// selects a language and tells the onLocalize listeners. A lookup's own reselection never
// notifies, and while the listeners are being told, lookups keep the language just selected:
// a listener that looks texts up can never start another round of notifications.
#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/Singleton.hpp"

class Localization : public Singleton<Localization> {
  PLAT_COMPONENT(Localization)

 public:
  using Table = std::unordered_map<std::string, std::string>;

  // Listeners of the language change, without arguments.
  class LocalizeEvent {
   public:
    int add(std::function<void()> listener);
    void remove(int id);
    bool contains(int id) const;
    size_t size() const { return listeners_.size(); }

   private:
    friend class Localization;
    std::vector<std::pair<int, std::function<void()>>> listeners_;
    int nextId_ = 1;
  };

  Localization() = default;
  // A copy (instantiate) takes the configured assets, not the tables, selection or listeners.
  Localization(const Localization& o) : Singleton<Localization>(o), languages(o.languages) {}

  static void describe(plat::Describe<Localization>& d) {
    d.field("languages", &Localization::languages)
        .method("SetLanguage", &Localization::SetLanguage);
  }

  // Resource paths of the text assets, entry n for language number n.
  std::vector<std::string> languages;
  LocalizeEvent onLocalize;

  // Builds every asset's table anew.
  void Generate();
  // Selects language `n` and notifies the listeners; a number outside the configured assets
  // changes nothing and notifies nobody.
  void SetLanguage(int n);
  // The stored language's text for `key`, or `key` itself.
  std::string GetString(std::string_view key);
  // The same through the scene's instance; `key` itself when there is none.
  static std::string Get(std::string_view key);

  // The selected table, none before the first selection.
  const Table* CurrentData() const { return current_; }
  // The tables built so far, by asset path.
  const std::map<std::string, Table>& data() const { return data_; }

  // One asset's text as a table (LF and CRLF line ends alike).
  static Table ParseTable(std::string_view text);
  // The same, counting the lines with a "|" that were left out because their text is longer
  // than kMaxTextBytes (no screen shows such a text; it would only exhaust the renderer).
  static Table ParseTable(std::string_view text, size_t& tooLong);
  // The lines left out of a table and why.
  struct LeftOut {
    size_t tooLong = 0;
    // Lines with a "|" whose bytes are not UTF-8, and the number of the first (from 1).
    size_t notUtf8 = 0, firstNotUtf8 = 0;
  };
  static Table ParseTable(std::string_view text, LeftOut& leftOut);
  static constexpr size_t kMaxTextBytes = 4096;

 private:
  // Without leading and trailing white space (space, tab, CR, LF, VT, FF).
  static std::string_view trim(std::string_view s);
  void ensureTables();
  // Selects language `n` without notifying; false when `n` is out of range.
  bool select(int n);
  void notify();

  std::map<std::string, Table> data_;
  std::vector<std::string> builtFor_;
  bool built_ = false;
  const Table* current_ = nullptr;
  bool notifying_ = false;
};
