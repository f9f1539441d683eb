#pragma once
// Small helpers the battle's components share for the objects they show and the texts they
// write: each does nothing when the reference is unset (a scene without that part).
#include <string>

#include "platform/scene/GameObject.hpp"
#include "platform/ui/Text.hpp"

namespace BattleUi {

inline void setText(const plat::Ref<plat::Text>& t, std::string s) {
  if (plat::Text* text = t.get()) text->text = std::move(s);
}
inline void setActive(const plat::Ref<plat::GameObject>& o, bool on) {
  if (plat::GameObject* obj = o.get()) obj->setActive(on);
}
// Shows a panel and plays its in-animation from the start ("reset", then "play", to whatever
// on it answers them).
inline void showPanel(plat::GameObject* p) {
  if (!p) return;
  p->setActive(true);
  p->sendMessage("reset", {}, plat::Send::DontRequire);
  p->sendMessage("play", {}, plat::Send::DontRequire);
}
// The aimer's fourteen skill range images ("skillRangeImage0" … "6", "skillRangeAddImage0" … "6")
// switched off.
inline void hideSkillRanges(plat::GameObject* aimer) {
  if (!aimer) return;
  for (int s = 0; s < 7; ++s)
    for (const std::string& n :
         {"skillRangeImage" + std::to_string(s), "skillRangeAddImage" + std::to_string(s)})
      if (plat::Transform* t = aimer->transform().find(n)) t->gameObject().setActive(false);
}

}  // namespace BattleUi
