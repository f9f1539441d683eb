#pragma once
// A pickup bottle placed in scenes; it has no behaviour of its own.
#include "platform/scene/Component.hpp"

class PickupBottle : public plat::Component {
  PLAT_COMPONENT(PickupBottle)
};
