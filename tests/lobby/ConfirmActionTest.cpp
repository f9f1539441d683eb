// The confirmed lobby actions by confirm function number: price, saved keys, shortages, the
// index checks, and the two entries (the upgrade popup's direct calls and the confirm popup).
#include <climits>
#include <map>
#include <string>
#include <vector>

#include "LobbyFixture.hpp"
#include "core/SaveKeys.hpp"
#include "lobby/ConfrimPopScript.hpp"
#include "lobby/SceneController.hpp"

namespace {

using Entry = ProgressionRules::Entry;
using Saved = std::map<std::string, int32_t>;

// The store hands out its values as text. std::stoi throws on text that does not start with a
// number, so this helper suits only stores that hold integers.
Saved storeContents(plat::Prefs& store) {
  Saved out;
  for (auto& [key, value] : store.entries()) out[key] = std::stoi(value);
  return out;
}

// Keys whose value differs between two store contents, with their new value.
Saved changedKeys(const Saved& before, const Saved& after) {
  // Only the later contents are walked, so a key that was deleted goes unnoticed, and so does a
  // write that repeats the old value.
  Saved out;
  for (auto& [key, value] : after) {
    auto it = before.find(key);
    if (it == before.end() || it->second != value) out[key] = value;
  }
  return out;
}

// The saved progress that the actions touch, as the player data holds it.
std::vector<int32_t> progress(GameData& g) {
  // The order of the values has no meaning of its own. Two snapshots are compared position by
  // position, so a newly saved field must be added here to be covered by the reload check in
  // run().
  std::vector<int32_t> v = {g.Coin,
                            g.BlueStone,
                            g.GreenStone,
                            g.Ruby,
                            g.StimPackIn,
                            g.CastleHPLevel,
                            g.CastleDefLevel,
                            g.CastleHealLevel,
                            g.StimActTimeLevel,
                            g.StimCoolTimeLevel,
                            g.GoldPlusLevel,
                            g.WeaponPlusLevel};
  // Each hero has its own level, skill, worn ring and worn weapon, plus a level and a copy count
  // for each of ten weapon tiers.
  for (int h = 0; h < 10; ++h) {
    v.insert(v.end(), {g.UnitLv[h], g.Skill_Lv[h], g.Ring_Equip[h], g.Weapon_Equip[h]});
    for (int t = 0; t < 10; ++t) v.insert(v.end(), {g.heroWeaponLv(h)[t], g.heroWeaponCount(h)[t]});
  }
  // Rings form one pool shared by the heroes, so their levels and counts are stored per ring and
  // not per hero.
  for (int r = 0; r < 10; ++r) v.insert(v.end(), {g.Hero_RingLv[r], g.Hero_RingCount[r]});
  return v;
}

// The tables fill this struct by position, so the order of the fields must not change. New fields
// belong at the end with a default, as the last four have, so that existing rows keep compiling
// with the same meaning.
struct Case {
  const char* what;
  Saved before;  // saved values the player starts from (on top of the first-run defaults)
  // The hero acting is unit, while owner is the hero whose weapon is levelled. In sel, 0 to 9 is a
  // weapon tier and 10 to 19 is a ring, so 13 means ring 3.
  int32_t unit, owner, sel, number;
  Entry entry;
  // An empty map stands for an action that changed nothing, and run() then also expects the call
  // to return false.
  Saved changes;  // keys written by the action, with their values
  // A refused upgrade still flushes the store, so rows for shortages and top levels keep the
  // default. Rows set it to false where the entry does not handle the number, where the action
  // saves nothing, or where a shop item cannot be paid for.
  bool flushed = true;
  std::vector<std::string> sfx = {};
  // The tier of each weapon pack handed out through the recorded calls, in order.
  std::vector<int32_t> weaponPacks = {};
  int quits = 0;
};

// Each case gets a harness of its own, so no saved value carries over from one row to the next.
void run(const Case& c) {
  plat::testing::Harness process;
  // The starting values must be in the store before loadPrefs() reads it. The flush that follows
  // leaves nothing pending, so a flush counted later belongs to the action.
  for (auto& [key, value] : c.before) process.prefs().setInt(key, value);
  process.prefs().flush();
  GameManager::loadPrefs();
  GameData& g = GameData::getInstance();
  RecordingCalls calls;
  // The snapshot is taken after loading, so anything that loading itself writes does not count as
  // a change made by the action.
  const Saved before = storeContents(process.prefs());
  const int flushes = process.prefs().flushCount();

  const bool changed = ProgressionRules(g, process.prefs(), calls)
                           .confirmFunctionAction(c.unit, c.owner, c.sel, c.number, c.entry);

  // The whole map is compared, so an unexpected extra key fails the case just as a missing one
  // does.
  EXPECT_EQ(changedKeys(before, storeContents(process.prefs())), c.changes) << c.what;
  // The return value must agree with the store: true exactly when some saved value changed.
  // Quitting therefore counts as false.
  EXPECT_EQ(changed, !c.changes.empty()) << c.what;
  // Only the fact of a flush is checked, not how many there were, so an action may flush more than
  // once.
  EXPECT_EQ(process.prefs().flushCount() > flushes, c.flushed) << c.what;
  // Even a case that expects no flush must leave no unsaved write behind, otherwise progress could
  // be lost when the game closes.
  EXPECT_FALSE(process.prefs().dirty()) << c.what;
  EXPECT_EQ(calls.sfx, c.sfx) << c.what;
  EXPECT_EQ(calls.weaponPacks, c.weaponPacks) << c.what;
  EXPECT_EQ(calls.quits, c.quits) << c.what;
  // What is in memory is what was saved.
  const std::vector<int32_t> inMemory = progress(g);
  // Loading again overwrites the same player data object that g refers to, which is why its values
  // were copied first. A field changed in memory but not saved would fall back to its stored value
  // here and break the comparison.
  GameManager::loadPrefs();
  EXPECT_EQ(progress(g), inMemory) << c.what;
}

TEST(ConfirmActions, HeroAndSkillLevels) {
  // The rows build on the first-run defaults of 500 coins and 20 blue stones: 500 - 100 = 400
  // coins for the hero, and 20 - 2 = 18 stones for the skill. Hero numbers are treated differently
  // at the two ends: -4 is raised to 0 and acts, while 10 is refused. The rows with exactly the
  // price, 10000 coins or 64 stones, show that spending down to 0 is allowed.
  const Case cases[] = {
      {"10: hero 3 from level 1 for 100 coins",
       {},
       3,
       0,
       0,
       10,
       Entry::Direct,
       {{"Coin", 400}, {"UnitLv_3", 2}}},
      {"10: level 149 reaches the top for 10000",
       {{"UnitLv_0", 149}, {"Coin", 10000}},
       0,
       0,
       0,
       10,
       Entry::Popup,
       {{"Coin", 0}, {"UnitLv_0", 150}}},
      {"10: level 145 with 9999 coins is short",
       {{"UnitLv_0", 145}, {"Coin", 9999}},
       0,
       0,
       0,
       10,
       Entry::Direct,
       {}},
      {"10: level 150 is the top",
       {{"UnitLv_0", 150}, {"Coin", 1000000}},
       0,
       0,
       0,
       10,
       Entry::Direct,
       {}},
      {"10: a negative hero number acts on hero 0",
       {},
       -4,
       0,
       0,
       10,
       Entry::Direct,
       {{"Coin", 400}, {"UnitLv_0", 2}}},
      {"10: hero 10 does not exist", {}, 10, 0, 0, 10, Entry::Direct, {}},
      {"11: skill 1 for 2 blue stones",
       {},
       2,
       0,
       0,
       11,
       Entry::Direct,
       {{"BlueStone", 18}, {"Skill_Lv_2", 2}}},
      {"11: skill 99 for 64",
       {{"Skill_Lv_0", 99}, {"BlueStone", 64}},
       0,
       0,
       0,
       11,
       Entry::Popup,
       {{"BlueStone", 0}, {"Skill_Lv_0", 100}}},
      {"11: skill 100 is the top",
       {{"Skill_Lv_0", 100}, {"BlueStone", 999}},
       0,
       0,
       0,
       11,
       Entry::Direct,
       {}},
      {"11: one blue stone is short", {{"BlueStone", 1}}, 0, 0, 0, 11, Entry::Direct, {}},
  };
  for (const Case& c : cases) run(c);
}

TEST(ConfirmActions, WeaponAndRingLevels) {
  // A step needs both coins and copies, and each row for a shortage is generous with one and lacks
  // the other. In the first row unit is 5 and owner is 2, and the written keys belong to hero 2,
  // so the price and the level follow the owner. The ring row has sel 13, which is ring 3, and
  // takes 1 of the default 500 coins. Level 10 is the top for a weapon, however many copies are
  // left.
  const Case cases[] = {
      {"12: tier 9 from 9 to 10 for 6240 coins and 99 copies",
       {{"Hero2_WeaponLv_9", 9}, {"Hero2_WeaponCount_9", 99}, {"Coin", 6240}},
       5,
       2,
       9,
       12,
       Entry::Direct,
       {{"Coin", 0}, {"Hero2_WeaponCount_9", 0}, {"Hero2_WeaponLv_9", 10}}},
      {"12: ring 3 from 0 to 1 for 1 coin and 1 copy",
       {{"Hero_RingCount_3", 1}},
       0,
       0,
       13,
       12,
       Entry::Popup,
       {{"Coin", 499}, {"Hero_RingCount_3", 0}, {"Hero_RingLv_3", 1}}},
      {"12: a weapon at 10 does not rise",
       {{"Hero0_WeaponLv_0", 10}, {"Hero0_WeaponCount_0", 999}, {"Coin", 99999}},
       0,
       0,
       0,
       12,
       Entry::Direct,
       {}},
      {"12: nine copies where ten are needed",
       {{"Hero0_WeaponCount_0", 9}, {"Coin", 99999}},
       0,
       0,
       0,
       12,
       Entry::Direct,
       {}},
      {"12: 19 coins where a ring at 1 needs 20",
       {{"Hero_RingLv_0", 1}, {"Hero_RingCount_0", 5}, {"Coin", 19}},
       0,
       0,
       10,
       12,
       Entry::Direct,
       {}},
      {"12: an owner outside the heroes",
       {{"Hero0_WeaponCount_0", 99}},
       0,
       10,
       0,
       12,
       Entry::Direct,
       {}},
      {"12: item 20 is neither weapon nor ring",
       {{"Coin", 99999}},
       0,
       0,
       20,
       12,
       Entry::Direct,
       {}},
  };
  for (const Case& c : cases) run(c);
}

TEST(ConfirmActions, EquipAndQuitFromThePopupOnly) {
  // A ring has one wearer at a time. In the first row hero 1 takes ring 2 (sel 12) from hero 4,
  // whose slot is written as -1, the value for no ring. In the second row hero 1 swaps ring 5 for
  // ring 2, and since nobody else wore ring 2, one key changes. Equipping costs nothing. The
  // direct entry ignores 13 and 99 without a sound or a flush.
  const Case cases[] = {
      {"13: a ring moves from its old wearer",
       {{"Ring_Equip_4", 2}},
       1,
       0,
       12,
       13,
       Entry::Popup,
       {{"Ring_Equip_4", -1}, {"Ring_Equip_1", 2}},
       true,
       {"equipped5"}},
      {"13: the hero's previous ring goes back to the pool",
       {{"Ring_Equip_1", 5}},
       1,
       0,
       12,
       13,
       Entry::Popup,
       {{"Ring_Equip_1", 2}},
       true,
       {"equipped5"}},
      {"13: a weapon tier",
       {},
       6,
       0,
       3,
       13,
       Entry::Popup,
       {{"Weapon_Equip_6", 3}},
       true,
       {"equipped5"}},
      {"13: the direct entry does not equip", {}, 6, 0, 3, 13, Entry::Direct, {}, false},
      {"99: quits", {}, 0, 0, 0, 99, Entry::Popup, {}, false, {}, {}, 1},
      {"99: not from the direct entry", {}, 0, 0, 0, 99, Entry::Direct, {}, false},
  };
  for (const Case& c : cases) run(c);
}

TEST(ConfirmActions, LabUpgrades) {
  // The price entry is the level divided by 5 without remainder: level 199 uses entry 39, level 5
  // entry 1 and level 10 entry 2. The player starts with 20 green stones, so the first row leaves
  // 20 - 4 = 16 and the last 20 - 6 = 14. Hit points stop at level 200, defence at 100. The hero,
  // owner and item numbers are 0 throughout, as the confirm number alone picks the lab line.
  const Case cases[] = {
      {"100: castle hit points level 1 for 4",
       {},
       0,
       0,
       0,
       100,
       Entry::Direct,
       {{"GreenStone", 16}, {"CastleHPLevel", 2}}},
      {"100: level 199 costs entry 39",
       {{"CastleHPLevel", 199}, {"GreenStone", 80}},
       0,
       0,
       0,
       100,
       Entry::Popup,
       {{"GreenStone", 0}, {"CastleHPLevel", 200}}},
      {"100: level 200 is the top",
       {{"CastleHPLevel", 200}, {"GreenStone", 9999}},
       0,
       0,
       0,
       100,
       Entry::Direct,
       {}},
      {"101: level 99 to the top for 20",
       {{"CastleDefLevel", 99}, {"GreenStone", 20}},
       0,
       0,
       0,
       101,
       Entry::Direct,
       {{"GreenStone", 0}, {"CastleDefLevel", 100}}},
      {"101: level 100 is the top",
       {{"CastleDefLevel", 100}, {"GreenStone", 9999}},
       0,
       0,
       0,
       101,
       Entry::Direct,
       {}},
      {"102: one green stone is short", {{"GreenStone", 1}}, 0, 0, 0, 102, Entry::Direct, {}},
      {"103: level 5 already costs entry 1",
       {{"StimActTimeLevel", 5}, {"GreenStone", 2}},
       0,
       0,
       0,
       103,
       Entry::Direct,
       {{"GreenStone", 0}, {"StimActTimeLevel", 6}}},
      {"104: stim cool-down",
       {},
       0,
       0,
       0,
       104,
       Entry::Direct,
       {{"GreenStone", 19}, {"StimCoolTimeLevel", 2}}},
      {"105: gold bonus",
       {},
       0,
       0,
       0,
       105,
       Entry::Direct,
       {{"GreenStone", 18}, {"GoldPlusLevel", 2}}},
      {"106: weapon bonus level 10 costs entry 2",
       {{"WeaponPlusLevel", 10}},
       0,
       0,
       0,
       106,
       Entry::Popup,
       {{"GreenStone", 14}, {"WeaponPlusLevel", 11}}},
  };
  for (const Case& c : cases) run(c);
}

TEST(ConfirmActions, ShopItemsFromThePopupOnly) {
  // The player starts with 80 rubies, so 312 leaves 80 - 20 = 60. Packs may carry coins past
  // 9999999 (9999999 + 5500 = 10005499), but the sum stops at INT_MAX instead of wrapping to a
  // negative number. Stim packs are capped at 10, so 8 + 3 gives 10 and the full price is still
  // taken. The purchase sound plays even when the rubies do not suffice, whereas 324 is no item
  // and stays silent. For a weapon pack the action takes the rubies and reports the tier, 333 -
  // 325 = 8.
  const Case cases[] = {
      {"312: 20 rubies for 5500 coins past the coin cap",
       {{"Coin", 9999999}},
       0,
       0,
       0,
       312,
       Entry::Popup,
       {{"Ruby", 60}, {"Coin", 10005499}},
       true,
       {"purchase5"}},
      {"317: 40 rubies for 120 blue stones",
       {},
       0,
       0,
       0,
       317,
       Entry::Popup,
       {{"Ruby", 40}, {"BlueStone", 140}},
       true,
       {"purchase5"}},
      {"323: 160 rubies for 720 green stones",
       {{"Ruby", 160}},
       0,
       0,
       0,
       323,
       Entry::Popup,
       {{"Ruby", 0}, {"GreenStone", 740}},
       true,
       {"purchase5"}},
      {"314: a pack saturates at the integer limit",
       {{"Coin", INT_MAX - 100}},
       0,
       0,
       0,
       314,
       Entry::Popup,
       {{"Ruby", 0}, {"Coin", INT_MAX}},
       true,
       {"purchase5"}},
      {"312: 19 rubies: the sound only",
       {{"Ruby", 19}},
       0,
       0,
       0,
       312,
       Entry::Popup,
       {},
       false,
       {"purchase5"}},
      {"333: weapon pack of tier 8 for 50",
       {},
       0,
       0,
       0,
       333,
       Entry::Popup,
       {{"Ruby", 30}},
       true,
       {"purchase5"},
       {8}},
      {"325: 9 rubies: no pack",
       {{"Ruby", 9}},
       0,
       0,
       0,
       325,
       Entry::Popup,
       {},
       false,
       {"purchase5"}},
      {"334: three stim packs on 8 make 10",
       {{"StimPackIn", 8}, {"Ruby", 10}},
       0,
       0,
       0,
       334,
       Entry::Popup,
       {{"Ruby", 0}, {"StimPackIn", 10}},
       true,
       {"purchase5"}},
      {"324: no such item", {}, 0, 0, 0, 324, Entry::Popup, {}, false},
      {"312: not from the direct entry", {}, 0, 0, 0, 312, Entry::Direct, {}, false},
      {"400: a notice", {}, 0, 0, 0, 400, Entry::Popup, {}, false},
      {"511: a notice", {}, 0, 0, 0, 511, Entry::Popup, {}, false},
      {"900: a notice", {}, 0, 0, 0, 900, Entry::Popup, {}, false},
  };
  for (const Case& c : cases) run(c);
}

using ConfirmChecks = LobbyTest;

TEST_F(ConfirmChecks, LevelsOutsideTheirTablesCannotBeBought) {
  // Money and copies are plentiful, so a refusal can only come from the level. These values are
  // set in memory and not saved.
  gd.Coin = gd.GreenStone = gd.BlueStone = 1000000;
  gd.Hero0_WeaponCount[1] = gd.Hero_RingCount[2] = 1000;
  // Negative levels would index in front of the price tables, so the action has to refuse them
  // before it looks up a price.
  gd.Hero0_WeaponLv[1] = -1;
  gd.Hero_RingLv[2] = -3;
  gd.StimCoolTimeLevel = -5;
  gd.Skill_Lv[4] = -10;
  // The store still holds the old amounts. Had an action saved anything, the coins or stones set
  // above would show up as a difference.
  const Saved before = storeContents(harness.prefs());
  // Item 1 is the weapon tier and item 12 on the next line is ring 2, matching the two broken
  // levels set above.
  EXPECT_FALSE(rules.confirmFunctionAction(0, 0, 1, 12, Entry::Direct));
  EXPECT_FALSE(rules.confirmFunctionAction(0, 0, 12, 12, Entry::Direct));
  EXPECT_FALSE(rules.confirmFunctionAction(0, 0, 0, 104, Entry::Direct));
  EXPECT_FALSE(rules.confirmFunctionAction(4, 0, 0, 11, Entry::Direct));
  EXPECT_EQ(storeContents(harness.prefs()), before);
  EXPECT_EQ(gd.Coin, 1000000);
  EXPECT_EQ(gd.GreenStone, 1000000);
  EXPECT_EQ(gd.BlueStone, 1000000);
}

TEST_F(ConfirmChecks, TheDirectEntryRefreshesTheHeroAndTheUpgradePopup) {
  SceneController& lobby = harness.make("SceneController").addComponent<SceneController>();
  plat::Text& coins = makeText(harness, "CoinTxt");
  lobby.CoinTxt = &coins;
  plat::GameObject& popObj = harness.make("UnitUpgradePop");
  ScreenLog log;
  popObj.addComponent<FakeScreen>().log = &log;
  lobby.UnitUpgradePop = &popObj;

  // The hero number -1 is raised to 0 before the refresh as well, so the popup is told to redraw
  // hero 0 and not -1.
  lobby.ConfirmFunctionAction(-1, 0, 0, 10);
  EXPECT_EQ(gd.UnitLv[0], 2);
  // The 10 is the gain from level 2. Hero 3, still at level 1 further down, comes to 40 + 80
  // without it.
  EXPECT_EQ(gd.TotalHeroAtk[0], 40 + 10 + 80);
  EXPECT_EQ(coins.text, "400");  // the lobby texts were redrawn
  EXPECT_EQ(log.calls, (std::vector<std::string>{"DataUpdate(0,0)"}));

  // A shortage still refreshes; a weapon level recomputes the hero named first.
  gd.Coin = 0;
  // Hero 3 is named first and hero 7 owns the weapon. The attack is recomputed and the popup
  // redrawn for hero 3, not for the owner.
  lobby.ConfirmFunctionAction(3, 7, 0, 12);
  EXPECT_EQ(gd.TotalHeroAtk[3], 40 + 80);
  EXPECT_EQ(log.calls.back(), "DataUpdate(3,2)");
}

TEST_F(ConfirmChecks, TheDirectEntryRefreshesCastleValuesAndTheLabCard) {
  SceneController& lobby = harness.make("SceneController").addComponent<SceneController>();
  plat::Text& hp = makeText(harness, "HpTxt");
  plat::Text& green = makeText(harness, "GreenStoneTxt");
  lobby.HpTxt = &hp;
  lobby.GreenStoneTxt = &green;
  ScreenLog log;
  // One card for each lab line, in the order of confirm numbers 100 to 106, so the position in the
  // list must match the number minus 100.
  for (int i = 0; i < 7; ++i) {
    plat::GameObject& card = harness.make("LabCard" + std::to_string(i));
    FakeScreen& fake = card.addComponent<FakeScreen>();
    fake.id = std::to_string(i);
    fake.log = &log;
    lobby.LabScrollpanelItem.push_back(&card);
  }

  lobby.ConfirmFunctionAction(0, 0, 0, 100);
  EXPECT_EQ(gd.CastleHPLevel, 2);
  EXPECT_FLOAT_EQ(gd.Castle_Hp, 11000.0f);
  EXPECT_EQ(hp.text, "HP 11000");
  EXPECT_EQ(green.text, std::to_string(gd.GreenStone));
  // The upgraded line redraws its card in full. The buttons of the seven cards are then updated
  // too, because they depend on the same green stones, which have just become fewer.
  EXPECT_EQ(log.calls, (std::vector<std::string>{"0.DataUpdate()", "0.BtnUpdate()", "1.BtnUpdate()",
                                                 "2.BtnUpdate()", "3.BtnUpdate()", "4.BtnUpdate()",
                                                 "5.BtnUpdate()", "6.BtnUpdate()"}));
  log.calls.clear();
  // The text is emptied so that even a redraw with the same hit points would be noticed.
  hp.text.clear();
  lobby.ConfirmFunctionAction(0, 0, 0, 334);  // not a direct action: nothing at all
  EXPECT_TRUE(log.calls.empty());
  EXPECT_TRUE(hp.text.empty());
}

TEST_F(ConfirmChecks, ThePopupSetsItsCaptionBeforeTheGuard) {
  SceneController& lobby = harness.make("SceneController").addComponent<SceneController>();
  plat::GameObject& pack = harness.make("ShopWeaponpanel");
  ScreenLog log;
  pack.addComponent<FakeScreen>().log = &log;
  lobby.ShopWeaponpanel = &pack;
  ConfrimPopScript& popup = harness.make("ConfirmPop").addComponent<ConfrimPopScript>();
  plat::Text& caption = makeText(harness, "UpgradeText");
  popup.UpgradeText = &caption;

  // The popup corrects its own field, so later readers of unit_No see 0 as well.
  popup.unit_No = -2;
  popup.ConfirmFunctionNo = 10;
  gd.Coin = 0;
  // The action fails for want of coins, yet the caption below is already set, which shows that it
  // is chosen before the price is checked.
  EXPECT_FALSE(popup.ConfirmFunctionAction());
  EXPECT_EQ(popup.unit_No, 0);
  EXPECT_EQ(caption.text, "UnitLevelUpBtn");  // no language tables: the key itself
  EXPECT_EQ(gd.UnitLv[0], 1);

  popup.ConfirmFunctionNo = 104;
  EXPECT_TRUE(popup.ConfirmFunctionAction());
  // The caption key ends in the confirm number minus 100, here 104 - 100 = 4.
  EXPECT_EQ(caption.text, "LabLevelUpTxt_4");
  EXPECT_EQ(gd.StimCoolTimeLevel, 2);

  popup.ConfirmFunctionNo = 330;
  EXPECT_TRUE(popup.ConfirmFunctionAction());
  EXPECT_EQ(caption.text, "LabLevelUpTxt_4");  // shop items keep the caption
  // The panel receives the tier, 330 - 325 = 5, and is switched on by the purchase.
  EXPECT_EQ(log.calls, (std::vector<std::string>{"TxtUpdate(5)"}));
  EXPECT_TRUE(pack.activeSelf());
}

}  // namespace
