#pragma once
// The 13 progression presets of the developer leveling panel, read from
// assets/devtools/leveling_presets.json, and the two steps of applying one: writing a preset
// into the player data, and saving every progression value of the player data.
#include "devtools/DeveloperBuild.hpp"

#if CASTLE_DEVTOOLS

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class GameData;
namespace plat {
class Prefs;
}

struct LevelingPreset {
  static constexpr size_t kScalars = 21;
  // In the order of LevelingPresets::ScalarKeys().
  std::array<int32_t, kScalars> Scalars{};
  std::array<int32_t, 10> UnitOpen{}, equip_Hero{}, UnitLv{}, Skill_Lv{}, Weapon_Equip{};
  std::optional<std::array<int32_t, 10>> Ring_Equip;  // none: the worn rings stay as they are
  std::array<int32_t, 20> Hero_RingLv{}, Hero_RingCount{};
  // By hero, then weapon number.
  std::array<std::array<int32_t, 20>, 10> WeaponLv{}, WeaponCount{};
};

class LevelingPresets {
 public:
  static constexpr int kCount = 13;
  // The presets file under the assets folder.
  static constexpr std::string_view kPath = "devtools/leveling_presets.json";

  // The scalar progression values a preset writes, by saved key, in their saving order.
  static const std::array<std::string_view, LevelingPreset::kScalars>& ScalarKeys();

  // Reads and checks the presets: exactly 13, numbered 1 to 13 in order, every field present
  // with its number of entries and within its range, and every hero owning the weapon it
  // wields. On failure `error` names the real file and what is wrong.
  static std::optional<std::vector<LevelingPreset>> Load(std::string& error);
  static std::optional<std::vector<LevelingPreset>> Parse(std::string_view text,
                                                          std::string& error);

  // Writes every field of `preset` into `gd`.
  static void Apply(const LevelingPreset& preset, GameData& gd);
  // Saves every progression value of `gd` (each under its field name), without flushing.
  static void Save(GameData& gd, plat::Prefs& store);
};

#endif
