#pragma once
// The paged tutorial popup: one picture and one text per page, in three sets (0 the battle
// tutorial, 5 pages; 1 the upgrade tutorial, 5 pages; 2 the help, 10 pages). It pauses the game
// while it is shown; finishing or skipping a set records it as seen ("TutorState_" + set), and
// closing it gives the game back its time scale (the battle speed after the battle tutorial).
#include <cstdint>
#include <string>
#include <vector>

#include "platform/scene/Component.hpp"
#include "platform/scene/GameObject.hpp"

namespace plat {
class Text;
class Image;
class Button;
}  // namespace plat

class PanelTutorial : public plat::Component {
  PLAT_COMPONENT(PanelTutorial)
 public:
  static void describe(plat::Describe<PanelTutorial>& d);

  static constexpr int32_t kPages = 10;
  std::vector<plat::Ref<plat::Text>> tutorTxt;       // pages 1-10
  std::vector<plat::Ref<plat::Image>> guideImage;    // pages 1-10
  // Pictures: 0-4 battle pages, 5-9 upgrade pages in Korean, 10-14 in every other language.
  std::vector<std::string> GuideSpr;
  std::vector<plat::Ref<plat::GameObject>> tutorpanels;  // the pages
  plat::Ref<plat::Text> PageTxt;
  plat::Ref<plat::Button> btnNext, btnPrev, btnPlay, btnSkip, btnClose;
  int32_t cPage = 0;
  int32_t nPage = 5;
  int32_t PopIndex = 0;

  void start() override;
  void onEnable() override;
  // Prepares set `t_PopIndex` (any other number like set 0).
  void DataUpdate(int32_t t_PopIndex);
  void OnClick(plat::GameObject* g);

  // The battle's time scale: the auto-test speed in the developers' speed mode, else the
  // player's battle speed, each clamped to 1-3 (and stored back clamped).
  static float battleSpeed();

 private:
  void reset();
  void showPage(int32_t page, bool on);
  void updateCounter();
  void recordSeen();
  void resumeAfter();
  static void showButton(const plat::Ref<plat::Button>& b, bool on);
  static void caption(const plat::Ref<plat::Button>& b, const std::string& text);
};
