/*
 * Runs a scene for trying the template panels. Each frame it handles the back key, then answers
 * the fades, then rewrites the status line from `GameData`. Results take another path: `ShowWin`
 * and `ShowLoss` both go through `openResult`, which writes the battle's figures into `GameData`
 * and then builds the panel from the prefab. `answerFades` relies on `start` having recorded which
 * fades were showing.
 */
#include "lobby/templates/TemplatesDemo.hpp"

#include "core/GameData.hpp"
#include "core/GameManager.hpp"
#include "core/Localization.hpp"
#include "lobby/PanelFade.hpp"
#include "lobby/templates/PanelGameOver.hpp"
#include "lobby/templates/TemplatePanels.hpp"
#include "platform/context/Context.hpp"
#include "platform/core/Format.hpp"
#include "platform/core/Log.hpp"
#include "platform/scene/World.hpp"
#include "platform/sceneio/SceneLoader.hpp"
#include "platform/input/Input.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"

void TemplatesDemo::describe(plat::Describe<TemplatesDemo>& d) {
  d.field("resultPrefab", &TemplatesDemo::resultPrefab)
      .field("resultParent", &TemplatesDemo::resultParent)
      .field("resultFade", &TemplatesDemo::resultFade)
      .field("battleSeconds", &TemplatesDemo::battleSeconds)
      .field("battleShots", &TemplatesDemo::battleShots)
      .field("battleKills", &TemplatesDemo::battleKills)
      .field("castleMaxHp", &TemplatesDemo::castleMaxHp)
      .field("fades", &TemplatesDemo::fades)
      .field("statusText", &TemplatesDemo::statusText)
      .method("Show", &TemplatesDemo::Show)
      .method("Hide", &TemplatesDemo::Hide)
      .method("PauseGame", &TemplatesDemo::PauseGame)
      .method("ShowWin", &TemplatesDemo::ShowWin)
      .method("ShowLoss", &TemplatesDemo::ShowLoss);
}

void TemplatesDemo::start() {
  // The scene starts like the game: the saved values and the language are loaded (once the
  // scene's objects are all in, so the manager finds its sound host).
  GameManager::getInstance();
  shownAtStart_.clear();
  // Kept index for index with `fades`; an unset reference counts as not shown, so the positions
  // still match.
  for (const auto& f : fades) shownAtStart_.push_back(f && f->activeSelf());
}

namespace {

// The first shown button named `name` at or below `o`.
plat::Button* shownButton(plat::GameObject& o, std::string_view name) {
  // Cuts off the whole branch, so a button under a hidden parent is not found.
  if (!o.activeInHierarchy()) return nullptr;
  if (o.name() == name)
    if (auto* b = o.getComponent<plat::Button>()) return b;
  for (plat::Transform* t : o.transform().children())
    if (plat::Button* b = shownButton(t->gameObject(), name)) return b;
  return nullptr;
}

}  // namespace

void TemplatesDemo::closeTopPanel() {
  plat::GameObject* canvas = resultParent.get();
  if (!canvas) return;
  const auto& children = canvas->transform().children();
  // The last child counts as the topmost, so the walk runs backwards.
  for (auto it = children.rbegin(); it != children.rend(); ++it) {
    plat::GameObject& panel = (*it)->gameObject();
    // `rfind` from position 0 can only match at the very beginning, which makes this a test for
    // the prefix "Panel".
    if (!panel.activeInHierarchy() || panel.name().rfind("Panel", 0) != 0) continue;
    // The back key does what the panel's own way out does.
    for (std::string_view name : {"btnClose", "btnCancel", "btnNo", "btnResume", "btnOK", "btnleft"})
      if (plat::Button* b = shownButton(panel, name)) {
        b->press();
        // One back key closes one panel. Leaving at once also matters because the press may have
        // changed the children being walked.
        return;
      }
    // Without such a button the panel is merely hidden; the time scale stays as it is.
    Hide(&panel);
    return;
  }
}

void TemplatesDemo::update() {
  if (plat::input().backPressed()) closeTopPanel();
  answerFades();
  if (plat::Text* t = statusText.get()) {
    const GameData& gd = GameData::getInstance();
    t->text = plat::fmt::format(
        Localization::Get("templatesStatus"),
        {std::to_string(gd.currentLevel), std::to_string(gd.passedLevel), std::to_string(gd.Coin)});
  }
}

void TemplatesDemo::answerFades() {
  for (size_t i = 0; i < fades.size(); ++i) {
    plat::GameObject* o = fades[i].get();
    PanelFade* fade = o ? o->getComponent<PanelFade>() : nullptr;
    plat::Image* image = o ? o->getComponent<plat::Image>() : nullptr;
    if (!fade || !image) continue;
    if (!o->activeSelf()) {
      if (i < shownAtStart_.size() && shownAtStart_[i]) {
        // Cleared before activation, so that the fade does not cover the screen with an alpha left
        // from earlier.
        image->color.a = 0;
        o->setActive(true);
      }
      continue;
    }
    // Full alpha with no running tween means the screen is covered and the fade has finished; one
    // still under way is left alone.
    if (image->color.a >= 1 && !fade->fadeTween.isActive()) {
      plat::log::info("arrived at \"" + fade->cScene + "\"");
      fade->fadeOut();
    }
  }
}

void TemplatesDemo::Show(plat::GameObject* panel) {
  if (panel) panel->setActive(true);
}

void TemplatesDemo::Hide(plat::GameObject* panel) {
  if (panel) panel->setActive(false);
}

// Time stays stopped until the scale is set again, as `resumegame` of the pause and settings
// panels does.
void TemplatesDemo::PauseGame() { templates::setTimeScale(0); }

// Turns the percentage into a share: 25 becomes 0.25, which with a `castleMaxHp` of 200 gives a
// `Castle_Hp` of 50.
void TemplatesDemo::ShowWin(int32_t hpPercent) { openResult(true, float(hpPercent) / 100.0f); }

void TemplatesDemo::ShowLoss() { openResult(false, 0); }

void TemplatesDemo::openResult(bool win, float hpShare) {
  // One result at a time: a result still open goes first.
  if (plat::GameObject* old = plat::world().find("PanelGameOver")) {
    // Hidden first, so the old result is out of sight whenever its destruction takes effect.
    old->setActive(false);
    plat::world().destroy(*old);
  }
  GameData& gd = GameData::getInstance();
  // Written before the prefab is instantiated, so that panel code run from then on reads this
  // battle.
  gd.isWin = win;
  gd.Castle_MaxHp = castleMaxHp;
  gd.Castle_Hp = castleMaxHp * hpShare;
  gd.timeelaspe = battleSeconds;
  gd.nShoot = battleShots;
  gd.EnemyStageKilled = battleKills;
  plat::GameObject* parent = resultParent.get();
  std::string error;
  plat::GameObject* panel = plat::SceneLoader::instantiatePrefab(
      resultPrefab, parent ? &parent->transform() : nullptr, &error);
  if (!panel) return plat::log::error(error);
  // The next call searches for this name to remove the result.
  panel->setName("PanelGameOver");
  if (auto* result = panel->getComponent<PanelGameOver>()) result->panelFade = resultFade;
}
