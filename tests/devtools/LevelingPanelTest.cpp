// The developer leveling panel: its presets over the saved keys, the counters, the auto-test
// speed mode, the reload of formation and unlocks, and the delete that only a developer build
// has and that asks first.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "core/GameData.hpp"
#include "core/GameManager.hpp"
#include "devtools/leveling/LevelingPopScript.hpp"
#include "devtools/leveling/LevelingPresets.hpp"
#include "lobby/SceneController.hpp"
#include "platform/context/Context.hpp"
#include "platform/prefs/MemoryPrefs.hpp"
#include "platform/resources/Resources.hpp"
#include "platform/scene/TypeInfo.hpp"
#include "platform/sceneio/SceneManager.hpp"
#include "platform/testing/Harness.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"

namespace {

// A store that also writes down the order of the keys set.
class RecordingPrefs : public plat::MemoryPrefs {
 public:
  // Keys in the order of the setInt calls, one entry per call, so a key saved twice shows up
  // twice. Tests clear it or note its size before the step they look at.
  std::vector<std::string> order;
  void setInt(std::string_view key, int32_t value) override {
    order.emplace_back(key);
    MemoryPrefs::setInt(key, value);
  }
};

// Sets up a panel wired by hand to a small lobby, over a store that records its writes. Tests that
// want to see the panel's own effect detach the lobby by emptying panel->SceneController.
class LevelingPanel : public ::testing::Test {
 protected:
  LevelingPanel() {
    // The context takes ownership of the store and the fixture keeps a plain pointer to look into
    // it. The store must be in place before GameManager is first asked for, or the values would be
    // loaded from another one.
    auto store = std::make_unique<RecordingPrefs>();
    prefs = store.get();
    h.context().setPrefs(std::move(store));
    GameManager::getInstance();  // the saved values loaded, as at the title screen
    lobby = &h.make("SceneController").addComponent<SceneController>();
    lobby->CoinTxt = &h.make("CoinTxt").addComponent<plat::Text>();
    plat::GameObject& obj = h.make("LevelTestpanel");
    panel = &obj.addComponent<LevelingPopScript>();
    // The panel reaches the lobby through this object. While it is set, a preset or a reload also
    // runs the lobby's own refresh, which may move heroes between slots and save again.
    panel->SceneController = &lobby->gameObject();
    panel->AutoTestBtnRadio = &h.make("AutoTestBtnRadio", &obj).addComponent<plat::Image>();
    panel->AutoTestAllUnitOpenRadio = &h.make("AllUnitOpenRadio", &obj).addComponent<plat::Image>();
    panel->AutoTestSpeed = &h.make("AutoTestSpeed", &obj).addComponent<plat::Text>();
    panel->LevelingStageTxt = &h.make("LevelingStageTxt", &obj).addComponent<plat::Text>();
    panel->LevelingStageTxt100 = &h.make("LevelingStageTxt100", &obj).addComponent<plat::Text>();
    panel->DeleteConfirm = &h.make("DeleteConfirm", &obj);
    // Hidden from the start, so that the delete test can tell that the first press opened it.
    panel->DeleteConfirm->setActive(false);
  }
  GameData& gd() { return GameData::getInstance(); }
  float timeScale() { return h.time().timeScale; }
  // One press of a counter button: the counters it leaves, shown and saved with one flush.
  void pressCounter(void (*press)(LevelingPopScript&), int32_t stage, int32_t preset) {
    // The flush count is compared as a difference, because earlier steps have flushed too. The key
    // is deleted before the press, so the fallback -1 would show up if the press did not save,
    // even where the counter stays at its end.
    const int flushes = prefs->flushCount();
    prefs->deleteKey("testLevelingStage");
    press(*panel);
    EXPECT_EQ(gd().testLevelingStage, stage);
    EXPECT_EQ(gd().testLevelingStage100, preset);
    EXPECT_EQ(prefs->getInt("testLevelingStage", -1), stage);
    EXPECT_EQ(prefs->flushCount(), flushes + 1);
    // The labels show the stage counter times 10 and the preset counter times 5, after a leading
    // space: stage 2 reads " 20" and preset 13 reads " 65".
    EXPECT_EQ(panel->LevelingStageTxt->text, " " + std::to_string(stage * 10));
    EXPECT_EQ(panel->LevelingStageTxt100->text, " " + std::to_string(preset * 5));
  }

  // Declared before the pointers and built before the constructor's body runs, which needs it. The
  // pointers below own nothing; what they point to lives in the harness.
  plat::testing::Harness h;
  RecordingPrefs* prefs = nullptr;
  SceneController* lobby = nullptr;
  LevelingPopScript* panel = nullptr;
};

// Every progression key in the order a preset saves them.
std::vector<std::string> savedOrder() {
  // 22 single keys come first, then 6 keys for each of 10 heroes, then 22 keys for each of 20
  // items: 22 + 60 + 440 = 522, the size the tests check.
  std::vector<std::string> keys = {
      "Coin", "BlueStone", "GreenStone", "Ruby", "currentLevel", "passedLevel", "SurvivalTime",
      "Boss_currentLevel", "Boss_passedLevel", "CastleHPLevel", "CastleDefLevel",
      "CastleHealLevel", "StimActTimeLevel", "StimCoolTimeLevel", "GoldPlusLevel",
      "WeaponPlusLevel", "Trophy1_Need_PerfectClear", "Trophy2_Need_EnemyKill",
      "Trophy3_Need_BossKill", "Trophy4_Need_SkillUse", "Trophy6_Need_ADWatch", "StimPackIn"};
  // The keys go hero by hero, not array by array: all six keys of hero 0 come before the first key
  // of hero 1.
  for (int i = 0; i < 10; ++i)
    for (const char* k : {"UnitOpen_", "equip_Hero_", "UnitLv_", "Skill_Lv_", "Weapon_Equip_",
                          "Ring_Equip_"})
      keys.push_back(k + std::to_string(i));
  // For one item number the two ring keys come first, then the weapon count and level of every
  // hero: 2 + 10 * 2 = 22 keys.
  for (int j = 0; j < 20; ++j) {
    keys.push_back("Hero_RingCount_" + std::to_string(j));
    keys.push_back("Hero_RingLv_" + std::to_string(j));
    for (int h = 0; h < 10; ++h) {
      keys.push_back("Hero" + std::to_string(h) + "_WeaponCount_" + std::to_string(j));
      keys.push_back("Hero" + std::to_string(h) + "_WeaponLv_" + std::to_string(j));
    }
  }
  return keys;
}

// The scalar table of the presets, by preset 1 to 13.
const struct {
  // The name the value is saved under. StimPackIn has no row, because it is 3 after every preset
  // and is checked on its own.
  const char* key;
  // Preset n stands at index n - 1.
  std::array<int32_t, 13> values;
} kScalarTable[] = {
    {"Coin", {1000, 1000, 1000, 1000, 1000, 1000, 1000, 1000, 1000, 50000, 10000, 10000, 144000}},
    {"BlueStone", {0, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 300, 4000}},
    {"GreenStone", {0, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 300, 4000}},
    {"Ruby", {2080, 2080, 2080, 2080, 2080, 2080, 2080, 2080, 2080, 2080, 2080, 2080, 2080}},
    {"currentLevel", {10, 100, 149, 199, 249, 299, 330, 399, 449, 499, 549, 599, 639}},
    {"passedLevel", {10, 100, 149, 199, 249, 299, 330, 399, 449, 499, 549, 599, 639}},
    {"SurvivalTime", {0, 0, 0, 0, 0, 200, 263, 270, 270, 320, 345, 460, 460}},
    {"Boss_currentLevel", {1, 7, 11, 17, 21, 28, 31, 37, 41, 47, 51, 53, 60}},
    {"Boss_passedLevel", {1, 7, 11, 17, 21, 28, 31, 37, 41, 47, 51, 53, 60}},
    {"CastleHPLevel", {1, 32, 42, 57, 73, 85, 104, 124, 142, 165, 174, 180, 200}},
    {"CastleDefLevel", {1, 21, 24, 39, 55, 66, 74, 88, 97, 100, 100, 100, 100}},
    {"CastleHealLevel", {1, 15, 20, 26, 30, 32, 40, 45, 51, 60, 65, 90, 100}},
    {"StimActTimeLevel", {1, 20, 31, 31, 35, 39, 43, 45, 45, 45, 45, 74, 100}},
    {"StimCoolTimeLevel", {1, 20, 31, 31, 35, 39, 44, 45, 45, 45, 75, 100, 100}},
    {"GoldPlusLevel", {1, 23, 23, 35, 35, 38, 42, 46, 46, 46, 46, 46, 100}},
    {"WeaponPlusLevel", {1, 25, 34, 35, 38, 43, 46, 46, 46, 46, 46, 46, 100}},
    {"Trophy1_Need_PerfectClear",
     {53, 61, 240, 423, 550, 665, 800, 900, 1055, 1200, 1452, 600, 1600}},
    {"Trophy2_Need_EnemyKill",
     {4302, 13000, 27846, 58000, 83000, 103904, 130000, 154736, 185377, 216412, 266478, 100000,
      400000}},
    {"Trophy3_Need_BossKill", {1, 7, 11, 17, 21, 28, 31, 37, 41, 47, 51, 53, 59}},
    {"Trophy4_Need_SkillUse",
     {364, 1500, 4014, 10000, 15000, 20000, 25000, 30000, 36281, 43054, 54438, 10000, 64000}},
    {"Trophy6_Need_ADWatch", {10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 100, 1}},
};

// Per preset: the formation, the heroes' levels and what they wield, one hero's weapon line.
const struct {
  // open, unitLv, skillLv and wields are indexed by hero. slots is indexed by formation slot and
  // holds a hero number, or -1 for an empty slot.
  std::array<int32_t, 10> open, slots, unitLv, skillLv, wields;
  // The one hero whose whole weapon line is compared for this preset; it differs from row to row
  // so that several heroes get a look.
  int hero;
  // Levels by weapon number, 0 for a weapon not owned. Short rows are filled up with zeros: {6}
  // means weapon 0 at level 6 and the other 19 at 0.
  std::array<int32_t, 20> weaponLv;
} kHeroTable[] = {
    {{1, 1, 1, 1, 1, 0, 0, 0, 0, 1}, {0, 1, 2, 3, 4, -1, -1, -1, -1, 5},
     {11, 10, 10, 10, 10, 10, 10, 10, 10, 10}, {23, 12, 12, 12, 12, 12, 12, 1, 1, 1},
     {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 9, {3, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}},
    {{1, 1, 1, 1, 1, 1, 0, 0, 0, 0}, {0, 1, 2, 3, 4, 5, -1, -1, -1, -1},
     {30, 30, 30, 30, 30, 30, 1, 1, 1, 1}, {25, 25, 25, 25, 25, 25, 1, 1, 1, 1},
     {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 4, {6}},
    {{1, 1, 1, 1, 1, 1, 0, 0, 0, 0}, {0, 1, 2, 3, 4, 5, -1, -1, -1, -1},
     {41, 41, 41, 41, 41, 41, 1, 1, 1, 1}, {32, 32, 32, 32, 32, 32, 1, 1, 1, 1},
     {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 6, {1, 1}},
    {{1, 1, 1, 1, 1, 1, 1, 0, 0, 0}, {0, 2, 4, 3, 1, 6, 5, -1, -1, -1},
     {51, 52, 51, 52, 51, 52, 52, 1, 1, 1}, {38, 40, 40, 34, 41, 34, 37, 1, 1, 1},
     {1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, 8, {10, 10, 1}},
    {{1, 1, 1, 1, 1, 1, 1, 0, 0, 0}, {0, 2, 4, 3, 1, 6, 5, -1, -1, -1},
     {70, 70, 70, 70, 70, 70, 70, 1, 1, 1}, {46, 46, 46, 46, 46, 46, 46, 1, 1, 1},
     {2, 2, 2, 2, 2, 2, 2, 2, 2, 2}, 0, {10, 10, 10, 1}},
    {{1, 1, 1, 1, 1, 1, 1, 0, 0, 0}, {0, 2, 4, 3, 1, 6, 5, -1, -1, -1},
     {80, 80, 80, 80, 80, 80, 80, 1, 1, 1}, {51, 51, 51, 51, 51, 51, 51, 1, 1, 1},
     {3, 3, 3, 3, 3, 3, 3, 0, 0, 0}, 3, {10, 10, 10, 10, 3}},
    {{1, 1, 1, 1, 1, 1, 1, 0, 0, 0}, {0, 2, 4, 3, 1, 6, 5, -1, -1, -1},
     {88, 88, 88, 88, 88, 88, 88, 1, 1, 1}, {59, 59, 59, 59, 59, 59, 59, 1, 1, 1},
     {4, 4, 4, 4, 4, 4, 4, 0, 0, 0}, 9, {10, 10, 10, 10, 10, 1}},
    {{1, 1, 1, 1, 1, 1, 1, 0, 0, 0}, {0, 2, 4, 3, 1, 6, 5, -1, -1, -1},
     {97, 97, 97, 97, 97, 97, 97, 1, 1, 1}, {65, 65, 65, 65, 65, 65, 65, 1, 1, 1},
     {5, 5, 5, 5, 5, 5, 5, 0, 0, 0}, 2, {10, 10, 10, 10, 10, 10, 1}},
    // Heroes 7 to 9 wield weapon 6, granted to them at level 1.
    {{1, 1, 1, 1, 1, 1, 1, 0, 0, 0}, {0, 2, 4, 3, 1, 6, 5, -1, -1, -1},
     {105, 105, 105, 105, 105, 105, 105, 1, 1, 1}, {72, 72, 72, 72, 72, 72, 72, 1, 1, 1},
     {6, 6, 6, 6, 6, 6, 6, 6, 6, 6}, 8, {10, 0, 0, 0, 0, 0, 1}},
    {{1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, {0, 2, 4, 3, 1, 6, 5, -1, -1, -1},
     {112, 112, 112, 112, 112, 112, 112, 1, 1, 1}, {79, 79, 79, 79, 79, 79, 79, 1, 1, 1},
     {7, 7, 7, 7, 7, 7, 7, 7, 7, 7}, 7, {10, 10, 10, 10, 10, 10, 10, 10, 1}},
    // Heroes 7 to 9 wield weapon 8, granted to them at level 1.
    {{1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, {0, 2, 4, 3, 1, 6, 5, -1, -1, -1},
     {118, 118, 118, 118, 118, 118, 118, 1, 1, 1}, {83, 83, 83, 83, 83, 83, 83, 1, 1, 1},
     {8, 8, 8, 8, 8, 8, 8, 8, 8, 8}, 9, {10, 0, 0, 0, 0, 0, 0, 0, 1}},
    {{1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, {2, 0, 4, 3, 1, 6, 5, 7, 8, 9},
     {150, 125, 125, 125, 125, 125, 125, 1, 1, 1}, {100, 90, 90, 90, 90, 90, 90, 1, 1, 1},
     {9, 9, 9, 9, 9, 9, 9, 9, 9, 9}, 5, {10, 10, 10, 10, 10, 10, 10, 10, 10, 10}},
    {{1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, {2, 0, 4, 3, 7, 8, 9, 1, 6, 5},
     {150, 150, 150, 150, 150, 150, 150, 150, 150, 150},
     {100, 100, 100, 100, 100, 100, 100, 100, 100, 100}, {9, 9, 9, 9, 9, 9, 9, 9, 9, 9}, 9,
     {10, 10, 10, 10, 10, 10, 10, 10, 10, 10}},
};

// Applies the 13 presets one after another on the same game data, so each must overwrite what the
// one before it left. Memory and store are both checked against the tables above.
TEST_F(LevelingPanel, EachPresetIsWrittenAndSavedInItsOrderWithOneFlush) {
  const std::vector<std::string> order = savedOrder();
  ASSERT_EQ(order.size(), 522u);
  panel->SceneController = {};  // the lobby's own refresh saves and flushes too: see below
  for (int n = 1; n <= 13; ++n) {
    SCOPED_TRACE("preset " + std::to_string(n));
    prefs->order.clear();
    const int flushes = prefs->flushCount();
    gd().testLevelingStage100 = n;
    // Set to a value no preset leaves, so that the 3 checked below must come from this press.
    gd().StimPackIn = 0;
    panel->DataSetBtn();
    EXPECT_EQ(prefs->flushCount(), flushes + 1);
    // Equal lists mean more than the right order: no key is missing, none is written twice and
    // none is added.
    EXPECT_EQ(prefs->order, order);
    for (const auto& row : kScalarTable)
      EXPECT_EQ(prefs->getInt(row.key, -1), row.values[size_t(n - 1)]) << row.key;
    // Row 0 of the table has to stay Coin for this check of the value in memory.
    EXPECT_EQ(gd().Coin, kScalarTable[0].values[size_t(n - 1)]);
    EXPECT_EQ(gd().StimPackIn, 3);
    EXPECT_EQ(prefs->getInt("StimPackIn", -1), 3);
    const auto& heroes = kHeroTable[n - 1];
    for (int i = 0; i < 10; ++i) {
      const size_t u = size_t(i);
      EXPECT_EQ(gd().UnitOpen[u], heroes.open[u]) << i;
      EXPECT_EQ(gd().equip_Hero[u], heroes.slots[u]) << i;
      // The fallback is -9 because -1 is a real value here, an empty slot. With -1 a key that was
      // never saved would pass as one.
      EXPECT_EQ(prefs->getInt("equip_Hero_" + std::to_string(i), -9), heroes.slots[u]) << i;
      EXPECT_EQ(gd().UnitLv[u], heroes.unitLv[u]) << i;
      EXPECT_EQ(gd().Skill_Lv[u], heroes.skillLv[u]) << i;
      EXPECT_EQ(gd().Weapon_Equip[u], heroes.wields[u]) << i;
      // Whatever a hero wields, it owns: the saved game stays consistent.
      EXPECT_GE(gd().heroWeaponLv(i)[size_t(heroes.wields[u])], 1) << i;
    }
    EXPECT_EQ(gd().heroWeaponLv(heroes.hero), heroes.weaponLv) << "hero " << heroes.hero;
    // The same line again from the store, since the array in memory being right does not show that
    // it was saved.
    for (int j = 0; j < 20; ++j)
      EXPECT_EQ(prefs->getInt("Hero" + std::to_string(heroes.hero) + "_WeaponLv_" +
                                  std::to_string(j), -1),
                heroes.weaponLv[size_t(j)]);
  }
}

// Here the lobby stays attached, so the result is the preset followed by the lobby's refresh.
TEST_F(LevelingPanel, TheLobbyIsRefreshedFromTheNewProgression) {
  gd().testLevelingStage100 = 1;
  panel->DataSetBtn();
  EXPECT_EQ(lobby->CoinTxt->text, "1000");
  // Stage 10 opens no more heroes: hero 5 stays locked in reserve slot 9, and the open hero 9
  // takes the first empty slot.
  EXPECT_EQ(gd().UnitOpen, (std::array<int32_t, 10>{1, 1, 1, 1, 1, 0, 0, 0, 0, 1}));
  // The preset itself leaves {0, 1, 2, 3, 4, -1, -1, -1, -1, 5}. The refresh puts hero 9 in slot 5
  // and saves that as well, so key equip_Hero_5 holds 9, a hero number and not a flag.
  EXPECT_EQ(gd().equip_Hero, (std::array<int32_t, 10>{0, 1, 2, 3, 4, 9, -1, -1, -1, 5}));
  EXPECT_EQ(prefs->getInt("equip_Hero_5"), 9);
}

TEST_F(LevelingPanel, RingsAndWeaponCountsOfThePresetsThatTheEdgeCasesName) {
  // The calls build on one another, because the game data is kept between them. Preset 12 in
  // particular depends on 11 having been applied just before it.
  const auto apply = [&](int n) {
    gd().testLevelingStage100 = n;
    panel->DataSetBtn();
  };
  apply(1);
  EXPECT_EQ(gd().Hero_RingLv, (std::array<int32_t, 20>{10, 10, 10, 10, 10, 10, 10, 10, 10, 10,
                                                       10, 10, 10, 10, 10, 10, 10, 10, 10, 10}));
  EXPECT_EQ(gd().Hero_RingCount[19], 54);
  EXPECT_EQ(gd().heroWeaponCount(9)[19], 999);
  EXPECT_EQ(gd().heroWeaponCount(3)[0], 0);
  // Hero 5 stays locked in reserve slot 9.
  EXPECT_EQ(gd().UnitOpen[5], 0);
  EXPECT_EQ(gd().equip_Hero[9], 5);

  apply(7);  // only hero 2 wears a ring
  // Indexed by hero, with a ring number as the value and -1 for no ring.
  EXPECT_EQ(gd().Ring_Equip, (std::array<int32_t, 10>{-1, -1, 2, -1, -1, -1, -1, -1, -1, -1}));
  // Ten counts are given and the array has twenty; the rest are zero and must be zero in the game
  // data too.
  EXPECT_EQ(gd().Hero_RingCount, (std::array<int32_t, 20>{5, 5, 5, 5, 4, 4, 4, 4, 4, 4}));

  apply(11);
  // A copy, not a reference: after the next preset a reference would be compared with itself and
  // the check could not fail.
  const auto rings11 = gd().Ring_Equip;
  EXPECT_EQ(rings11, (std::array<int32_t, 10>{3, 0, 2, 1, 4, 5, 8, -1, -1, -1}));
  apply(12);  // keeps the worn rings of the preset before
  EXPECT_EQ(gd().Ring_Equip, rings11);
  EXPECT_EQ(gd().Hero_RingLv, (std::array<int32_t, 20>{10, 10, 8, 8, 8, 8, 8, 8, 8, 8}));
  // The kept rings are also written to the store. The fallback -9 tells a missing key from -1, no
  // ring.
  EXPECT_EQ(prefs->getInt("Ring_Equip_0", -9), 3);
  apply(13);
  EXPECT_EQ(gd().Ring_Equip, (std::array<int32_t, 10>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
  EXPECT_EQ(gd().Hero_RingCount, (std::array<int32_t, 20>{0, 0, 0, 0, 0, 3, 3, 3, 3, 3}));
}

// Two ways for a preset to be refused: a number just past the 13 there are, and preset files that
// do not parse. The second half calls the parser directly and leaves the panel alone.
TEST_F(LevelingPanel, APresetNumberOutsideTheTableOrABrokenFileWritesNoProgression) {
  panel->SceneController = {};  // only the preset's own saving counted
  // A coin count that is in no preset, so a preset applied by mistake would be seen.
  gd().Coin = 777;
  gd().testLevelingStage100 = 14;
  prefs->order.clear();
  panel->DataSetBtn();
  EXPECT_EQ(gd().Coin, 777);
  EXPECT_EQ(gd().StimPackIn, 3);  // still reset, and everything still saved
  EXPECT_EQ(prefs->getInt("Coin"), 777);
  EXPECT_EQ(prefs->order.size(), 522u);

  const struct {
    std::string text;
    const char* says;
  } cases[] = {
      {"[]", "\"Presets\" must be a list of 13 presets"},
      {R"({"Presets": [1]})", "\"Presets\" must be a list of 13 presets"},
      {std::string(300, '['), "nested deeper than 200 levels"},
  };
  // Parse must both refuse the text and explain itself. The cases are a list where an object is
  // expected, a list of the wrong length, and 300 open brackets, which must end in an error at the
  // depth limit and not in endless descent.
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(LevelingPresets::Parse(c.text, error)) << c.text.substr(0, 20);
    EXPECT_NE(error.find(c.says), std::string::npos) << error;
  }
  // One preset spoiled in the shipped file: the message names the preset and the fault.
  std::string error;
  auto text = plat::Resources::loadText(LevelingPresets::kPath, error);
  ASSERT_TRUE(text) << error;
  // The untouched file must parse first. Otherwise the refusals below could come from a fault it
  // already had.
  ASSERT_TRUE(LevelingPresets::Parse(*text, error)) << error;
  // Searched for as plain text, so it has to match the file's spacing exactly. If the file is laid
  // out anew the search fails at the assertion below and this string must follow.
  const std::string wields = "\"Weapon_Equip\": [6, 6, 6, 6, 6, 6, 6, 6, 6, 6]";
  const size_t at = text->find(wields);
  ASSERT_NE(at, std::string::npos);
  std::string spoiled = *text;
  // Only the last entry changes, from 6 to 16. Entries are counted from 0 and presets from 1, so
  // the message speaks of entry 9 in preset 9.
  spoiled.replace(at, wields.size(), "\"Weapon_Equip\": [6, 6, 6, 6, 6, 6, 6, 6, 6, 16]");
  EXPECT_FALSE(LevelingPresets::Parse(spoiled, error));
  EXPECT_EQ(error, "preset 9: \"Weapon_Equip\" entry 9 must be a whole number from 0 to 9, not 16");
  // Starts again from the unspoiled text, which also keeps the position found above valid.
  spoiled = *text;
  // Weapon 9 is within the range of 0 to 9, so this passes the range check and reaches the later
  // rule that a hero must own what it wields.
  spoiled.replace(at, wields.size(), "\"Weapon_Equip\": [6, 6, 6, 6, 6, 6, 6, 6, 6, 9]");
  EXPECT_FALSE(LevelingPresets::Parse(spoiled, error));
  EXPECT_EQ(error, "preset 9: hero 9 wields weapon 9 that it does not own");
}

TEST_F(LevelingPanel, CountersStopAtTheirEndsAndAreShownAndSavedEveryPress) {
  // Shows the starting counters without a press: stage 1 reads as 10 and preset 1 as 5.
  panel->TxtUpdate();
  EXPECT_EQ(panel->LevelingStageTxt->text, " 10");
  EXPECT_EQ(panel->LevelingStageTxt100->text, " 5");
  // The steps run in order on one panel, so every expected pair follows from the steps before it.
  // The presses have no captures, which lets them turn into plain function pointers.
  struct Step {
    void (*press)(LevelingPopScript&);
    int32_t stage, preset;
  } steps[] = {
      {[](LevelingPopScript& p) { p.TestLevelingStageMinus100(); }, 1, 1},  // already at preset 1
      {[](LevelingPopScript& p) { p.TestLevelingStageMinus(); }, 1, 1},     // already at stage 1
      {[](LevelingPopScript& p) { p.TestLevelingStagePlus100(); }, 1, 2},
      {[](LevelingPopScript& p) { p.TestLevelingStagePlus(); }, 2, 2},
      {[](LevelingPopScript& p) { p.TestLevelingPlus(); }, 2, 2},
      {[](LevelingPopScript& p) { p.TestLevelingMinus(); }, 2, 2},
      {[](LevelingPopScript& p) { p.TestLevelingBossPlus(); }, 2, 2},
      {[](LevelingPopScript& p) { p.TestLevelingBossMinus(); }, 2, 2},
  };
  // The last four steps leave both counters alone at 2 and 2, yet pressCounter still expects a
  // save and one flush from each.
  for (const Step& s : steps) pressCounter(s.press, s.stage, s.preset);
  // Jumps straight to the upper ends, 100 and 13, where one more press of either plus button must
  // change nothing.
  gd().testLevelingStage = 100;
  gd().testLevelingStage100 = 13;
  panel->TestLevelingStagePlus();
  panel->TestLevelingStagePlus100();
  EXPECT_EQ(gd().testLevelingStage, 100);
  EXPECT_EQ(gd().testLevelingStage100, 13);
  EXPECT_EQ(panel->LevelingStageTxt->text, " 1000");
  EXPECT_EQ(panel->LevelingStageTxt100->text, " 65");
  EXPECT_EQ(prefs->getInt("testLevelingStage"), 100);
  EXPECT_FALSE(prefs->hasKey("testLevelingStage100"));  // the preset number is never saved
}

// Each case sets the whole starting state, makes one press and checks the speed, the resulting
// time scale and the text. With the mode on the test speed sets the scale; with it off the
// player's battle speed does.
TEST_F(LevelingPanel, SpeedStepsAndTheTimeScaleRule) {
  enum P { Plus, Minus, Init, Toggle };
  struct Case {
    // Whether the speed mode is on before the press; Toggle flips it.
    bool mode;
    // A step is 0.4, so 2.2 goes to 2.6 or 1.8. At the ends 3.0 stays when going up and 1.4 stays
    // when going down, while 1.5 still steps to 1.1.
    float speed, battleSpeed;
    P press;
    float speedAfter, scale;
    const char* shown;
  } cases[] = {
      {true, 2.2f, 1, Plus, 2.6f, 2.6f, "2.6"},
      {true, 3.0f, 1, Plus, 3.0f, 3.0f, "3"},
      {true, 2.2f, 1, Minus, 1.8f, 1.8f, "1.8"},
      {true, 1.4f, 1, Minus, 1.4f, 1.4f, "1.4"},
      {true, 1.5f, 1, Minus, 1.1f, 1.1f, "1.1"},
      {true, 0.5f, 1, Init, 1.0f, 1.0f, "1"},
      // Off: the player's battle speed; a speed above 3 stays until the mode is on.
      {false, 2.8f, 2, Plus, 3.2f, 2.0f, "3.2"},
      {false, 3.2f, 1.5f, Toggle, 3.0f, 3.0f, "3"},
      {true, 2.2f, 1.5f, Toggle, 2.2f, 1.5f, "2.2"},
      {false, 2.2f, 5.0f, Init, 2.2f, 3.0f, "2.2"},
  };
  for (const auto& c : cases) {
    gd().test_SpeedMode = c.mode;
    gd().test_SpeedX = c.speed;
    // Selects which entry of BattelSpeed counts as the player's choice; the next line fills that
    // same entry.
    gd().BattelSpeedNo = 1;
    gd().BattelSpeed[1] = c.battleSpeed;
    // No case expects a scale of 0, so a press that forgets to set the time scale is caught.
    h.time().timeScale = 0;
    switch (c.press) {
      case Plus: panel->TestAutoSpeedPlus(); break;
      case Minus: panel->TestAutoSpeedMinus(); break;
      case Init: panel->TestAutoInit(); break;
      case Toggle: panel->TestAutoTestBtn(); break;
    }
    SCOPED_TRACE(std::string(c.shown));
    // Compared with a tolerance, because steps of 0.4 are not exact in a float. The text is
    // compared exactly, so it must come out rounded: "2.6", and "3" without a decimal.
    EXPECT_NEAR(gd().test_SpeedX, c.speedAfter, 1e-5f);
    EXPECT_NEAR(timeScale(), c.scale, 1e-5f);
    EXPECT_EQ(panel->AutoTestSpeed->text, c.shown);
    // The lamp is checked after the two presses that set it, and must then agree with the mode as
    // it stands after the press.
    if (c.press == Init || c.press == Toggle) {
      EXPECT_EQ(panel->AutoTestBtnRadio->gameObject().activeSelf(), gd().test_SpeedMode);
    }
    // In the last case the entry starts at 5.0 and gives a scale of 3.0.
    EXPECT_LE(gd().BattelSpeed[1], 3.0f);  // the entry itself is clamped in place
  }
  panel->TestAutoInit();
  EXPECT_FALSE(panel->AutoTestAllUnitOpenRadio->gameObject().activeSelf());
}

TEST_F(LevelingPanel, ReloadingFormationAndUnlocksTakesTheSavedValuesOrTheFirstRunOnes) {
  panel->SceneController = {};  // what the reload itself reads, before the lobby's unlock rule
  // A formation and unlocks that differ from both the saved and the first-run values, so whatever
  // is left over from here would show.
  gd().equip_Hero = {3, 4, 5, 6, 7, 8, 9, 0, 1, 2};
  gd().UnitOpen = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
  const size_t writes = prefs->order.size();
  panel->TestAllUnitOpenBtn();  // nothing saved yet
  // With no keys saved the first-run state comes back: hero 0 alone in slot 0, and heroes 0, 7, 8
  // and 9 open.
  EXPECT_EQ(gd().equip_Hero, (std::array<int32_t, 10>{0, -1, -1, -1, -1, -1, -1, -1, -1, -1}));
  EXPECT_EQ(gd().UnitOpen, (std::array<int32_t, 10>{1, 0, 0, 0, 0, 0, 0, 1, 1, 1}));
  EXPECT_FALSE(panel->AutoTestAllUnitOpenRadio->gameObject().activeSelf());
  EXPECT_EQ(prefs->order.size(), writes);  // it reads only

  prefs->setInt("equip_Hero_3", 6);
  // Saved values win over the first-run ones in both directions: hero 6 is closed by default and
  // saved as open, hero 8 is open by default and saved as closed.
  prefs->setInt("UnitOpen_6", 1);
  prefs->setInt("UnitOpen_8", 0);
  gd().UnitOpen = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  panel->TestAllUnitOpenBtn();
  EXPECT_EQ(gd().equip_Hero, (std::array<int32_t, 10>{0, -1, -1, 6, -1, -1, -1, -1, -1, -1}));
  EXPECT_EQ(gd().UnitOpen, (std::array<int32_t, 10>{1, 0, 0, 0, 0, 0, 1, 1, 0, 1}));

  // With the lobby: its unlock rule then places the open heroes in the empty slots.
  panel->SceneController = &lobby->gameObject();
  panel->TestAllUnitOpenBtn();
  // Heroes 0, 6, 7 and 9 are open. 0 and 6 already have slots 0 and 3, so 7 and 9 go to the first
  // empty ones, 1 and 2.
  EXPECT_EQ(gd().equip_Hero, (std::array<int32_t, 10>{0, 7, 9, 6, -1, -1, -1, -1, -1, -1}));
}

TEST_F(LevelingPanel, DeleteAsksInThePanelFirstThenDeletesEverythingAndQuits) {
  // The language and first-connect keys are not among those a preset saves. They show that the
  // delete clears the whole store and not just the progression.
  prefs->setInt("LanguageNo", 2);
  prefs->setInt("firstConnect", 1);
  prefs->setInt("Coin", 5000);
  // Commits the values, so that the restart further down would bring them back if the delete had
  // stayed in memory.
  prefs->flush();
  panel->TestDeleteBtn();
  EXPECT_TRUE(panel->DeleteConfirm->activeSelf());
  EXPECT_EQ(prefs->getInt("Coin"), 5000);
  EXPECT_FALSE(h.device().quitRequested);
  // Cancel closes the question and keeps the data; the second round then has to ask again before
  // it may delete.
  panel->TestDeleteCancelBtn();
  EXPECT_FALSE(panel->DeleteConfirm->activeSelf());
  EXPECT_EQ(prefs->getInt("Coin"), 5000);

  panel->TestDeleteBtn();
  panel->TestDeleteOkBtn();
  EXPECT_TRUE(prefs->entries().empty());
  EXPECT_FALSE(prefs->dirty());  // committed before the program ends
  prefs->simulateRestart();
  EXPECT_FALSE(prefs->hasKey("LanguageNo"));
  EXPECT_FALSE(prefs->hasKey("firstConnect"));
  // Quitting is seen as a request noted on the test device, so the test can go on and check it.
  EXPECT_TRUE(h.device().quitRequested);
}

// Closing hides the panel's object but does not destroy it, so the panel can still be called
// afterwards.
TEST_F(LevelingPanel, CloseHidesThePanelAndQuitQuits) {
  panel->CloseOnClick();
  EXPECT_FALSE(panel->gameObject().activeSelf());
  panel->QuitGame();
  EXPECT_TRUE(h.device().quitRequested);
}

// The fixture's lobby is made without a LobbyCanvas, which is the condition under test. The
// install must return null, leave the lobby's own reference empty and log the reason.
TEST_F(LevelingPanel, ALobbyWithoutItsCanvasGetsNoPanelAndSaysWhy) {
  EXPECT_EQ(LevelingPopScript::InstallInLobby(*lobby), nullptr);
  EXPECT_EQ(lobby->LevelTestpanel.get(), nullptr);
  EXPECT_TRUE(h.log().contains("leveling panel: the lobby has no LobbyCanvas"));
}

// The player's build: no scene can name the panel, so nothing reaches its preset or delete.
TEST(LevelingPanelBuild, OnlyADeveloperBuildKnowsThePanel) {
  // Uses a harness of its own and not the fixture, since the fixture builds a panel directly and
  // this test asks whether one can be found by name.
  plat::testing::Harness h;
  // The expected result follows the build's own flag, so the same test holds in both builds: the
  // type is registered exactly when CASTLE_DEVELOPER is non-zero.
  EXPECT_EQ(plat::types::find("LevelingPopScript") != nullptr, bool(CASTLE_DEVELOPER));
  plat::Resources::setRoot(std::string(CASTLE_TEST_DIR) + "/assets");
  // The scene comes from the test's own assets. In a player's build it must fail to load as a
  // whole, not load with the panel left out.
  EXPECT_EQ(plat::SceneManager::get().loadSceneNow("LevelingPanel"), bool(CASTLE_DEVELOPER));
  if (!CASTLE_DEVELOPER) {
    EXPECT_TRUE(h.log().contains("LevelingPopScript")) << "the load names the unknown class";
  }
}

}  // namespace
