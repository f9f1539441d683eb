#pragma once
// A holder that gathers scene objects under its own transform (the developer preview grid puts
// each figure it makes here). Each one keeps its place in the world.
#include "platform/scene/Component.hpp"

namespace plat {
class GameObject;
class Transform;
}  // namespace plat

class FFGrid : public plat::Component {
  PLAT_COMPONENT(FFGrid)
 public:
  static void describe(plat::Describe<FFGrid>& d);

  plat::Transform* m_myTrnsform = nullptr;  // its own transform, taken at creation

  void awake() override;
  void AddChild(plat::Transform& child);
  // The same by message, with the object.
  void AddChildObject(plat::GameObject* child);
};
