#pragma once
// The battlefield's look: the ground is a picture composed for a chapter (its grounds, its road
// and what grows off the lanes), so the stages of one chapter share it and the next chapter
// walks on another. While the battle screen shows, the field's sprite is one of `looks` (the
// "battlefield/N" pictures of the sprite catalog) taken in turn by chapter of the mode's level
// (boss mode by its own level; survival the first), looked at each frame because the battle's
// mode is set after its screen shows. Nothing of it is read by a rule.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/scene/Component.hpp"

class FieldLook : public plat::Component {
  PLAT_COMPONENT(FieldLook)
 public:
  static void describe(plat::Describe<FieldLook>& d);

  std::vector<std::string> looks;

  // The look of a level (its chapter's); "" when there are none.
  std::string lookFor(int32_t level) const;
  void update() override;

 private:
  int32_t shownFor_ = -1;  // the chapter look shown, by its index
};
