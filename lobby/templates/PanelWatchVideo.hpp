#pragma once
// The template offer to watch a video. "btnYes" does nothing yet (the offer stays open),
// "btnNo" closes it, and "btnOK" closes it together with its notice that the video is not ready
// (`notCached`).
#include "platform/scene/Component.hpp"
#include "platform/scene/GameObject.hpp"

namespace plat {
class Text;
}

class PanelWatchVideo : public plat::Component {
  PLAT_COMPONENT(PanelWatchVideo)
 public:
  static void describe(plat::Describe<PanelWatchVideo>& d);

  plat::Ref<plat::Text> title, notCachedTitle, btnYes, btnNo, btnOK;
  plat::Ref<plat::GameObject> notCached;

  void start() override;
  void OnClick(plat::GameObject* button);
};
