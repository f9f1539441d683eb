// Checks the five language tables under assets/text/ against each other, against the text keys
// the game's screens ask for, and against every key that code or scene files name literally.
//
// The tables are read with a small reader of the table format kept here: each line holding a "|"
// is key "|" text, both trimmed; a backslash followed by "n" in a text is a line break; lines
// without "|" are ignored.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/resources/AssetsDir.hpp"

namespace {

namespace fs = std::filesystem;

// Table file names in language-number order: 0 default (English), 1 Korean, 2 Japanese,
// 3 simplified Chinese, 4 Spanish.
const std::vector<std::string> kLanguages = {"en", "ko", "ja", "zh-Hans", "es"};

struct Entry {
  std::string key;
  std::string text;
  int line;
};

struct Table {
  std::string name;
  std::string raw;
  std::vector<Entry> entries;                // in file order, duplicates kept
  std::map<std::string, std::string> byKey;  // first occurrence wins
};

std::string trim(const std::string& s) {
  const char* ws = " \t\r\n\v\f";
  const auto b = s.find_first_not_of(ws);
  if (b == std::string::npos) return "";
  const auto e = s.find_last_not_of(ws);
  return s.substr(b, e - b + 1);
}

std::string unescapeLineBreaks(const std::string& s) {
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

std::vector<Entry> parseTable(const std::string& raw) {
  std::vector<Entry> entries;
  std::istringstream in(raw);
  std::string line;
  int number = 0;
  while (std::getline(in, line, '\n')) {
    ++number;
    const auto bar = line.find('|');
    if (bar == std::string::npos) continue;
    entries.push_back(
        {trim(line.substr(0, bar)), unescapeLineBreaks(trim(line.substr(bar + 1))), number});
  }
  return entries;
}

std::string readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

fs::path assetsDir() { return fs::path(CASTLE_ASSETS_DIR); }
fs::path tablePath(const std::string& name) { return assetsDir() / "text" / (name + ".txt"); }

const std::vector<Table>& tables() {
  static const std::vector<Table> all = [] {
    std::vector<Table> out;
    for (const auto& name : kLanguages) {
      Table t;
      t.name = name;
      t.raw = readFile(tablePath(name));
      t.entries = parseTable(t.raw);
      for (const auto& e : t.entries) t.byKey.emplace(e.key, e.text);
      out.push_back(std::move(t));
    }
    return out;
  }();
  return all;
}

const Table& defaultTable() { return tables().front(); }

// True when `s` is well-formed UTF-8 (no overlong forms, no surrogates, nothing above U+10FFFF).
bool isValidUtf8(const std::string& s) {
  size_t i = 0;
  while (i < s.size()) {
    const auto c = static_cast<unsigned char>(s[i]);
    int len = 0;
    unsigned cp = 0;
    if (c < 0x80) {
      ++i;
      continue;
    } else if ((c & 0xE0) == 0xC0) {
      len = 2;
      cp = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
      len = 3;
      cp = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
      len = 4;
      cp = c & 0x07;
    } else {
      return false;
    }
    if (i + len > s.size()) return false;
    for (int k = 1; k < len; ++k) {
      const auto cc = static_cast<unsigned char>(s[i + k]);
      if ((cc & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (cc & 0x3F);
    }
    if ((len == 2 && cp < 0x80) || (len == 3 && cp < 0x800) || (len == 4 && cp < 0x10000) ||
        cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
      return false;
    }
    i += len;
  }
  return true;
}

// Where the digits from `i` on end (`i` when there is none).
size_t digitsEnd(const std::string& text, size_t i) {
  while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
  return i;
}

// The length of the composite-format placeholder "{index[,alignment][:format]}" that starts at
// `at` (index and alignment numbers, the alignment may be negative, the format holds no brace),
// or 0 when none starts there.
size_t placeholderAt(const std::string& text, size_t at) {
  if (text[at] != '{') return 0;
  size_t i = digitsEnd(text, at + 1);
  if (i == at + 1) return 0;
  if (i < text.size() && text[i] == ',') {
    const size_t number = i + 1 < text.size() && text[i + 1] == '-' ? i + 2 : i + 1;
    i = digitsEnd(text, number);
    if (i == number) return 0;
  }
  if (i < text.size() && text[i] == ':') i = std::min(text.find_first_of("{}", i), text.size());
  return i < text.size() && text[i] == '}' ? i + 1 - at : 0;
}

// The composite-format placeholders of a text ("{0}", "{1:N1}", ...), sorted; `stray` receives
// every brace that belongs to no placeholder.
std::multiset<std::string> placeholders(const std::string& text, std::string* stray) {
  std::multiset<std::string> found;
  if (stray) stray->clear();
  for (size_t i = 0; i < text.size();) {
    if (const size_t length = placeholderAt(text, i)) {
      found.insert(text.substr(i, length));
      i += length;
      continue;
    }
    if (stray && (text[i] == '{' || text[i] == '}')) *stray += text[i];
    ++i;
  }
  return found;
}

std::string join(const std::multiset<std::string>& items) {
  std::string out;
  for (const auto& s : items) out += (out.empty() ? "" : " ") + s;
  return out.empty() ? "(none)" : out;
}

// Expands a key pattern in which each "#" stands for every number of its range, in order.
void expandPattern(const std::string& pattern, const std::vector<std::pair<int, int>>& ranges,
                   size_t rangeIndex, std::vector<std::string>* out) {
  const auto hash = pattern.find('#');
  if (hash == std::string::npos || rangeIndex >= ranges.size()) {
    out->push_back(pattern);
    return;
  }
  for (int n = ranges[rangeIndex].first; n <= ranges[rangeIndex].second; ++n) {
    expandPattern(pattern.substr(0, hash) + std::to_string(n) + pattern.substr(hash + 1), ranges,
                  rangeIndex + 1, out);
  }
}

struct Family {
  std::string pattern;
  std::vector<std::pair<int, int>> ranges;
};

// Key families the screens build from a prefix and a number.
const std::vector<Family> kFamilies = {
    {"menuBtn_#", {{0, 13}}},
    {"ShopMenuTitleText_#", {{0, 5}}},
    {"ShopTitleText_#", {{12, 34}}},
    {"TitleShopStatTxt1_#", {{12, 34}}},
    {"StageTip_#", {{1, 25}}},
    {"tutorTxt#", {{0, 9}}},
    {"tutorCap#", {{0, 9}}},
    {"Hero#", {{0, 9}}},
    {"UnitInfoTxt_#", {{0, 9}}},
    {"Skill_#", {{0, 9}}},
    {"SkillNameTxt_#", {{0, 9}}},
    {"Skill_Info_#", {{0, 9}}},
    {"Title_UnitStatTxt_#", {{0, 5}}},
    {"Title_SkillStatTxt_#", {{0, 2}}},
    {"Title_WeaponStatTxt_#", {{0, 2}}},
    {"WeaponEquipTxt#_#", {{0, 9}, {0, 9}}},
    {"WeaponInfoTxt#_#", {{0, 9}, {0, 9}}},
    {"WeaponEquipPossibleTxt_#", {{0, 9}}},
    {"RingNameTxt_#", {{0, 9}}},
    {"RingInfoTxt_#", {{0, 9}}},
    {"Title_RingStatTxt_#", {{0, 9}}},
    {"LabLevelUpTxt_#", {{0, 6}}},
    {"Title_TitleLab0_Txt_#", {{0, 6}}},
    {"Title_Lab0_StatTxt2_#", {{0, 6}}},
    {"Title_Lab0_StatAdd_#", {{0, 6}}},
    {"Lab0_StatInfoTxt_#", {{0, 6}}},
    {"TrophyTitleText_#", {{0, 6}}},
    {"TitleTrophyEffectTxt_#", {{0, 6}}},
    {"TitleTrophyStatTxt_#", {{0, 6}}},
    {"TitleTrophyNeedTxt_#", {{0, 6}}},
    {"BattleFinishTitleItemTxt#", {{1, 3}}},
};

// Keys the screens ask for one by one.
const std::vector<std::string> kSingleKeys = {
    // Confirm and notice popups, settings, title screen.
    "ConfirmOkBtn",
    "ConfirmUnitUpgrade",
    "ConfirmSkillUpgrade",
    "ConfirmWeaponUpgrade",
    "ConfirmWeaponEquip",
    "ConfirmGameExit",
    "ConfirmShop0",
    "ConfirmShop1",
    "PossibleSurvival",
    "PossibleDark",
    "PossibleRank",
    "ConfirmSkillUpgradeDisable",
    "NetworkError",
    "AdsDisable",
    "ConfirmUnitLocked",
    "recordTxt",
    "ThanksTxt",
    "btn_Start",
    "Loading_Tip",
    "Loading_Tip2",
    // Pre-battle, ad-reward and daily-reward popups.
    "Title2XTxt",
    "BattleConfirmStage",
    "BattleConfirmBossStage",
    "BattleConfirmSurvivalStage",
    "BattleConfirmStart",
    "BattleConfirmSurvivalStart",
    "StageTip_MAX",
    "BossStageTip_1",
    "SurvivalStageTip_1",
    "ADConfirmTitleTxt",
    "ADConfirmADTxt",
    "ADConfirmADStartTxt",
    "attendance_Check",
    "DayConfirmADStartTxt",
    // Tutorial popup.
    "gamePlay",
    "tutorialEnd",
    "Next",
    "Prev",
    // Template panels.
    "summary",
    "missionAcc",
    "missionFail",
    "totalShoot",
    "timeUsed",
    "totalKill",
    "coinGet",
    "totalScore",
    "btnOK",
    "titleShop",
    "btnClose",
    "freeCoin",
    "notEnough",
    "dontMiss",
    "btnGetCoin",
    "notEnoughTip",
    "pauseTitle",
    "btnConfirm",
    "btnCancel",
    "askReset",
    "resetTip",
    "setting",
    "setMusic",
    "setSfx",
    "btnTutorial",
    "askWatchVideo",
    "btnYes",
    "btnNO",
    "videoNotReadey",
    // Hero upgrade popup, item section, hero cards and item buttons.
    "Title_UnitStatAdd",
    "Title_UnitUpgradeBtnTxt",
    "UnitLevelUpDisableBtn",
    "Title_SkillStatAdd",
    "Title_SkillUpgradeBtnTxt",
    "SkillLevelUpDisableBtn",
    "Skill_AllArea",
    "Title_ItemTitleTxt",
    "RingEquipPossibleTxt",
    "RingAddInfoTxt_0",
    "WeaponAddInfoTxt0_0",
    "WeaponAddInfoTxt0_1",
    "WeaponAddInfoTxt0_3",
    "WeaponAddInfoTxt0_5",
    "WeaponAddInfoTxt0_7",
    "WeaponAddInfoTxt0_9",
    "Title_RingStatAdd",
    "Title_WeaponStatAdd",
    "Title_WeaponEquipBtnTxt",
    "Title_WeaponEquipBtnTxt2",
    "Title_WeaponUpgradeBtnTxt",
    "Title_WeaponUpgradeBtnTxt2",
    "Title_WeaponUpgradeBtnTxtDisablePart",
    "Title_WeaponUpgradeBtnTxtDisablePart2",
    "Title_WeaponUpgradeBtnTxtDisableCoin",
    "Title_ATKTxt",
    "Title_ATKSpeedTxt",
    "Title_CriticalTxt",
    "Title_SkillTimeTxt",
    "UpgradeTxt",
    "ChangeBtn",
    "UpgradeBtn",
    "BuyStoreBtn",
    "ChangeDisableBtn",
    "UnitLevelUpBtn",
    "SkillLevelUpBtn",
    "WeaponLevelUpBtn",
    "TitleTrophyStatAddTxt",
    // Battle result and pause popups.
    "BattleFinishTitle",
    "BattleFinishBossTitle",
    "BattleFinishFail",
    "BattleFinishStart",
    "BattleFinishRetry_2",
    "BattleFinishHomeInfo",
    "BattleFinishPauseTitle",
    "BattleFinishResume",
    "StageTip_AutoStart",
    "StageTip_AutoStart2",
};

std::vector<std::string> requiredKeys() {
  std::vector<std::string> keys = kSingleKeys;
  for (const auto& f : kFamilies) expandPattern(f.pattern, f.ranges, 0, &keys);
  return keys;
}

// The placeholders each format text must offer: the arguments its screen passes.
const std::map<std::string, std::multiset<std::string>> kFormatArguments = {
    {"Skill_Info_0", {"{0}", "{1}"}},        {"Skill_Info_1", {"{0}", "{1}"}},
    {"Skill_Info_2", {"{0}", "{1}"}},        {"Skill_Info_3", {"{0}", "{1}"}},
    {"Skill_Info_4", {"{0}", "{1}", "{2}"}}, {"Skill_Info_5", {"{0}", "{1}"}},
    {"Skill_Info_6", {"{0}", "{1}"}},        {"Skill_Info_7", {"{0}", "{1}", "{2}"}},
    {"Skill_Info_8", {"{0}", "{1}", "{2}"}}, {"Skill_Info_9", {"{0}", "{1}", "{2}"}},
    {"attendance_Check", {"{0}"}},
    {"templatesStatus", {"{0}", "{1}", "{2}"}},
    {"achievementCount", {"{0}", "{1}"}},
    {"LeaderboardBest", {"{0}"}},
    {"RatingRewardGranted", {"{0}"}},
};

// The keys a piece of code names as string literals: the whole argument of a call of
// GetString( or Localization::Get(. A key built at run time ("Hero" + number) is not a literal.
std::vector<std::string> literalKeysIn(const std::string& code) {
  const auto skipSpace = [&](size_t i) {
    while (i < code.size() && std::isspace(static_cast<unsigned char>(code[i]))) ++i;
    return i;
  };
  // Where the call's quoted argument and closing bracket end, from just after its name; 0 when
  // what follows is not one literal in brackets (a literal does not run past its line).
  const auto literalCallEnd = [&](size_t i, std::string& key) -> size_t {
    i = skipSpace(i);
    if (i >= code.size() || code[i] != '(') return 0;
    i = skipSpace(i + 1);
    if (i >= code.size() || code[i] != '"') return 0;
    key.clear();
    for (++i; i < code.size() && code[i] != '"'; ++i) {
      if (code[i] == '\n') return 0;
      if (code[i] == '\\') {
        if (i + 1 >= code.size() || code[i + 1] == '\n' || code[i + 1] == '\r') return 0;
        key += code[i++];
      }
      key += code[i];
    }
    if (i >= code.size()) return 0;
    i = skipSpace(i + 1);
    return i < code.size() && code[i] == ')' ? i + 1 : 0;
  };
  std::vector<std::string> keys;
  std::string key;
  for (size_t at = 0; at < code.size();) {
    size_t end = 0;
    for (const std::string_view name : {"GetString", "Localization::Get"}) {
      if (code.compare(at, name.size(), name) == 0) end = literalCallEnd(at + name.size(), key);
      if (end) break;
    }
    if (end) {
      keys.push_back(key);
      at = end;
    } else {
      ++at;
    }
  }
  return keys;
}

// Keys named literally in the game's C++ sources.
std::set<std::string> keysNamedInSources(std::vector<std::string>* where) {
  std::set<std::string> keys;
  const fs::path root(CASTLE_SOURCE_DIR);
  for (const char* dir : {"core", "battle", "enemies", "heroes", "lobby", "devtools"}) {
    const fs::path base = root / dir;
    if (!fs::is_directory(base)) continue;
    for (const auto& file : fs::recursive_directory_iterator(base)) {
      if (!file.is_regular_file()) continue;
      const auto ext = file.path().extension().string();
      if (ext != ".cpp" && ext != ".hpp" && ext != ".h") continue;
      for (const auto& key : literalKeysIn(readFile(file.path()))) {
        if (keys.insert(key).second) where->push_back(key + " (" + file.path().string() + ")");
      }
    }
  }
  return keys;
}

void collectKeyFields(const nlohmann::json& node, const std::string& file,
                      std::set<std::string>* keys, std::vector<std::string>* where) {
  if (node.is_object()) {
    for (const auto& [name, value] : node.items()) {
      if (name == "key" && value.is_string() && !value.get<std::string>().empty()) {
        const auto key = value.get<std::string>();
        if (keys->insert(key).second) where->push_back(key + " (" + file + ")");
      }
      collectKeyFields(value, file, keys, where);
    }
  } else if (node.is_array()) {
    for (const auto& item : node) collectKeyFields(item, file, keys, where);
  }
}

// Keys bound by text localizers in scene and prefab files: every non-empty string field named
// "key" in the JSON files under assets/scenes/ and assets/prefabs/.
std::set<std::string> keysNamedInScenes(std::vector<std::string>* where,
                                        std::vector<std::string>* unreadable) {
  std::set<std::string> keys;
  for (const char* dir : {"scenes", "prefabs"}) {
    const fs::path base = assetsDir() / dir;
    if (!fs::is_directory(base)) continue;
    for (const auto& file : fs::recursive_directory_iterator(base)) {
      if (!file.is_regular_file() || file.path().extension() != ".json") continue;
      const auto doc = nlohmann::json::parse(readFile(file.path()), nullptr, false);
      if (doc.is_discarded()) {
        unreadable->push_back(file.path().string());
        continue;
      }
      collectKeyFields(doc, file.path().string(), &keys, where);
    }
  }
  return keys;
}

TEST(TextTables, FilesAreUtf8WithOneKeyPerLine) {
  for (const auto& t : tables()) {
    SCOPED_TRACE(tablePath(t.name).string());
    ASSERT_TRUE(fs::is_regular_file(tablePath(t.name)));
    ASSERT_FALSE(t.raw.empty());
    EXPECT_TRUE(isValidUtf8(t.raw));
    EXPECT_NE(t.raw.rfind("\xEF\xBB\xBF", 0), 0u) << "byte order mark at the start";
    EXPECT_EQ(t.raw.find('\r'), std::string::npos) << "carriage return: use LF line ends";
    EXPECT_EQ(t.raw.back(), '\n') << "the last line has no line end";
    // A line without "|" is silently dropped by the game, so a text broken over two lines
    // would lose its second half: every line must hold a key.
    std::istringstream in(t.raw);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
      ++number;
      EXPECT_NE(line.find('|'), std::string::npos) << "line " << number << " holds no key";
    }
  }
}

TEST(TextTables, EveryTableHasExactlyTheDefaultKeysOnce) {
  ASSERT_FALSE(defaultTable().entries.empty());
  for (const auto& t : tables()) {
    SCOPED_TRACE(t.name);
    std::map<std::string, int> firstLine;
    for (const auto& e : t.entries) {
      EXPECT_FALSE(e.key.empty()) << "line " << e.line << " has an empty key";
      const auto [it, fresh] = firstLine.emplace(e.key, e.line);
      EXPECT_TRUE(fresh) << "key \"" << e.key << "\" on line " << e.line << " repeats line "
                         << it->second;
    }
    for (const auto& [key, text] : defaultTable().byKey) {
      EXPECT_TRUE(t.byKey.count(key)) << "missing key \"" << key << "\"";
    }
    for (const auto& [key, text] : t.byKey) {
      EXPECT_TRUE(defaultTable().byKey.count(key))
          << "key \"" << key << "\" is not in " << defaultTable().name;
    }
  }
}

TEST(TextTables, NoTextIsEmptyOrItsOwnKey) {
  for (const auto& t : tables()) {
    for (const auto& e : t.entries) {
      EXPECT_FALSE(e.text.empty())
          << t.name << " line " << e.line << ": \"" << e.key << "\" has no text";
      EXPECT_NE(e.text, e.key) << t.name << " line " << e.line << ": text equals its key";
    }
  }
}

TEST(TextTables, PlaceholdersMatchTheDefaultInEveryLanguage) {
  for (const auto& [key, text] : defaultTable().byKey) {
    std::string stray;
    const auto expected = placeholders(text, &stray);
    EXPECT_TRUE(stray.empty()) << defaultTable().name << " \"" << key << "\": stray " << stray;
    for (const auto& t : tables()) {
      const auto it = t.byKey.find(key);
      if (it == t.byKey.end()) continue;  // reported by the key test
      const auto got = placeholders(it->second, &stray);
      EXPECT_TRUE(stray.empty()) << t.name << " \"" << key << "\": stray " << stray;
      EXPECT_EQ(got, expected) << t.name << " \"" << key << "\": " << join(got) << " instead of "
                               << join(expected);
    }
  }
}

TEST(TextTables, FormatTextsOfferTheArgumentsTheirScreensPass) {
  for (const auto& [key, args] : kFormatArguments) {
    const auto it = defaultTable().byKey.find(key);
    ASSERT_NE(it, defaultTable().byKey.end()) << key;
    std::set<std::string> distinct;
    for (const auto& p : placeholders(it->second, nullptr)) {
      distinct.insert(p.substr(0, p.find_first_of(",:}")) + "}");
    }
    EXPECT_EQ(std::multiset<std::string>(distinct.begin(), distinct.end()), args) << key;
  }
  // Texts that no screen formats must not show a placeholder: it would appear as written.
  for (const auto& [key, text] : defaultTable().byKey) {
    const bool formatted = kFormatArguments.count(key) || key.rfind("Lab0_StatInfoTxt_", 0) == 0 ||
                           key.rfind("TitleTrophyNeedTxt_", 0) == 0;
    if (formatted) continue;
    EXPECT_TRUE(placeholders(text, nullptr).empty()) << "\"" << key << "\" is not a format text";
  }
  for (int n = 0; n <= 6; ++n) {
    for (const char* prefix : {"Lab0_StatInfoTxt_", "TitleTrophyNeedTxt_"}) {
      const auto key = prefix + std::to_string(n);
      const auto it = defaultTable().byKey.find(key);
      ASSERT_NE(it, defaultTable().byKey.end()) << key;
      const auto found = placeholders(it->second, nullptr);
      EXPECT_TRUE(std::all_of(found.begin(), found.end(),
                              [](const std::string& p) { return p.rfind("{0", 0) == 0; }))
          << key << " may only use {0}";
      EXPECT_FALSE(found.empty()) << key << " should show its value {0}";
    }
  }
}

TEST(TextTables, CoverEveryKeyTheScreensAskFor) {
  for (const auto& key : requiredKeys()) {
    EXPECT_TRUE(defaultTable().byKey.count(key)) << "missing key \"" << key << "\"";
  }
}

TEST(TextTables, CoverEveryKeyNamedInCodeAndScenes) {
  std::vector<std::string> where;
  std::vector<std::string> unreadable;
  auto named = keysNamedInSources(&where);
  const auto bound = keysNamedInScenes(&where, &unreadable);
  named.insert(bound.begin(), bound.end());
  for (const auto& file : unreadable) ADD_FAILURE() << "not valid JSON: " << file;
  for (const auto& entry : where) {
    const auto key = entry.substr(0, entry.find(" ("));
    EXPECT_TRUE(defaultTable().byKey.count(key)) << "no text for key " << entry;
  }
}

// The scans themselves: a literal key is found in a call, a computed or broken one is not, and a
// scene's localizer binding is found at any depth.
TEST(TextTables, ScansFindLiteralKeysOnly) {
  const std::string code =
      "label.text = Localization::GetString(\"menuBtn_3\");\n"
      "title = loc->GetString( \"ConfirmOkBtn\" );\n"
      "name = Localization::GetString(\"Hero\" + std::to_string(h));\n"
      "tip = Localization::Get(\"StageTip_MAX\");\n"
      "quote = GetString(\"say \\\"hi\\\"\");\n"
      "broken = GetString(\"no\nend\");\n";
  const auto literal = literalKeysIn(code);
  EXPECT_EQ(std::set<std::string>(literal.begin(), literal.end()),
            (std::set<std::string>{"menuBtn_3", "ConfirmOkBtn", "StageTip_MAX", "say \\\"hi\\\""}));

  const auto scene = nlohmann::json::parse(R"({"name": "Root", "children": [
      {"name": "Label", "components": [{"type": "Text"}, {"type": "TextLocalizer", "key": "Next"}]},
      {"name": "Empty", "components": [{"type": "TextLocalizer", "key": ""}]}]})");
  std::set<std::string> keys;
  std::vector<std::string> where;
  collectKeyFields(scene, "scene.json", &keys, &where);
  EXPECT_EQ(keys, (std::set<std::string>{"Next"}));
}

// The placeholder scan: the composite format's arguments, and the braces that belong to none.
TEST(TextTables, PlaceholderScanFindsArgumentsAndStrayBraces) {
  const struct {
    const char* text;
    const char* found;  // the placeholders, sorted, by spaces
    const char* stray;
  } formats[] = {
      {"{0} of {1}", "{0} {1}", ""},
      {"{1:N1}% {0,-5} {2,3:F2}", "{0,-5} {1:N1} {2,3:F2}", ""},
      {"{x} {-1} {1,} {1,-} {0", "(none)", "{}{}{}{}{"},
      {"{{0}} {0:a{b}", "{0}", "{}{{}"},
  };
  for (const auto& f : formats) {
    std::string stray;
    EXPECT_EQ(join(placeholders(f.text, &stray)), f.found) << f.text;
    EXPECT_EQ(stray, f.stray) << f.text;
  }
}

TEST(TextTables, ReaderFollowsTheTableFormat) {
  const auto entries = parseTable(
      "  a  |  one  \r\n"
      "no bar here\n"
      "\n"
      "b|x|y\n"
      "c|line\\nbreak\\tkeep\\n\n"
      "|empty key\n");
  ASSERT_EQ(entries.size(), 4u);
  EXPECT_EQ(entries[0].key, "a");
  EXPECT_EQ(entries[0].text, "one");
  EXPECT_EQ(entries[1].text, "x|y");
  EXPECT_EQ(entries[2].text, "line\nbreak\\tkeep\n");
  EXPECT_EQ(entries[3].key, "");
}

}  // namespace
