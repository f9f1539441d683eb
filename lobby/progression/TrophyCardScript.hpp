#pragma once
// One trophy card of the lobby's trophy panel, for trophy `Trophy_No` 0-6: title, level as up
// to five stars, the next level's need with a progress bar and "counter/need", the current
// effect and the next level's gain. The trophy levels are the progression rules'; the card only
// shows them. A need of 0 draws a full bar.
#include <cstdint>
#include <vector>

#include "platform/scene/Component.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"
#include "lobby/LobbyViews.hpp"

class TrophyCardScript : public plat::Component, public LobbyCardView {
  PLAT_COMPONENT(TrophyCardScript)
 public:
  static void describe(plat::Describe<TrophyCardScript>& d);

  int32_t Trophy_No = 0;
  plat::Ref<plat::Text> TrophyTitleText;
  std::vector<plat::Ref<plat::Image>> ClassStarImage = std::vector<plat::Ref<plat::Image>>(5);
  plat::Ref<plat::Text> TitleTrophyNeedTxt, TitleTrophyEffectTxt, TitleTrophyStatTxt,
      TitleTrophyStatAddTxt, TrophyStatTxt, TrophyStatAddTxt, TrophyNeedTxt;
  plat::Ref<plat::Image> TrophyNeedProgressBarImage;

  void DataUpdate() override;
};
