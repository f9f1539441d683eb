#pragma once
// A marker component on some effect templates; it has no behaviour.
#include "platform/scene/Component.hpp"

class PEDestoryTimed : public plat::Component {
  PLAT_COMPONENT(PEDestoryTimed)
};
