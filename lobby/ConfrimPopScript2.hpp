#pragma once
// The lobby's notice popup: a plain message with an OK and a close button, used for service
// errors (900 no video ready or signing in failed, 901 a video failed) and the quit question.
#include <cstdint>

#include "platform/scene/Component.hpp"
#include "platform/scene/GameObject.hpp"

namespace plat {
class Text;
}

class ConfrimPopScript2 : public plat::Component {
  PLAT_COMPONENT(ConfrimPopScript2)
 public:
  static void describe(plat::Describe<ConfrimPopScript2>& d);

  int32_t ConfirmFunctionNo = 0;
  plat::Ref<plat::Text> ConfirmInfoText;
  plat::Ref<plat::Text> ConfirmOkBtn;

  void TxtUpdate(int32_t tConfirmFunctionNo);
  // A notice of the given text, centred, that only closes.
  void ShowNotice(const std::string& text);
  // "btnConfirmClose" hides the notice; "btnConfirmOk" carries it out, then hides it.
  void OnClick(plat::GameObject* g);
  // Quits the game for 99; every other notice only closes.
  void ConfirmFunctionAction();
  void QuitGame();
};
