// The battle screen as a player reads it, in the real lobby scene: the heads-up display and the
// skill bar leave the whole band where enemies walk clear, each fury gauge carries its hero's
// name, and every number of the result popups stands under a caption in all five languages.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "battle/BattleFinishPopScript.hpp"
#include "battle/CanvasManager.hpp"
#include "core/GameData.hpp"
#include "core/Localization.hpp"
#include "core/TextLocalizer.hpp"
#include "platform/render/ArtMap.hpp"
#include "platform/render/Camera.hpp"
#include "platform/resources/AssetsDir.hpp"
#include "platform/scene/World.hpp"
#include "platform/sceneio/SceneManager.hpp"
#include "platform/testing/Harness.hpp"
#include "platform/ui/Graphic.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"

namespace {

GameData& gd() { return GameData::getInstance(); }

bool overlap(const plat::Rect& a, const plat::Rect& b) {
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

// Every shown graphic at or below `o`, with the name path from `o`.
void graphics(plat::GameObject& o, const std::string& path,
              std::vector<std::pair<std::string, plat::Graphic*>>& out) {
  if (!o.activeInHierarchy()) return;
  if (auto* g = o.getComponent<plat::Graphic>()) out.push_back({path, g});
  for (plat::Transform* c : o.transform().children())
    graphics(c->gameObject(), path + "/" + c->gameObject().name(), out);
}

// An object below the battle canvas by its path, shown or not.
plat::GameObject* under(const std::string& path) {
  plat::GameObject* canvas = plat::find("BattleCanvas");
  plat::Transform* t = canvas ? canvas->transform().find(path) : nullptr;
  return t ? &t->gameObject() : nullptr;
}

class BattleHudLayout : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(plat::SceneManager::get().loadSceneNow("LevelMenu"));
    h.frames(2);
    gd().TutorState[0] = 1;
    auto* manager = plat::world().findObjectOfType<CanvasManager>();
    ASSERT_NE(manager, nullptr);
    manager->Screen2_Active();
    h.frames(2);
  }
  static plat::Vec2 screenOf(plat::Vec3 world) {
    const plat::Vec3 p = plat::Camera::main()->worldToScreenPoint(world);
    return {p.x, p.y};
  }
  plat::testing::Harness h;
};

TEST_F(BattleHudLayout, TheHudAndTheSkillBarLeaveEveryWalkingEnemyInView) {
  // Where a live enemy can be: from the wall's edge to the right-hand limit (plus half a body),
  // from the lowest spawn height (its shadow under its feet) to the highest height a walker
  // reaches (diagonal walkers turn at 3.4, a step past it) with its body and hit-point bar.
  const float left = plat::find("WallLimitpos")->transform().position().x;
  const float right = plat::find("limitpositon_x1")->transform().position().x + 0.4f;
  const float spawnY = plat::find("generator")->transform().position().y;
  const float low = spawnY + 0.8f - 0.1f;
  const float high = std::max(spawnY + 7.4f, 3.4f + 0.03f) + 1.35f + 0.04f;
  const plat::Vec2 a = screenOf({left, low, 0}), b = screenOf({right, high, 0});
  const plat::Rect band{a.x, a.y, b.x - a.x, b.y - a.y};
  const plat::Vec2 view = screenOf({9.6f, 5.4f, 0});
  ASSERT_LT(b.x, view.x) << "the band lies inside the view";
  ASSERT_LT(b.y, view.y);
  std::vector<std::pair<std::string, plat::Graphic*>> shown;
  for (const char* part : {"BattleCanvas/HUD", "BattleCanvas/Skillsection"})
    graphics(*plat::find(part), part, shown);
  ASSERT_GT(shown.size(), 30u);
  for (const auto& [path, g] : shown) {
    const plat::Rect r = g->gameObject().getComponent<plat::RectTransform>()->screenRect();
    EXPECT_FALSE(overlap(r, band)) << path << " covers enemies: " << r.x << "," << r.y << " "
                                   << r.w << "x" << r.h;
  }
}

TEST_F(BattleHudLayout, EachFuryGaugeCarriesItsHerosName) {
  for (int hero = 0; hero < 10; ++hero) {
    const std::string n = std::to_string(hero);
    plat::GameObject* gauge = plat::find("BattleCanvas/HUD/StimGauges/crazyPbr" + n);
    plat::GameObject* name = plat::find("BattleCanvas/HUD/StimGauges/crazyName" + n);
    ASSERT_TRUE(gauge && name) << hero;
    EXPECT_EQ(name->getComponent<TextLocalizer>()->key, "Hero" + n);
    EXPECT_EQ(name->getComponent<plat::Text>()->text, Localization::Get("Hero" + n));
    // The name sits right above its gauge.
    const plat::Rect g = gauge->getComponent<plat::RectTransform>()->screenRect();
    const plat::Rect t = name->getComponent<plat::RectTransform>()->screenRect();
    EXPECT_NEAR(t.x, g.x, 1) << hero;
    EXPECT_NEAR(t.y, g.y + g.h, 2) << hero;
  }
}

// A colour's relative luminance (sRGB channels 0..1).
float luminance(const plat::Color& c) {
  auto lin = [](float v) { return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f); };
  return 0.2126f * lin(c.r) + 0.7152f * lin(c.g) + 0.0722f * lin(c.b);
}
float contrast(const plat::Color& a, const plat::Color& b) {
  const float x = luminance(a), y = luminance(b);
  return (std::max(x, y) + 0.05f) / (std::min(x, y) + 0.05f);
}

// The gauges' names read at 4.5:1 at least whatever lies behind them: each stands on its own
// dark plate, over all of the name's box, that leaves even a white wall dark enough.
TEST_F(BattleHudLayout, EachGaugeNameReadsOnItsPlateOverAnyWall) {
  for (int hero = 0; hero < 10; ++hero) {
    SCOPED_TRACE(hero);
    const std::string n = std::to_string(hero);
    plat::GameObject* name = plat::find("BattleCanvas/HUD/StimGauges/crazyName" + n);
    plat::GameObject* plate = plat::find("BattleCanvas/HUD/StimGauges/crazyPlate" + n);
    ASSERT_TRUE(name && plate);
    EXPECT_LT(plate->transform().siblingIndex(), name->transform().siblingIndex());
    const plat::Rect t = name->getComponent<plat::RectTransform>()->screenRect();
    const plat::Rect b = plate->getComponent<plat::RectTransform>()->screenRect();
    EXPECT_TRUE(b.x <= t.x && b.y <= t.y && b.x + b.w >= t.x + t.w && b.y + b.h >= t.y + t.h);
    const plat::Color ink = name->getComponent<plat::Text>()->color;
    const plat::Color p = plate->getComponent<plat::Graphic>()->color;
    for (float wall : {0.0f, 0.5f, 0.75f, 1.0f}) {
      const float k = 1 - p.a;
      const plat::Color behind(p.r * p.a + wall * k, p.g * p.a + wall * k, p.b * p.a + wall * k, 1);
      EXPECT_GE(contrast(ink, behind), 4.5f) << wall;
    }
  }
}

TEST_F(BattleHudLayout, EveryNumberOfTheResultPopupsHasACaptionInFiveLanguages) {
  struct Number {
    const char* value;
    const char* caption;  // a sibling with its own text key
  };
  const Number row[] = {{"Killed", "KilledCaption"},
                        {"CoinFactor", "CoinFactorCaption"},
                        {"BonusCoin", "BonusCoinCaption"}};
  std::vector<std::string> keys = {"BattleFinishTitleItemTxt1", "BattleFinishTitleItemTxt2",
                                   "BattleFinishTitleItemTxt3"};
  for (const char* pop : {"BattleFinishPop", "BattleFinishBossPop", "BattleFinishFailPop"}) {
    const std::string base = std::string("Popups/") + pop + "/";
    for (const Number& n : row) {
      ASSERT_NE(under(base + n.value), nullptr) << pop << " " << n.value;
      plat::GameObject* c = under(base + n.caption);
      ASSERT_NE(c, nullptr) << pop << " " << n.caption;
      keys.push_back(c->getComponent<TextLocalizer>()->key);
    }
    for (const char* column : {"Column1", "Column2", "Column3"})
      EXPECT_NE(under(base + column + "/Label"), nullptr) << pop << " " << column;
  }
  for (const char* pop : {"BattleFinishPop", "BattleFinishBossPop", "BattleFinishSurvivalFailPop"}) {
    plat::GameObject* c = under(std::string("Popups/") + pop + "/WeaponItem0/ItemsCaption");
    ASSERT_NE(c, nullptr) << pop << ": the dropped items are captioned with their first slot";
    keys.push_back(c->getComponent<TextLocalizer>()->key);
  }
  // A loss sets no label 3: its continue price carries a caption of its own.
  auto* price = under("Popups/BattleFinishFailPop/Column3/Label")->getComponent<TextLocalizer>();
  ASSERT_NE(price, nullptr) << "the continue price is captioned";
  keys.push_back(price->key);
  std::sort(keys.begin(), keys.end());
  keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
  for (int language = 0; language < 5; ++language) {
    gd().LanguageNo = language;
    for (const std::string& k : keys) {
      const std::string t = Localization::Get(k);
      EXPECT_NE(t, k) << "language " << language << " has no text for " << k;
      EXPECT_FALSE(t.empty()) << k;
    }
    // The two stone columns show one stone amount each, and say which stone.
    const std::string blue = Localization::Get("BattleFinishTitleItemTxt1");
    const std::string green = Localization::Get("BattleFinishTitleItemTxt2");
    EXPECT_NE(blue, green) << language;
    EXPECT_NE(blue, Localization::Get("ShopMenuTitleText_0")) << "not \"Weapons\"";
    EXPECT_EQ(blue, Localization::Get("ShopMenuTitleText_2")) << language;
    EXPECT_EQ(green, Localization::Get("ShopMenuTitleText_3")) << language;
  }
}

}  // namespace

namespace {

// In every result popup the tip (up to two lines, as the text-fit check lays it out) keeps a
// clear gap above the buttons.
TEST_F(BattleHudLayout, ResultPopupTipsKeepClearOfTheButtons) {
  for (const char* pop : {"BattleFinishPop", "BattleFinishBossPop", "BattleFinishFailPop",
                          "BattleFinishSurvivalFailPop"}) {
    SCOPED_TRACE(pop);
    const std::string base = std::string("Popups/") + pop + "/";
    plat::GameObject* tip = under(base + "Tip");
    ASSERT_NE(tip, nullptr);
    const plat::Rect t = tip->getComponent<plat::RectTransform>()->screenRect();
    int buttons = 0;
    for (const char* b : {"btnHome", "btnNext", "btnTry", "btnADRuby"}) {
      plat::GameObject* o = under(base + b);
      if (!o) continue;
      ++buttons;
      const plat::Rect r = o->getComponent<plat::RectTransform>()->screenRect();
      EXPECT_GE(t.y - (r.y + r.h), 10.0f) << b << ": the tip's box ends above the button";
    }
    EXPECT_GE(buttons, 2);
  }
}

// The result and pause popups' buttons stand inside the popup's frame: its border (the art
// mapping's slice of "ui/panel", kept at its own size on the screen) is widest against the
// popup at the window's opening size, 1280 × 720 for a 1920 × 1080 canvas; buttons at the
// popup's corners were drawn over it.
TEST_F(BattleHudLayout, ResultPopupButtonsStayInsideTheFrame) {
  std::ifstream in(std::string(CASTLE_ASSETS_DIR) + "/" + plat::ArtLibrary::mappingPath());
  std::stringstream text;
  text << in.rdbuf();
  std::vector<std::string> errors;
  const plat::ArtMap map = plat::ArtMap::read(text.str(), "art.json", errors, false);
  const plat::ArtEntry* frame = map.find("ui/panel");
  ASSERT_NE(frame, nullptr);
  ASSERT_TRUE(frame->sliced());
  const float perCanvasUnit = 1920.0f / 1280.0f;  // canvas units per screen pixel at 1280 wide
  const float l = float(frame->slice[0]) * frame->scale * perCanvasUnit,
              t = float(frame->slice[1]) * frame->scale * perCanvasUnit,
              r = float(frame->slice[2]) * frame->scale * perCanvasUnit,
              b = float(frame->slice[3]) * frame->scale * perCanvasUnit;
  for (const char* pop : {"BattleFinishPop", "BattleFinishBossPop", "BattleFinishFailPop",
                          "BattleFinishSurvivalFailPop", "BattlePausePop"}) {
    SCOPED_TRACE(pop);
    plat::GameObject* o = under(std::string("Popups/") + pop);
    ASSERT_NE(o, nullptr);
    const plat::Rect p = o->getComponent<plat::RectTransform>()->canvasRect();
    int buttons = 0;
    for (plat::Transform* c : o->transform().children()) {
      if (c->gameObject().name().rfind("btn", 0) != 0) continue;
      ++buttons;
      const plat::Rect k = c->gameObject().getComponent<plat::RectTransform>()->canvasRect();
      const std::string name = c->gameObject().name();
      EXPECT_GE(k.x, p.x + l) << name;
      EXPECT_LE(k.x + k.w, p.x + p.w - r) << name;
      EXPECT_GE(k.y, p.y + b) << name;
      EXPECT_LE(k.y + k.h, p.y + p.h - t) << name;
    }
    EXPECT_GE(buttons, 2);
  }
}

}  // namespace

namespace {

plat::Rect rectOf(plat::GameObject* o) {
  return o->getComponent<plat::RectTransform>()->canvasRect();
}

// The result popups read top to bottom: the numbers, the stones, the caption of the items, the
// items themselves, the next battle. Each row stands clear of the next, and the items' caption
// stays over the middle of the items whatever their number, in every mode that drops items and
// every language (the caption's text is the language's own).
TEST_F(BattleHudLayout, ResultPopupCaptionsStandOverTheirItemsInEveryModeAndLanguage) {
  struct Mode {
    const char* pop;
    void (BattleFinishPopScript::*fill)();
    int battleMode;
  };
  const Mode modes[] = {{"BattleFinishPop", &BattleFinishPopScript::WinTxtUpdate, 0},
                        {"BattleFinishBossPop", &BattleFinishPopScript::BossWinTxtUpdate, 0},
                        {"BattleFinishBossPop", &BattleFinishPopScript::BossModeWinTxtUpdate, 1},
                        {"BattleFinishSurvivalFailPop",
                         &BattleFinishPopScript::SurvivalModeFailTxtUpdate, 2}};
  constexpr float kGap = 6;  // canvas units between rows, 4 px in the smallest window
  for (const Mode& m : modes) {
    for (int language = 0; language < 5; ++language) {
      SCOPED_TRACE(std::string(m.pop) + " mode " + std::to_string(m.battleMode) + " language " +
                   std::to_string(language));
      gd().LanguageNo = language;
    plat::world().findObjectOfType<Localization>()->SetLanguage(language);
      const std::string base = std::string("Popups/") + m.pop + "/";
      plat::GameObject* popObject = under(std::string("Popups/") + m.pop);
      ASSERT_NE(popObject, nullptr);
      auto* pop = popObject->getComponent<BattleFinishPopScript>();
      ASSERT_NE(pop, nullptr);
      plat::GameObject* caption = under(base + "WeaponItem0/ItemsCaption");
      ASSERT_NE(caption, nullptr);
      ASSERT_EQ(pop->BattleFinishItemsCaption.get(), caption->getComponent<plat::Text>());
      gd().BattleMode = m.battleMode;
      gd().currentLevel = gd().passedLevel = m.fill == &BattleFinishPopScript::BossWinTxtUpdate ? 10 : 5;
      gd().SurvivalTime_Try = 200;
      gd().WeaponPlus = 100 * (language + 1);  // one to five items
      popObject->setActive(false);  // shown afresh: a new battle's settlement
      popObject->setActive(true);
      (pop->*m.fill)();
      h.frames(40);  // the items' in-animations played out
      const int n = pop->GetWeaponCount;
      ASSERT_GE(n, 1);
      EXPECT_EQ(caption->getComponent<plat::Text>()->text,
                Localization::Get("BattleFinishItemsCaption"));
      float left = 1e9f, right = -1e9f, itemsTop = -1e9f, itemsBottom = 1e9f;
      for (int i = 0; i < 5; ++i) {
        plat::GameObject* s = under(base + "WeaponItem" + std::to_string(i));
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->activeSelf(), i < n) << i;
        if (i >= n) continue;
        const plat::Rect r = rectOf(s);
        left = std::min(left, r.x), right = std::max(right, r.x + r.w);
        itemsTop = std::max(itemsTop, r.y + r.h), itemsBottom = std::min(itemsBottom, r.y);
      }
      const plat::Rect c = rectOf(caption), p = rectOf(popObject);
      EXPECT_NEAR(c.x + c.w / 2, (left + right) / 2, 0.5f) << n << " items";
      EXPECT_NEAR(c.x + c.w / 2, p.x + p.w / 2, 0.5f) << "the row's middle is the popup's";
      EXPECT_GE(c.y, itemsTop) << "the caption stands over the items";
      EXPECT_LE(c.y, itemsTop + kGap * 3) << "and close to them";
      // The rows above the caption and the next battle's line below the items keep clear.
      float above = 1e9f;
      for (const char* row : {"Column1", "Column2", "Column3", "Survived", "Best"})
        if (plat::GameObject* o = under(base + row)) above = std::min(above, rectOf(o).y);
      ASSERT_LT(above, 1e9f);
      EXPECT_GE(above - (c.y + c.h), kGap);
      for (const char* row : {"Killed", "CoinFactor", "BonusCoin"}) {
        plat::GameObject* o = under(base + row);
        if (!o) continue;
        for (const char* column : {"Column1", "Column2", "Column3"}) {
          const plat::Rect k = rectOf(under(base + column));
          EXPECT_GE(rectOf(o).y - (k.y + k.h), kGap) << row << " over " << column;
        }
      }
      EXPECT_GE(itemsBottom - (rectOf(under(base + "Stage")).y + rectOf(under(base + "Stage")).h),
                kGap);
    }
  }
  gd().LanguageNo = 0;
  plat::world().findObjectOfType<Localization>()->SetLanguage(0);
}

// The survival popup's right-hand button starts a new survival and says so, in every language;
// the popup shows the time survived and the best time, under three minutes too (when it drops
// nothing), and the best stays the better of the two.
TEST_F(BattleHudLayout, SurvivalPopupNamesItsButtonAndShowsTheTimeAndTheBest) {
  const std::string base = "Popups/BattleFinishSurvivalFailPop/";
  auto* pop = under("Popups/BattleFinishSurvivalFailPop")->getComponent<BattleFinishPopScript>();
  ASSERT_NE(pop, nullptr);
  plat::Text* label = under(base + "btnNext/Label")->getComponent<plat::Text>();
  pop->gameObject().setActive(true);  // as the survival's end shows it
  h.frames(2);
  for (int language = 0; language < 5; ++language) {
    gd().LanguageNo = language;
    plat::world().findObjectOfType<Localization>()->SetLanguage(language);
    EXPECT_EQ(label->text, Localization::Get("BattleConfirmSurvivalStart")) << language;
    EXPECT_FALSE(label->text.empty()) << language;
    for (const char* caption : {"SurvivedCaption", "BestCaption"}) {
      const std::string t = under(base + caption)->getComponent<plat::Text>()->text;
      EXPECT_FALSE(t.empty()) << caption << " " << language;
    }
  }
  gd().LanguageNo = 0;
  plat::world().findObjectOfType<Localization>()->SetLanguage(0);
  struct Case {
    int tried, best;
    const char *survived, *shownBest;
    int items;
  } cases[] = {{179, 250, "02:59", "04:10", 0}, {65, 0, "01:05", "01:05", 0},
               {300, 250, "05:00", "05:00", 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.survived);
    gd().BattleMode = 2;
    gd().SurvivalTime_Try = c.tried;
    gd().SurvivalTime = c.best;
    pop->gameObject().setActive(false);  // shown afresh: a new battle's settlement
    pop->gameObject().setActive(true);
    pop->SurvivalModeFailTxtUpdate();
    EXPECT_EQ(under(base + "Survived")->getComponent<plat::Text>()->text, c.survived);
    EXPECT_EQ(under(base + "Best")->getComponent<plat::Text>()->text, c.shownBest);
    if (c.items == 0) {
      EXPECT_FALSE(under(base + "WeaponItem0")->activeSelf());
    } else {
      EXPECT_GE(pop->GetWeaponCount, c.items);
    }
  }
}

}  // namespace
