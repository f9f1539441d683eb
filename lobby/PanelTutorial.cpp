/*
 * Shows a paged guide while the game stands still. Enabling the panel stops time and returns to
 * the first page, while DataUpdate chooses the page set, fills its texts and pictures and fixes
 * the page count that the buttons work with. The next and previous buttons move cPage, hiding the
 * old page before showing the new one. Leaving restarts time: play and skip pick the speed from
 * PopIndex, close goes straight to 1. Reaching the last page or skipping records the guide as
 * seen.
 */
#include "lobby/PanelTutorial.hpp"

#include <algorithm>

#include "core/GameData.hpp"
#include "core/GameManager.hpp"
#include "core/Localization.hpp"
#include "core/SaveKeys.hpp"
#include "platform/context/Context.hpp"
#include "platform/prefs/Prefs.hpp"
#include "platform/scene/World.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"

namespace {
constexpr int32_t kKorean = 1;
void setTimeScale(float s) { plat::world().time().timeScale = s; }
}  // namespace

void PanelTutorial::describe(plat::Describe<PanelTutorial>& d) {
  d.field("tutorTxt", &PanelTutorial::tutorTxt)
      .field("guideImage", &PanelTutorial::guideImage)
      .field("GuideSpr", &PanelTutorial::GuideSpr)
      .field("tutorpanels", &PanelTutorial::tutorpanels)
      .field("PageTxt", &PanelTutorial::PageTxt)
      .field("btnNext", &PanelTutorial::btnNext)
      .field("btnPrev", &PanelTutorial::btnPrev)
      .field("btnPlay", &PanelTutorial::btnPlay)
      .field("btnSkip", &PanelTutorial::btnSkip)
      .field("btnClose", &PanelTutorial::btnClose)
      .field("nPage", &PanelTutorial::nPage)
      .field("PopIndex", &PanelTutorial::PopIndex)
      .method("DataUpdate", &PanelTutorial::DataUpdate)
      .method("OnClick", &PanelTutorial::OnClick);
}

// Corrects the stored speed as well as returning it: a saved 5 becomes 3 and a saved 0 becomes 1
// in the player data.
float PanelTutorial::battleSpeed() {
  GameData& gd = GameData::getInstance();
  if (gd.test_SpeedMode) {
    gd.test_SpeedX = std::clamp(gd.test_SpeedX, 1.0f, 3.0f);
    return gd.test_SpeedX;
  }
  // The index is forced into the table, which must hold at least one speed; with three entries an
  // index of 7 reads entry 2.
  const size_t no = size_t(std::clamp(gd.BattelSpeedNo, 0, int32_t(gd.BattelSpeed.size()) - 1));
  gd.BattelSpeed[no] = std::clamp(gd.BattelSpeed[no], 1.0f, 3.0f);
  return gd.BattelSpeed[no];
}

void PanelTutorial::showButton(const plat::Ref<plat::Button>& b, bool on) {
  if (plat::Button* button = b.get()) button->gameObject().setActive(on);
}

void PanelTutorial::caption(const plat::Ref<plat::Button>& b, const std::string& text) {
  if (plat::Button* button = b.get())
    if (auto* t = button->gameObject().getComponentInChildren<plat::Text>(true)) t->text = text;
}

// Pages outside the list are ignored, so callers may pass numbers worked out from nPage even when
// the scene has fewer panels.
void PanelTutorial::showPage(int32_t page, bool on) {
  if (page >= 0 && size_t(page) < tutorpanels.size())
    if (plat::GameObject* p = tutorpanels[size_t(page)].get()) p->setActive(on);
}

void PanelTutorial::start() {
  caption(btnNext, Localization::Get("Next"));
  caption(btnPrev, Localization::Get("Prev"));
  showButton(btnPrev, false);
  reset();
}

void PanelTutorial::onEnable() { reset(); }

// Runs from both start and onEnable, and repeating it gives the same result. It resets only the
// position, the page buttons and the time scale; texts, page count and PopIndex stay as DataUpdate
// left them.
void PanelTutorial::reset() {
  cPage = 0;
  if (plat::world().time().timeScale != 0) setTimeScale(0);
  // Every page starts hidden, whatever set was shown before or the scene left on.
  for (int32_t p = 0; p < int32_t(tutorpanels.size()); ++p) showPage(p, false);
  showPage(0, true);
  showButton(btnPrev, false);
  showButton(btnNext, true);
  showButton(btnPlay, false);
}

void PanelTutorial::updateCounter() {
  if (plat::Text* t = PageTxt.get())
    t->text = std::to_string(cPage + 1) + "/" + std::to_string(nPage);
}

// Numbers other than 1 and 2 show set 0, but PopIndex keeps the number given, which matters later
// for recording and resuming. Set 2 joins the other two: its pages 0-4 are those of set 0 and its
// pages 5-9 those of set 1.
void PanelTutorial::DataUpdate(int32_t t_PopIndex) {
  PopIndex = t_PopIndex;
  const bool korean = GameData::getInstance().LanguageNo == kKorean;
  const int32_t set = t_PopIndex == 1 || t_PopIndex == 2 ? t_PopIndex : 0;
  nPage = set == 2 ? 10 : 5;
  // Fills page i. Text and picture are checked separately, and a sprite number outside GuideSpr
  // leaves both the picture and its caption unchanged.
  auto page = [&](int32_t i, int32_t textNo, int32_t sprite) {
    if (size_t(i) < tutorTxt.size())
      if (plat::Text* t = tutorTxt[size_t(i)].get())
        t->text = Localization::Get("tutorTxt" + std::to_string(textNo));
    if (size_t(i) < guideImage.size() && sprite >= 0 && size_t(sprite) < GuideSpr.size())
      if (plat::Image* img = guideImage[size_t(i)].get()) {
        img->sprite = GuideSpr[size_t(sprite)];
        // The picture's caption, in the player's language over the picture.
        if (plat::Transform* cap = img->transform().find("CaptionBand/Caption"))
          if (auto* t = cap->gameObject().getComponent<plat::Text>())
            t->text = Localization::Get("tutorCap" + std::to_string(textNo));
      }
  };
  // Upgrade page k (1-5): picture 4 + k in Korean, else 9 + k.
  auto upgradeSprite = [&](int32_t k) { return korean ? 4 + k : 9 + k; };
  if (set == 0) {
    for (int32_t i = 0; i < 5; ++i) page(i, i, i);
    caption(btnPlay, Localization::Get("gamePlay"));
    showButton(btnSkip, true);
  } else if (set == 1) {
    // Page 0 takes text 5 and upgrade page 1, which is sprite 5 in Korean and sprite 10 otherwise.
    for (int32_t i = 0; i < 5; ++i) page(i, 5 + i, upgradeSprite(i + 1));
    caption(btnPlay, Localization::Get("tutorialEnd"));
    showButton(btnSkip, true);
    showButton(btnClose, false);
  } else {
    for (int32_t i = 0; i < 5; ++i) page(i, i, i);
    // Page 5 gives k = 1 and page 9 gives k = 5, so the last picture is sprite 9 in Korean and 14
    // otherwise.
    for (int32_t i = 5; i < 10; ++i) page(i, i, upgradeSprite(i - 4));
    caption(btnPlay, Localization::Get("tutorialEnd"));
    showButton(btnSkip, false);
    showButton(btnClose, true);
  }
  updateCounter();
}

// Marks the guide in memory and in the preferences, flushing at once; a PopIndex outside
// TutorState records nothing.
void PanelTutorial::recordSeen() {
  GameData& gd = GameData::getInstance();
  if (PopIndex < 0 || size_t(PopIndex) >= gd.TutorState.size()) return;
  gd.TutorState[size_t(PopIndex)] = 1;
  plat::Prefs& store = plat::prefs();
  store.setInt(SaveKeys::TutorState(PopIndex), 1);
  store.flush();
}

// Guide 0 returns to the chosen battle speed, 1 and 2 to normal speed; with another PopIndex the
// time scale stays as it is.
void PanelTutorial::resumeAfter() {
  if (PopIndex == 0)
    setTimeScale(battleSpeed());
  else if (PopIndex == 1 || PopIndex == 2)
    setTimeScale(1);
}

void PanelTutorial::OnClick(plat::GameObject* g) {
  if (!g) return;
  const std::string& name = g->name();
  if (name == "btnNext") {
    GameManager::getInstance().playSfx("pageflip");
    showPage(cPage, false);
    // With 5 pages this holds up to cPage 2, since 3 < 4; from page 3 the other branch goes to the
    // last page, swaps next for play and records the guide as seen.
    if (cPage + 1 < nPage - 1) {
      showButton(btnPrev, true);
      cPage += 1;
    } else {
      showPage(nPage - 1, true);
      showButton(btnNext, false);
      showButton(btnPlay, true);
      cPage = nPage - 1;
      recordSeen();
    }
    showPage(cPage, true);
    updateCounter();
  } else if (name == "btnPrev") {
    GameManager::getInstance().playSfx("pageflip");
    showPage(cPage, false);
    showButton(btnNext, true);
    // The play button is left alone here, so after the last page has been reached it stays
    // available while paging back.
    cPage -= 1;
    if (cPage <= 0) {
      showButton(btnPrev, false);
      cPage = 0;
    }
    showPage(cPage, true);
    updateCounter();
  } else if (name == "btnPlay") {
    gameObject().setActive(false);
    resumeAfter();
  } else if (name == "btnSkip") {
    gameObject().setActive(false);
    // Skipping can happen before the last page, so the guide is recorded here; btnPlay needs no
    // such call because it first appears once the last page has recorded it.
    recordSeen();
    resumeAfter();
  } else if (name == "btnClose") {
    gameObject().setActive(false);
    // DataUpdate offers this button for set 2; it restores normal speed without looking at
    // PopIndex and records nothing.
    setTimeScale(1);
  }
}
