/*
 * Presents the finished battle from GameData, moves the player's level on after a win and leads
 * back to the level menu. start() sets the captions and sound, then resultView() stops time, shows
 * the stars, runs refreshView() and flushes the prefs. refreshView() may be called again by
 * message, so a flag guards the level step while the numbers are redrawn on each call. OnClick()
 * and the test routine both end by destroying the panel.
 */
#include "lobby/templates/PanelGameOver.hpp"

#include <algorithm>
#include <string>

#include "core/GameData.hpp"
#include "core/SaveKeys.hpp"
#include "lobby/templates/TemplatePanels.hpp"
#include "platform/context/Context.hpp"
#include "platform/prefs/Prefs.hpp"
#include "platform/scene/World.hpp"
#include "platform/ui/Text.hpp"

namespace {

void setText(const plat::Ref<plat::Text>& t, std::string s) {
  if (plat::Text* text = t.get()) text->text = std::move(s);
}

// An unset object is skipped, so a star absent from the scene does no harm.
void setScale(const plat::Ref<plat::GameObject>& o, float s) {
  if (plat::GameObject* g = o.get()) g->transform().setLocalScale({s, s, s});
}

}  // namespace

void PanelGameOver::describe(plat::Describe<PanelGameOver>& d) {
  d.field("panelTitle", &PanelGameOver::panelTitle)
      .field("txt_title", &PanelGameOver::txt_title)
      .field("txt_totalbuild", &PanelGameOver::txt_totalbuild)
      .field("txt_timeused", &PanelGameOver::txt_timeused)
      .field("txt_totalkilled", &PanelGameOver::txt_totalkilled)
      .field("txt_coin", &PanelGameOver::txt_coin)
      .field("txt_totalscore", &PanelGameOver::txt_totalscore)
      .field("txt_timeusedNum", &PanelGameOver::txt_timeusedNum)
      .field("txt_totalArrowNum", &PanelGameOver::txt_totalArrowNum)
      .field("txt_totalkilledNum", &PanelGameOver::txt_totalkilledNum)
      .field("star1", &PanelGameOver::star1)
      .field("star2", &PanelGameOver::star2)
      .field("star3", &PanelGameOver::star3)
      .field("panelFade", &PanelGameOver::panelFade)
      .method("refreshView", &PanelGameOver::refreshView)
      .method("OnClick", &PanelGameOver::OnClick)
      .method("stopAll", &PanelGameOver::stopAll)
      .routine("test_AutoProceed", &PanelGameOver::test_AutoProceed);
}

// GameData.isWin must be settled before this runs: the title, the sound, the stars and the level
// step all read it.
void PanelGameOver::start() {
  captions();
  templates::sfx(GameData::getInstance().isWin ? "win" : "gamefail");
  // Normal speed lasts just until resultView() sets the scale to 0 within this same call.
  templates::setTimeScale(1);
  resultView();
}

void PanelGameOver::captions() {
  templates::caption(panelTitle, "summary");
  templates::caption(txt_title, GameData::getInstance().isWin ? "missionAcc" : "missionFail");
  templates::caption(txt_totalbuild, "totalShoot");
  templates::caption(txt_timeused, "timeUsed");
  templates::caption(txt_totalkilled, "totalKill");
  templates::caption(txt_coin, "coinGet");
  templates::caption(txt_totalscore, "totalScore");
  templates::childCaption(gameObject(), "_bg/btnright", "btnOK");
}

void PanelGameOver::resultView() {
  templates::setTimeScale(0);
  showStars();
  refreshView();
  // Comes after refreshView(), which may have put a new passedLevel into the prefs; flushing
  // earlier would leave that value out.
  plat::prefs().flush();
}

void PanelGameOver::showStars() {
  plat::Ref<plat::GameObject>* stars[] = {&star1, &star2, &star3};
  const char* names[] = {"star1", "star2", "star3"};
  // Without the container, all three references become empty and the scaling below does nothing.
  plat::Transform* box = transform().find("_bg/starContainer2");
  for (int i = 0; i < 3; ++i) {
    plat::Transform* s = box ? box->find(names[i]) : nullptr;
    *stars[i] = s ? &s->gameObject() : nullptr;
    // Scale 0 hides the star. After a loss all three stay that way, since the function returns
    // before any is scaled up.
    setScale(*stars[i], 0);
  }
  const GameData& gd = GameData::getInstance();
  if (!gd.isWin) return;
  // No full hit points to compare with (a castle never set up) earns no star.
  const float r = gd.Castle_MaxHp > 0 ? gd.Castle_Hp / gd.Castle_MaxHp : 0.0f;
  // The bounds are strict: 60 of 100 hit points gives 0.6 and one star, while 50 of 100 gives 0.5
  // and none.
  const int kept = r > 0.85f ? 3 : r > 0.7f ? 2 : r > 0.5f ? 1 : 0;
  for (int i = 0; i < kept; ++i) setScale(*stars[i], 1);
}

void PanelGameOver::refreshView() {
  GameData& gd = GameData::getInstance();
  if (gd.isWin && !levelAdvanced_) {
    levelAdvanced_ = true;
    // Winning level 3 with passedLevel 7 sets currentLevel to 4 and leaves passedLevel at 7. On
    // the last level, min keeps currentLevel where it is.
    gd.currentLevel = std::min(gd.currentLevel + 1, gd.MaxLevel);
    gd.passedLevel = std::max(gd.passedLevel, gd.currentLevel);
    plat::prefs().setInt(SaveKeys::passedLevel, gd.passedLevel);  // the stage to play is not saved here
  }
  setText(txt_timeusedNum, std::to_string(gd.timeelaspe) + "s");
  setText(txt_totalArrowNum, std::to_string(gd.nShoot));
  setText(txt_totalkilledNum, std::to_string(gd.EnemyStageKilled));
}

// A null button, or one with another name, closes the panel without a fade.
void PanelGameOver::OnClick(plat::GameObject* button) {
  if (button && button->name() == "btnright") {
    templates::sfx("click");
    // The fade is started before the panel that holds the reference to it is destroyed.
    templates::fadeTo(panelFade, "LevelMenu");
  }
  plat::world().destroy(gameObject());
}

void PanelGameOver::stopAll() { templates::setTimeScale(0); }

// Started by name as a routine; start() does not launch it.
plat::Routine PanelGameOver::test_AutoProceed() {
  // The developer speed, as every reader of it takes it: 1 to 3.
  const float speed = std::clamp(GameData::getInstance().test_SpeedX, 1.0f, 3.0f);
  // Lifts the stop set by resultView(). The clamp keeps the speed at 1 or more, so a test_SpeedX
  // of 0 cannot leave time standing still.
  templates::setTimeScale(speed);
  // The wait grows with the speed: 2 at speed 1, 6 at speed 3.
  co_await plat::waitSeconds(2 * speed);
  templates::fadeTo(panelFade, "LevelMenu");
  plat::world().destroy(gameObject());
}
