// The confirm popup over every confirm number, its OK sequence, refused actions, and the notice
// popup.
#include "LobbySceneFixture.hpp"
#include "core/SaveKeys.hpp"
#include "lobby/ConfrimPopScript2.hpp"
#include "lobby/progression/UpgradeEffectScript.hpp"
#include "platform/animation/Animator.hpp"
#include "platform/ui/RectTransform.hpp"

namespace {

// Runs the started lobby scene with its real confirm popups. The hero upgrade popup and the weapon
// pack panel are replaced by recording screens, so tests can read from the log which of them was
// refreshed and with which arguments.
class ConfirmPopup : public LobbyScene {
 protected:
  ConfirmPopup() {
    start();
    ScreenLog* l = &log;
    // Stand-ins for the hero upgrade popup and the weapon pack panel.
    for (auto [ref, id] : {std::pair{&lobby->UnitUpgradePop, "upgrade"},
                           std::pair{&lobby->ShopWeaponpanel, "pack"}}) {
      plat::GameObject& o = harness.make(id);
      // Both start hidden, so a test that finds one shown knows that the lobby opened it.
      o.setActive(false);
      FakeScreen& f = o.addComponent<FakeScreen>();
      f.id = id;
      f.log = l;
      *ref = &o;
    }
  }
  // Opens the popup the way a lobby button would: switched on first, then filled. The same hero is
  // passed as the acting hero and as the weapon owner, and the item comes from that hero's current
  // weapon selection. A test that wants a ring must therefore change Weapon_Sel after this call.
  // The hero number indexes an array and must be a valid hero.
  void open(int32_t number, int32_t hero = 0) {
    lobby->ConfirmPop->setActive(true);
    confirm().TxtUpdate(hero, hero, gd.WeaponSelectIndex[size_t(hero)], number);
  }
  plat::GameObject& ok() { return at("LobbyCanvas/ConfirmPop/Window/ConfirmPanel/btnConfirmOk"); }
  // Calls the click handler directly, so it works without simulated input and even if the button
  // is hidden.
  void pressOk() { confirm().OnClick(&ok()); }
  bool closeOffered() { return shown(confirm().BtnCloseObject); }
  plat::TextAnchor alignment() { return confirm().ConfirmInfoText->alignment; }
  ScreenLog log;
};

TEST_F(ConfirmPopup, EveryNumberShowsItsTextAlignmentAndCloseButton) {
  // The disabled-skill text of 511 shows a digit taken from the skill level: 49 reads Lv4, and 50,
  // checked after the loop, starts over at Lv0.
  gd.Skill_Lv[3] = 49;
  struct Case {
    int32_t number;
    std::string text;
    bool centred, close;
  };
  // Shop titles use the confirm number minus 300, so 312 reads ShopTitleText_12. The weapon pack
  // rows, 325 and 333, end in ConfirmShop0 and the other shop rows in ConfirmShop1. The notice 511
  // is the exception among the notices: it is centred and has a close button.
  const Case cases[] = {
      {0, "ConfirmUnitLocked", false, false},
      {10, "ConfirmUnitUpgrade", true, true},
      {11, "ConfirmSkillUpgrade", true, true},
      {12, "ConfirmWeaponUpgrade", true, true},
      {13, "ConfirmWeaponEquip", true, true},
      {99, "ConfirmGameExit", true, true},
      {312, "ShopTitleText_12 ConfirmShop1", true, true},
      {324, "ShopTitleText_24 ConfirmShop1", true, true},
      {325, "ShopTitleText_25 ConfirmShop0", true, true},
      {333, "ShopTitleText_33 ConfirmShop0", true, true},
      {334, "ShopTitleText_34 ConfirmShop1", true, true},
      {400, "PossibleSurvival", false, false},
      {401, "PossibleDark", false, false},
      {402, "PossibleRank", false, false},
      {511, "ConfirmSkillUpgradeDisable RingNameTxt_3 Lv4", true, true},
      {900, "NetworkError", false, false},
      {901, "AdsDisable", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.number);
    // The popup is not closed between cases, so each call must reset the alignment, the close
    // button and the OK position that the previous number left.
    open(c.number, 3);
    EXPECT_EQ(confirmText(), c.text);
    EXPECT_EQ(alignment(), c.centred ? plat::TextAnchor::MiddleCenter : plat::TextAnchor::MiddleLeft);
    EXPECT_EQ(closeOffered(), c.close);
    // A lone OK (a notice) stands in the middle; beside the close button it keeps its side.
    const float okX = ok().getComponent<plat::RectTransform>()->anchoredPosition.x;
    if (c.close)
      EXPECT_LT(okX, -1.0f);
    else
      EXPECT_EQ(okX, 0.0f);
    EXPECT_EQ(text(confirm().ConfirmOkBtn), "ConfirmOkBtn");
    EXPECT_TRUE(shown(confirm().ConfirmPanel));
    EXPECT_FALSE(shown(confirm().UpgradeEffectObject));
  }
  gd.Skill_Lv[3] = 50;
  open(511, 3);
  EXPECT_EQ(confirmText(), "ConfirmSkillUpgradeDisable RingNameTxt_3 Lv0");
  // A number without a text keeps the message and offers no close button.
  open(777);
  EXPECT_EQ(confirmText(), "ConfirmSkillUpgradeDisable RingNameTxt_3 Lv0");
  EXPECT_FALSE(closeOffered());
}

TEST_F(ConfirmPopup, ALevelUpPlaysTheEffectAndKeepsThePopupUntilItEnds) {
  gd.Coin = 100000;
  for (int number : {10, 11, 12}) {
    SCOPED_TRACE(number);
    log.calls.clear();
    // Blue stones and weapon copies are refilled for each number, so no step is refused for a
    // shortage. The coins set before the loop cover the steps together.
    gd.BlueStone = 1000;
    gd.Hero0_WeaponCount[0] = 100;
    // The previous round left the panel hidden behind the effect, so opening must bring the panel
    // back as well.
    open(number);
    pressOk();
    EXPECT_TRUE(shown(lobby->ConfirmPop));
    EXPECT_FALSE(shown(confirm().ConfirmPanel));
    EXPECT_TRUE(shown(confirm().UpgradeEffectObject));
    // The popup's own effect: the level-up text pops for the hero and "levelup" plays.
    auto* fx = confirm().UpgradeEffectObject->getComponent<UpgradeEffectScript>();
    // The assertion ends the test here, because the next lines read through the pointer.
    ASSERT_NE(fx, nullptr);
    EXPECT_EQ(fx->UnitNo, 0);
    EXPECT_TRUE(shown(fx->UpgradeTxtPopText));
    EXPECT_TRUE(confirm().anim->isInState("levelup"));
  }
  // Each number raised its own level once, from 1 to 2, and did not touch the other two.
  EXPECT_EQ(gd.UnitLv[0], 2);
  EXPECT_EQ(gd.Skill_Lv[0], 2);
  EXPECT_EQ(gd.Hero0_WeaponLv[0], 2);
}

TEST_F(ConfirmPopup, AMilestoneStepRedrawsAtOnceEvenWhenBackHidesItsEffect) {
  for (int number : {10, 11, 12}) {
    SCOPED_TRACE(number);
    gd.Coin = 100000;
    gd.BlueStone = 1000;
    gd.Hero0_WeaponCount[0] = 100;
    open(number);
    // Cleared after opening, so the log holds just what OK causes.
    log.calls.clear();
    pressOk();
    // Redrawn when the step is applied, before the effect has run at all.
    EXPECT_EQ(log.calls, (std::vector<std::string>{"upgrade.AllDataUpdate(0)"}));
    EXPECT_EQ(text(lobby->CoinTxt), std::to_string(gd.Coin));
    EXPECT_EQ(text(lobby->BlueStoneTxt), std::to_string(gd.BlueStone));
    // Hiding the popup cuts its effect short. If the redraw waited for the effect to end, the
    // lobby would keep showing the old amounts.
    lobby->BackFunction();  // hides the popup, effect and all
    EXPECT_FALSE(shown(lobby->ConfirmPop));
    // Gives a leftover effect time to finish, which must not disturb the texts.
    harness.realSeconds(2);
    EXPECT_EQ(text(lobby->CoinTxt), std::to_string(gd.Coin));
  }
  EXPECT_EQ(gd.UnitLv[0], 2);
  EXPECT_EQ(gd.Skill_Lv[0], 2);
  EXPECT_EQ(gd.Hero0_WeaponLv[0], 2);
}

TEST_F(ConfirmPopup, ARefusedActionSaysWhyAndPlaysNothing) {
  struct Case {
    int32_t number;
    const char* why;
  };
  gd.Coin = gd.BlueStone = gd.Ruby = 0;
  // The coins are 0 for number 12 too, yet the reason given is the item, so missing copies are
  // reported ahead of missing coins.
  const Case cases[] = {{10, "ConfirmRefusedCoin"}, {11, "ConfirmRefusedBlueStone"},
                        {12, "ConfirmRefusedItem"}, {315, "ConfirmRefusedRuby"},
                        {330, "ConfirmRefusedRuby"}, {334, "ConfirmRefusedRuby"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.number);
    log.calls.clear();
    open(c.number);
    pressOk();
    EXPECT_EQ(confirmText(), c.why);
    EXPECT_TRUE(shown(confirm().ConfirmPanel));
    EXPECT_FALSE(shown(confirm().UpgradeEffectObject));
    EXPECT_FALSE(shown(lobby->ShopWeaponpanel));
    EXPECT_TRUE(log.calls.empty());
    // The popup now shows a reason and not a question, so this press must close it instead of
    // trying the action again.
    pressOk();  // OK on the reason closes it
    EXPECT_FALSE(shown(lobby->ConfirmPop));
  }
  // With ten million coins the price cannot be the obstacle, so the top level is the one reason
  // left, and no coin may be taken.
  gd.UnitLv[0] = GameData::MaxUnitLv;
  gd.Coin = 10000000;
  open(10);
  pressOk();
  EXPECT_EQ(confirmText(), "ConfirmRefusedMax");
  EXPECT_EQ(gd.Coin, 10000000);
}

TEST_F(ConfirmPopup, OkRunsTheActionThenThePostActionByNumber) {
  ScreenLog cards;
  fakeCards(cards);

  gd.Ruby = 1000;
  // Coin pack 315 costs 160 rubies. Rubies affect no hero, lab or trophy card, so just the shop
  // cards are redrawn.
  open(315);  // a coin pack: the lobby, the texts and the shop cards, nothing else
  pressOk();
  EXPECT_FALSE(shown(lobby->ConfirmPop));
  EXPECT_EQ(gd.Ruby, 1000 - 160);
  EXPECT_EQ(text(lobby->RubyTxt), "840");
  EXPECT_EQ(cards.calls, (std::vector<std::string>{"shop.DataUpdate()"}));

  cards.calls.clear();
  open(0, 4);  // a locked hero: OK only refreshes every list
  pressOk();
  EXPECT_FALSE(shown(lobby->ConfirmPop));
  EXPECT_EQ(cards.calls, (std::vector<std::string>{"hero.DataUpdate()", "lab.DataUpdate()",
                                                   "shop.DataUpdate()", "trophy.DataUpdate()"}));

  cards.calls.clear();
  // The 840 rubies left are enough for this pack. The card log must stay empty, since a refresh
  // here would come on top of the panel's own.
  open(330);  // a weapon pack opens its result panel, which refreshes the lobby itself
  pressOk();
  EXPECT_FALSE(shown(lobby->ConfirmPop));
  EXPECT_TRUE(shown(lobby->ShopWeaponpanel));
  EXPECT_EQ(log.calls.back(), "pack.TxtUpdate(5)");
  EXPECT_TRUE(cards.calls.empty());

  gd.Hero_RingLv[2] = 1;
  open(13, 5);
  // Set after open(), which would overwrite it with the hero's weapon selection. Items from 10
  // upwards are rings, so 12 - 10 = 2.
  confirm().Weapon_Sel = 12;  // ring 2
  log.calls.clear();
  pressOk();
  EXPECT_EQ(gd.Ring_Equip[5], 2);
  EXPECT_EQ(saved(SaveKeys::Ring_Equip(5)), 2);
  EXPECT_EQ(log.calls, (std::vector<std::string>{"upgrade.AllDataUpdate(5)"}));
  EXPECT_FALSE(shown(lobby->ConfirmPop));

  for (int notice : {400, 401, 402, 900, 901, 511}) {
    open(notice);
    pressOk();
    EXPECT_FALSE(shown(lobby->ConfirmPop)) << notice;
  }
  // Placed before 99 is opened, so it proves that none of the earlier OK presses asked the game to
  // quit.
  EXPECT_FALSE(harness.device().quitRequested);
  open(99);
  pressOk();
  EXPECT_TRUE(harness.device().quitRequested);
}

TEST_F(ConfirmPopup, TheCloseButtonOnlyCloses) {
  // The level-up is affordable, so an unchanged level shows that closing does not run the action.
  gd.Coin = 100000;
  open(10);
  confirm().OnClick(&at("LobbyCanvas/ConfirmPop/Window/ConfirmPanel/btnConfirmClose"));
  EXPECT_FALSE(shown(lobby->ConfirmPop));
  EXPECT_EQ(gd.UnitLv[0], 1);
}

TEST_F(ConfirmPopup, TheNoticePopupQuitsOnlyFor99) {
  auto& notice = *lobby->ConfirmPop2->getComponent<ConfrimPopScript2>();
  plat::GameObject& okButton = at("LobbyCanvas/ConfirmPop2/Window/btnConfirmOk");
  // Number 99 must stay last: the loop skips its OK press and leaves the popup open for the quit
  // check after the loop.
  const std::pair<int, const char*> texts[] = {
      {400, "PossibleSurvival"}, {401, "PossibleDark"}, {900, "NetworkError"},
      {901, "AdsDisable"},       {99, "ConfirmGameExit"}};
  for (auto [number, key] : texts) {
    lobby->NetWorkError_ConfirmPop2(number);
    EXPECT_TRUE(shown(lobby->ConfirmPop2));
    EXPECT_EQ(text(notice.ConfirmInfoText), key);
    // This popup aligns by number range, unlike the confirm popup, which shows 400 and 401 on the
    // left.
    EXPECT_EQ(notice.ConfirmInfoText->alignment, number >= 900 ? plat::TextAnchor::MiddleLeft
                                                               : plat::TextAnchor::MiddleCenter);
    if (number == 99) continue;
    notice.OnClick(&okButton);
    EXPECT_FALSE(shown(lobby->ConfirmPop2));
    EXPECT_FALSE(harness.device().quitRequested);
  }
  notice.OnClick(&okButton);
  EXPECT_TRUE(harness.device().quitRequested);
}

TEST_F(ConfirmPopup, ASignInFailureReachesTheLobbysNotice) {
  // Makes the platform services report failure, so the sign-in needed for the achievements does
  // not succeed.
  harness.services().defaultOutcome = false;
  GameManager::getInstance().ShowAchievementUI();
  // The result does not have to arrive within the call, so a few frames are run before looking.
  // The notice then appears in the main confirm popup and not in ConfirmPop2.
  harness.frames(3);
  EXPECT_TRUE(shown(lobby->ConfirmPop));
  EXPECT_EQ(confirmText(), "NetworkError");
}

}  // namespace
