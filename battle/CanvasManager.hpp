#pragma once
// The battle screens' manager of the lobby scene. This part holds its ads calls: the ads
// service is initialised each time the manager starts (once per load of the lobby scene), and
// the lobby's ad confirm popup can be closed through it.
#include "platform/scene/Component.hpp"

class CanvasManager : public plat::Component {
  PLAT_COMPONENT(CanvasManager)

 public:
  static void describe(plat::Describe<CanvasManager>& d) {
    d.method("initAds", &CanvasManager::initAds)
        .method("ADConfirmPop_Close", &CanvasManager::ADConfirmPop_Close);
  }

  void start() override;

  // Initialises the ads service with the game identifier from the settings, test mode off.
  void initAds();
  // Closes the lobby's ad confirm popup through the lobby controller of the scene.
  void ADConfirmPop_Close();
};
