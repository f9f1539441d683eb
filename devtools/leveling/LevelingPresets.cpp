/*
 * Turns the text of the preset file into checked LevelingPreset values, writes one into the player
 * data, and copies the player data into the save store. The table kScalarFields ties a saved key
 * to its player-data field and allowed range, and reading, applying and saving go through it in
 * the same order. Load fetches the text for Parse, which has a PresetReader check one preset after
 * another and gives up at the first fault. Apply changes memory alone, so Save has to follow it
 * for the values to reach the store.
 */
#include "devtools/leveling/LevelingPresets.hpp"

#if CASTLE_DEVTOOLS

#include <limits>

#include "core/GameData.hpp"
#include "core/SaveKeys.hpp"
#include "platform/prefs/Prefs.hpp"
#include "platform/resources/JsonText.hpp"
#include "platform/resources/Resources.hpp"

namespace {

using Json = nlohmann::json;

// The scalar fields in their saving order, with the player-data field each one is.
struct Scalar {
  std::string_view key;
  int32_t GameData::*field;
  int32_t lo, hi;
};
// As an upper bound it asks just that the value fits an int32_t: 3000000000 is refused instead of
// being cut down to another number.
constexpr int32_t kBig = std::numeric_limits<int32_t>::max();
// A row's position is also its index in LevelingPreset::Scalars, and its key is both the JSON name
// and the saved name. Adding a row means raising kScalars with it: too many rows do not compile,
// while too few leave a zeroed entry with a null field pointer at the end.
const Scalar kScalarFields[LevelingPreset::kScalars] = {
    {SaveKeys::Coin, &GameData::Coin, 0, kBig},
    {SaveKeys::BlueStone, &GameData::BlueStone, 0, kBig},
    {SaveKeys::GreenStone, &GameData::GreenStone, 0, kBig},
    {SaveKeys::Ruby, &GameData::Ruby, 0, kBig},
    {SaveKeys::currentLevel, &GameData::currentLevel, 1, kBig},
    {SaveKeys::passedLevel, &GameData::passedLevel, 1, kBig},
    {SaveKeys::SurvivalTime, &GameData::SurvivalTime, 0, kBig},
    {SaveKeys::Boss_currentLevel, &GameData::Boss_currentLevel, 1, kBig},
    {SaveKeys::Boss_passedLevel, &GameData::Boss_passedLevel, 1, kBig},
    {SaveKeys::CastleHPLevel, &GameData::CastleHPLevel, 1, kBig},
    {SaveKeys::CastleDefLevel, &GameData::CastleDefLevel, 1, kBig},
    {SaveKeys::CastleHealLevel, &GameData::CastleHealLevel, 1, kBig},
    {SaveKeys::StimActTimeLevel, &GameData::StimActTimeLevel, 1, kBig},
    {SaveKeys::StimCoolTimeLevel, &GameData::StimCoolTimeLevel, 1, kBig},
    {SaveKeys::GoldPlusLevel, &GameData::GoldPlusLevel, 1, kBig},
    {SaveKeys::WeaponPlusLevel, &GameData::WeaponPlusLevel, 1, kBig},
    {SaveKeys::Trophy1_Need_PerfectClear, &GameData::Trophy1_Need_PerfectClear, 0, kBig},
    {SaveKeys::Trophy2_Need_EnemyKill, &GameData::Trophy2_Need_EnemyKill, 0, kBig},
    {SaveKeys::Trophy3_Need_BossKill, &GameData::Trophy3_Need_BossKill, 0, kBig},
    {SaveKeys::Trophy4_Need_SkillUse, &GameData::Trophy4_Need_SkillUse, 0, kBig},
    {SaveKeys::Trophy6_Need_ADWatch, &GameData::Trophy6_Need_ADWatch, 0, kBig},
};

// Reads one preset's fields, naming the first fault in `error`.
class PresetReader {
 public:
  PresetReader(const Json& j, std::string& error) : j_(j), error_(error) {}

  bool Int(std::string_view key, int32_t lo, int32_t hi, int32_t& out) {
    const auto it = j_.find(std::string(key));
    if (it == j_.end()) return Fail("\"" + std::string(key) + "\" is missing");
    return Number(*it, "\"" + std::string(key) + "\"", lo, hi, out);
  }

  template <size_t N>
  bool Ints(std::string_view key, int32_t lo, int32_t hi, std::array<int32_t, N>& out) {
    const auto it = j_.find(std::string(key));
    if (it == j_.end()) return Fail("\"" + std::string(key) + "\" is missing");
    return List(*it, "\"" + std::string(key) + "\"", lo, hi, out);
  }

  // The name grows on the way down, so a bad number is reported as, for example, "WeaponLv" hero 3
  // entry 7.
  template <size_t N>
  bool Rows(std::string_view key, int32_t lo, int32_t hi,
            std::array<std::array<int32_t, N>, 10>& out) {
    const std::string name = "\"" + std::string(key) + "\"";
    const auto it = j_.find(std::string(key));
    if (it == j_.end()) return Fail(name + " is missing");
    if (!it->is_array() || it->size() != out.size())
      return Fail(name + " must hold " + std::to_string(out.size()) + " rows, one per hero");
    for (size_t h = 0; h < out.size(); ++h)
      if (!List((*it)[h], name + " hero " + std::to_string(h), lo, hi, out[h])) return false;
    return true;
  }

  // Returns false so that a caller can report and leave in one statement. The chained reads in
  // ReadPreset stop there, which keeps the first message from being overwritten.
  bool Fail(std::string what) {
    error_ = std::move(what);
    return false;
  }

 private:
  bool Number(const Json& v, const std::string& name, int32_t lo, int32_t hi, int32_t& out) {
    // The type test comes first, because reading a string or a list as a number would throw, and
    // the range is compared in 64 bits before the value is narrowed. A value written 5.0 is a
    // floating-point number to the JSON library and is refused.
    if (!v.is_number_integer() || v.get<int64_t>() < lo || v.get<int64_t>() > hi)
      return Fail(name + " must be a whole number from " + std::to_string(lo) + " to " +
                  std::to_string(hi) + ", not " + plat::jsonExcerpt(v));
    out = int32_t(v.get<int64_t>());
    return true;
  }
  template <size_t N>
  bool List(const Json& v, const std::string& name, int32_t lo, int32_t hi,
            std::array<int32_t, N>& out) {
    if (!v.is_array() || v.size() != N)
      return Fail(name + " must be a list of " + std::to_string(N) + " whole numbers");
    for (size_t i = 0; i < N; ++i)
      if (!Number(v[i], name + " entry " + std::to_string(i), lo, hi, out[i])) return false;
    return true;
  }

  const Json& j_;
  std::string& error_;
};

bool ReadPreset(const Json& j, int number, LevelingPreset& p, std::string& error) {
  if (!j.is_object()) {
    error = "not a JSON object";
    return false;
  }
  PresetReader r(j, error);
  int32_t n = 0;
  if (!r.Int("Preset", 1, LevelingPresets::kCount, n)) return false;
  // The number must match the position, so swapped presets are refused: the entry at index 4 has
  // to carry 5.
  if (n != number) return r.Fail("\"Preset\" is " + std::to_string(n) + " in the place of preset " +
                                 std::to_string(number));
  for (size_t i = 0; i < LevelingPreset::kScalars; ++i) {
    const Scalar& s = kScalarFields[i];
    if (!r.Int(s.key, s.lo, s.hi, p.Scalars[i])) return false;
  }
  if (!r.Ints("UnitOpen", 0, 1, p.UnitOpen) || !r.Ints("equip_Hero", -1, 9, p.equip_Hero) ||
      !r.Ints("UnitLv", 1, GameData::MaxUnitLv, p.UnitLv) ||
      !r.Ints("Skill_Lv", 1, GameData::MaxSkill_Lv, p.Skill_Lv) ||
      !r.Ints("Weapon_Equip", 0, 9, p.Weapon_Equip) ||
      !r.Ints("Hero_RingLv", 0, GameData::MaxWeaponLv, p.Hero_RingLv) ||
      !r.Ints("Hero_RingCount", 0, kBig, p.Hero_RingCount) ||
      !r.Rows("WeaponLv", 0, GameData::MaxWeaponLv, p.WeaponLv) ||
      !r.Rows("WeaponCount", 0, kBig, p.WeaponCount))
    return false;
  if (j.contains("Ring_Equip")) {
    // Read into a local first, so that p.Ring_Equip gets a value just when the whole list has
    // passed.
    std::array<int32_t, 10> rings{};
    if (!r.Ints("Ring_Equip", -1, 9, rings)) return false;
    p.Ring_Equip = rings;
  }
  // What the heroes wield and wear is theirs: the saved game stays consistent.
  for (size_t h = 0; h < 10; ++h) {
    const int32_t w = p.Weapon_Equip[h];
    // A level of at least 1 counts as owning: with Weapon_Equip[3] at 4, WeaponLv[3][4] must be 1
    // or more. The range 0 to 9 checked above keeps w inside the row of 20.
    if (p.WeaponLv[h][size_t(w)] < 1)
      return r.Fail("hero " + std::to_string(h) + " wields weapon " + std::to_string(w) +
                    " that it does not own");
    // Ring levels are not kept per hero, so the ring number alone is the index. A missing list and
    // an entry of -1 both skip the test.
    const int32_t ring = p.Ring_Equip ? (*p.Ring_Equip)[h] : -1;
    if (ring >= 0 && p.Hero_RingLv[size_t(ring)] < 1)
      return r.Fail("hero " + std::to_string(h) + " wears ring " + std::to_string(ring) +
                    " that is not owned");
  }
  return true;
}

}  // namespace

const std::array<std::string_view, LevelingPreset::kScalars>& LevelingPresets::ScalarKeys() {
  // Built from the table on the first call, so the two orders cannot drift apart; later calls
  // return the same array.
  static const auto keys = [] {
    std::array<std::string_view, LevelingPreset::kScalars> k{};
    for (size_t i = 0; i < k.size(); ++i) k[i] = kScalarFields[i].key;
    return k;
  }();
  return keys;
}

std::optional<std::vector<LevelingPreset>> LevelingPresets::Parse(std::string_view text,
                                                                  std::string& error) {
  Json doc;
  if (!plat::parseJson(text, doc, error)) return std::nullopt;
  const auto list = doc.is_object() ? doc.find("Presets") : doc.end();
  if (list == doc.end() || !list->is_array() || list->size() != size_t(kCount)) {
    error = "\"Presets\" must be a list of " + std::to_string(kCount) + " presets";
    return std::nullopt;
  }
  std::vector<LevelingPreset> out(static_cast<size_t>(kCount));
  for (int i = 0; i < kCount; ++i) {
    std::string why;
    // A failure here drops the whole vector, so the caller gets all 13 presets or none.
    if (!ReadPreset((*list)[size_t(i)], i + 1, out[size_t(i)], why)) {
      error = "preset " + std::to_string(i + 1) + ": " + why;
      return std::nullopt;
    }
  }
  return out;
}

std::optional<std::vector<LevelingPreset>> LevelingPresets::Load(std::string& error) {
  const std::string file = plat::Resources::displayName(kPath);
  std::string why;
  const auto text = plat::Resources::loadText(kPath, why);
  std::optional<std::vector<LevelingPreset>> presets;
  // The reason in `why` comes from whichever step failed, the loading or the parsing; on success
  // `error` is left as it was.
  if (text) presets = Parse(*text, why);
  if (!presets) error = file + ": " + why;
  return presets;
}

// Checks no ranges itself: it relies on the preset having come through Parse.
void LevelingPresets::Apply(const LevelingPreset& p, GameData& gd) {
  for (size_t i = 0; i < LevelingPreset::kScalars; ++i) gd.*(kScalarFields[i].field) = p.Scalars[i];
  for (size_t i = 0; i < 10; ++i) {
    gd.UnitOpen[i] = p.UnitOpen[i];
    gd.equip_Hero[i] = p.equip_Hero[i];
    gd.UnitLv[i] = p.UnitLv[i];
    gd.Skill_Lv[i] = p.Skill_Lv[i];
    gd.Weapon_Equip[i] = p.Weapon_Equip[i];
    if (p.Ring_Equip) gd.Ring_Equip[i] = (*p.Ring_Equip)[i];
  }
  gd.Hero_RingLv = p.Hero_RingLv;
  gd.Hero_RingCount = p.Hero_RingCount;
  for (int h = 0; h < 10; ++h) {
    gd.heroWeaponLv(h) = p.WeaponLv[size_t(h)];
    gd.heroWeaponCount(h) = p.WeaponCount[size_t(h)];
  }
}

// Writes from the player data rather than from a preset, so rings that a preset left alone are
// saved too, as is StimPackIn, which no preset sets. One call makes 522 writes: 21 scalars,
// StimPackIn, 6 x 10 hero values, 2 x 20 ring values and 2 x 10 x 20 weapon values.
void LevelingPresets::Save(GameData& gd, plat::Prefs& store) {
  for (const Scalar& s : kScalarFields) store.setInt(s.key, gd.*(s.field));
  store.setInt(SaveKeys::StimPackIn, gd.StimPackIn);
  for (int i = 0; i < 10; ++i) {
    const size_t u = size_t(i);
    store.setInt(SaveKeys::UnitOpen(i), gd.UnitOpen[u]);
    store.setInt(SaveKeys::equip_Hero(i), gd.equip_Hero[u]);
    store.setInt(SaveKeys::UnitLv(i), gd.UnitLv[u]);
    store.setInt(SaveKeys::Skill_Lv(i), gd.Skill_Lv[u]);
    store.setInt(SaveKeys::Weapon_Equip(i), gd.Weapon_Equip[u]);
    store.setInt(SaveKeys::Ring_Equip(i), gd.Ring_Equip[u]);
  }
  for (int j = 0; j < 20; ++j) {
    store.setInt(SaveKeys::Hero_RingCount(j), gd.Hero_RingCount[size_t(j)]);
    store.setInt(SaveKeys::Hero_RingLv(j), gd.Hero_RingLv[size_t(j)]);
    for (int h = 0; h < 10; ++h) {
      store.setInt(SaveKeys::HeroWeaponCount(h, j), gd.heroWeaponCount(h)[size_t(j)]);
      store.setInt(SaveKeys::HeroWeaponLv(h, j), gd.heroWeaponLv(h)[size_t(j)]);
    }
  }
}

#endif
