// Shop cards (prices by rubies held, "Sold", the one weapon pack on offer), weapon pack results
// (the seeded roll, levels, the copy cap, what is saved) and the formation editor's swaps.
#include "ProgressionFixture.hpp"
#include "core/SaveKeys.hpp"
#include "lobby/progression/ShopCardScript.hpp"
#include "lobby/progression/ShopWeaponpanelScript.hpp"
#include "lobby/progression/UnitReplaceScript.hpp"
#include "platform/ui/PanelAnimation.hpp"

namespace {

// Covers three screens that share the game data: shop cards drawn from rubies and weapon levels,
// the weapon pack panel that rolls and grants copies, and the formation editor that swaps entries
// of equip_Hero. Each fixture builds a real prefab; the tests set the game data, call DataUpdate,
// TxtUpdate or OnClick, and read back widgets, game data and saved values. Where a roll must
// repeat, the harness's random source is seeded right before it. The pack panel also needs
// simulated time to pass before its OK button appears.
class ShopCardTest : public ProgressionTest {
 protected:
  // The card is drawn before it is returned, so rubies and levels must be set before the call.
  // After a later change the caller has to run DataUpdate again.
  ShopCardScript& card(int32_t n) {
    auto* c = prefab("ShopCard").getComponent<ShopCardScript>();
    c->Shop_No = n;
    c->DataUpdate();
    return *c;
  }
  // The cards 25-33 that can be bought.
  std::vector<int32_t> packsOnOffer() {
    // With this many rubies a disabled button means that the pack is not on offer, and not that it
    // is too dear. The value replaces what the test had set.
    gd.Ruby = 9999;
    std::vector<int32_t> out;
    for (int32_t n = 25; n <= 33; ++n)
      if (card(n).BuyBtn->interactable) out.push_back(n);
    return out;
  }
};

TEST_F(ShopCardTest, PriceColourFollowsTheRubiesHeld) {
  gd.Ruby = 159;
  ShopCardScript& c = card(15);
  EXPECT_EQ(c.CostTxt->text, "<color=#ff0000>160</color>");
  EXPECT_FALSE(c.BuyBtn->interactable);
  EXPECT_TRUE(c.CostPanel->activeSelf());
  EXPECT_FALSE(c.BuyPanel->activeSelf());
  EXPECT_EQ(c.ShopTitleText->text, "ShopTitleText_15");
  EXPECT_EQ(c.TitleShopStatTxt0->text, "TitleShopStatTxt1_15");
  gd.Ruby = 160;
  c.DataUpdate();
  EXPECT_EQ(c.CostTxt->text, "<color=#ffffff>160</color>");
  EXPECT_TRUE(c.BuyBtn->interactable);
}

TEST_F(ShopCardTest, AutomaticBattleAndFullStimPacksAreSold) {
  gd.Ruby = 9999;
  // Card 24 is sold from the start, without any set-up by the test, and rubies do not change that.
  ShopCardScript& auto24 = card(24);
  EXPECT_EQ(auto24.BuyTxt->text, "Sold");
  EXPECT_TRUE(auto24.BuyPanel->activeSelf());
  EXPECT_FALSE(auto24.CostPanel->activeSelf());
  EXPECT_FALSE(auto24.BuyBtn->interactable);
  // The limit is 8: with 7 held the pack still sells, with 8 it is sold.
  gd.StimPackIn = 7;
  EXPECT_TRUE(card(34).BuyBtn->interactable);
  gd.StimPackIn = 8;
  ShopCardScript& full = card(34);
  EXPECT_EQ(full.BuyTxt->text, "Sold");
  EXPECT_FALSE(full.BuyBtn->interactable);
}

TEST_F(ShopCardTest, ExactlyOneWeaponPackIsOffered) {
  EXPECT_EQ(packsOnOffer(), std::vector<int32_t>{25});
  EXPECT_EQ(card(26).BuyTxt->text, "-");
  // Index 5 would move the offer to pack 31 if ring levels were counted.
  gd.Hero_RingLv[5] = 10;  // rings do not count
  EXPECT_EQ(packsOnOffer(), std::vector<int32_t>{25});
  // The highest weapon index at level 10 decides, whichever hero holds it: the offer is 25 + index
  // + 1, so index 3 gives 29 and index 7 gives 33. Index 8 stays at 33, the last pack, and index 9
  // leaves nothing to buy.
  gd.Hero4_WeaponLv[3] = 10;
  EXPECT_EQ(packsOnOffer(), std::vector<int32_t>{29});
  gd.Hero9_WeaponLv[7] = 10;
  EXPECT_EQ(packsOnOffer(), std::vector<int32_t>{33});
  gd.Hero9_WeaponLv[8] = 10;
  EXPECT_EQ(packsOnOffer(), std::vector<int32_t>{33});
  gd.Hero0_WeaponLv[9] = 10;
  EXPECT_TRUE(packsOnOffer().empty());
}

TEST_F(ShopCardTest, BuyOpensTheConfirmWithTheCardsNumber) {
  plat::GameObject& pop = harness.make("ConfirmPop");
  pop.addComponent<plat::PanelAnimation>();
  auto& confirm = pop.addComponent<ConfrimPopScript>();
  // Hidden again after its components are added, so that only the press on the card can open it.
  pop.setActive(false);
  // The rubies have to cover card 13, because a card that is too dear has its button off.
  gd.Ruby = 100;
  // The shop panel's cards, each bound to its own number.
  plat::GameObject& shop = prefab("ShopPanel");
  shop.setActive(true);
  plat::GameObject& list = child(shop, "Window/ShopScrollpanel1");
  list.setActive(true);
  auto& c = *child(list, "ShopCard13").getComponent<ShopCardScript>();
  EXPECT_EQ(c.Shop_No, 13);
  c.ConfirmPop = &pop;
  c.DataUpdate();
  c.BuyBtn->press();
  EXPECT_TRUE(pop.activeSelf());
  // The confirm number is 300 plus the card's number, so card 13 gives 313.
  EXPECT_EQ(confirm.ConfirmFunctionNo, 313);
  EXPECT_EQ(confirm.unit_No, 0);
}

// ---- Weapon pack results ----

class WeaponPackTest : public ProgressionTest {
 protected:
  WeaponPackTest() : obj(prefab("ShopWeaponpanel")), panel(*obj.getComponent<ShopWeaponpanelScript>()) {
    obj.setActive(true);
    harness.frame();
  }
  // Must stay declared before panel: members are initialised in the order of declaration, and
  // panel is fetched from obj.
  plat::GameObject& obj;
  ShopWeaponpanelScript& panel;
};

TEST_F(WeaponPackTest, SeededRollGrantsOneToNinetyNineCopiesPerHeroAndSaves) {
  // Hero 3 has this weapon at level 4 already, so the pack may add copies but must leave the level
  // alone. The other heroes get level 1.
  gd.Hero3_WeaponLv[2] = 4;
  // Only 9 copies fit below the cap of 9999, so a roll of 10 or more is cut.
  gd.Hero7_WeaponCount[2] = 9990;
  harness.random().seed(77);
  panel.TxtUpdate(2);
  // This has to be a copy, as the second roll below writes to the same array.
  const auto first = panel.GetWeaponArray;
  for (int32_t h = 0; h < 10; ++h) {
    SCOPED_TRACE(h);
    const int32_t got = first[size_t(h)];
    EXPECT_GE(got, 1);
    EXPECT_LE(got, 99);
    EXPECT_EQ(gd.heroWeaponLv(h)[2], h == 3 ? 4 : 1);
    // -12345 is what saved returns for a key that is not in the store: hero 3's level did not
    // change and so was not written.
    EXPECT_EQ(saved(SaveKeys::HeroWeaponLv(h, 2)), h == 3 ? -12345 : 1);
    const int32_t copies = h == 7 ? std::min(9990 + got, 9999) : got;
    EXPECT_EQ(gd.heroWeaponCount(h)[2], copies);
    EXPECT_EQ(saved(SaveKeys::HeroWeaponCount(h, 2)), copies);
  }
  EXPECT_EQ(panel.WeaponGetTxt4->text, "x" + std::to_string(first[4]));
  EXPECT_FALSE(panel.btnWeaponGetcharOk->activeSelf());

  // The same seed rolls the same pack; a second pack grants again, the array keeps the last.
  harness.random().seed(77);
  panel.TxtUpdate(2);
  EXPECT_EQ(panel.GetWeaponArray, first);
  // Two equal rolls add up to at most 198, far below the cap, so the sum is exact here while hero
  // 7 ends on 9999.
  EXPECT_EQ(gd.Hero0_WeaponCount[2], 2 * first[0]);
  EXPECT_EQ(gd.Hero7_WeaponCount[2], 9999);
}

TEST_F(WeaponPackTest, OkShowsOnlyAfterTheItemsHavePlayed) {
  panel.TxtUpdate(0);
  harness.realSeconds(0.5f);
  EXPECT_FALSE(panel.btnWeaponGetcharOk->activeSelf());
  panel.OnClick(&obj);  // not the OK button
  EXPECT_TRUE(obj.activeSelf());
  harness.realSeconds(2.0f);
  EXPECT_TRUE(panel.btnWeaponGetcharOk->activeSelf());
  // One pack leads to one redraw call of each kind, not one for each hero.
  EXPECT_EQ(recorder->of("DisplayDataUpdate").size(), 1u);
  EXPECT_EQ(recorder->of("ShoppanelItemUpdateFunction").size(), 1u);
  panel.OnClick(panel.btnWeaponGetcharOk.get());
  EXPECT_FALSE(obj.activeSelf());
}

// ---- Formation editor ----

class FormationTest : public ProgressionTest {
 protected:
  FormationTest() : obj(prefab("UnitReplacePop")), editor(*obj.getComponent<UnitReplaceScript>()) {
    obj.setActive(true);
  }
  // A bare object with the right name will do, because OnClick tells the buttons apart by name.
  void press(const std::string& name) {
    plat::GameObject& b = harness.make(name);
    editor.OnClick(&b);
  }
  // A slot missing from the store would come back as -12345, so an expected -1 also proves that
  // the empty slot was written.
  std::vector<int32_t> savedSlots() {
    std::vector<int32_t> out;
    for (int i = 0; i < 10; ++i) out.push_back(saved(SaveKeys::equip_Hero(i)));
    return out;
  }
  plat::GameObject& obj;
  UnitReplaceScript& editor;
};

TEST_F(FormationTest, SwapsFollowTheFightingOrderAndSaveAllTenSlots) {
  // Slots 0 to 6 fight and 7 to 9 are the reserve; -1 marks an empty slot.
  gd.equip_Hero = {0, 7, 8, -1, -1, -1, -1, -1, -1, -1};
  editor.DataUpdate();
  for (int i = 3; i <= 6; ++i) {
    EXPECT_FALSE(editor.UnitBtnUp[size_t(i)]->interactable) << i;
    EXPECT_FALSE(editor.UnitBtnDown[size_t(i)]->interactable) << i;
  }
  EXPECT_TRUE(editor.UnitBtnUp[0]->interactable);
  for (auto& r : editor.UnitBtnReplace) EXPECT_FALSE(r->interactable);

  const int flushes = harness.prefs().flushCount();
  // The slot before 0 in the fighting order is 4, which is empty, so hero 0 moves there and leaves
  // -1 behind.
  press("btnUp0");
  EXPECT_EQ(gd.equip_Hero[0], -1);
  EXPECT_EQ(gd.equip_Hero[4], 0);
  EXPECT_EQ(savedSlots(), (std::vector<int32_t>{-1, 7, 8, -1, 0, -1, -1, -1, -1, -1}));
  // All ten slots are written, but the store is flushed once.
  EXPECT_EQ(harness.prefs().flushCount(), flushes + 1);
  EXPECT_FALSE(editor.UnitIcon[0]->enabled());
  EXPECT_EQ(editor.Unitname[4]->text, "Hero0");

  // The fighting order is 3, 1, 4, 0, 5, 2, 6. Up swaps a slot with the one before it and Down
  // with the one after, so slot 4 goes up to 1 and down to 0. Slot 3 has no Up and slot 6 no Down.
  // Reserve slots 7, 8 and 9 swap with 1, 0 and 2.
  const struct {
    const char* button;
    int32_t first, second;
  } table[] = {{"btnUp1", 1, 3},      {"btnUp2", 2, 5},      {"btnUp4", 4, 1},
               {"btnUp5", 5, 0},      {"btnUp6", 6, 2},      {"btnDown0", 0, 5},
               {"btnDown1", 1, 4},    {"btnDown2", 2, 6},    {"btnDown3", 3, 1},
               {"btnDown4", 4, 0},    {"btnDown5", 5, 2},    {"btnReplace0", 7, 1},
               {"btnReplace1", 8, 0}, {"btnReplace2", 9, 2}};
  for (const auto& t : table) {
    SCOPED_TRACE(t.button);
    // Each slot holds the hero of its own number, so after a swap either slot must hold the
    // other's index.
    gd.equip_Hero = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    press(t.button);
    EXPECT_EQ(gd.equip_Hero[size_t(t.first)], t.second);
    EXPECT_EQ(gd.equip_Hero[size_t(t.second)], t.first);
    press(t.button);  // the same press again restores the formation, and saves again
    EXPECT_EQ(savedSlots(), (std::vector<int32_t>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
  }
}

TEST_F(FormationTest, EmptySlotsAndOtherButtonsChangeNothing) {
  gd.equip_Hero = {0, -1, 2, -1, -1, -1, -1, 5, -1, -1};
  const int flushes = harness.prefs().flushCount();
  // Slots 1, 3 and 8 are empty, btnUp3 and btnDown6 lie at the ends of the order, and the last
  // name belongs to no button.
  for (const char* name : {"btnUp1", "btnDown3", "btnReplace1", "btnUp3", "btnDown6", "other"})
    press(name);
  EXPECT_EQ(gd.equip_Hero, (std::array<int32_t, 10>{0, -1, 2, -1, -1, -1, -1, 5, -1, -1}));
  EXPECT_EQ(harness.prefs().flushCount(), flushes);
  // A reserve hero replaced into an empty fighting slot leaves the reserve slot empty.
  press("btnReplace0");
  EXPECT_EQ(gd.equip_Hero[1], 5);
  EXPECT_EQ(gd.equip_Hero[7], -1);
  EXPECT_FALSE(editor.UnitBtnReplace[0]->interactable);
}

TEST_F(FormationTest, HeroOneIsDrawnLargerInAnySlot) {
  // Hero 1 stands in a fighting slot and a reserve slot at once, so one draw checks both kinds.
  gd.equip_Hero = {1, 0, -1, -1, -1, -1, -1, -1, 1, -1};
  editor.DataUpdate();
  EXPECT_EQ(editor.UnitIcon[0]->transform().localScale(), plat::Vec3(1.4f, 1.4f, 1.4f));
  EXPECT_EQ(editor.UnitIcon[8]->transform().localScale(), plat::Vec3(1.4f, 1.4f, 1.4f));
  EXPECT_EQ(editor.UnitIcon[1]->transform().localScale(), plat::Vec3(1, 1, 1));
  EXPECT_EQ(editor.UnitLvTxt[1]->text, "Lv.1");
  editor.OnClick(&editor.transform().find("Window/btnClose")->gameObject());
  EXPECT_FALSE(obj.activeSelf());
}

}  // namespace
