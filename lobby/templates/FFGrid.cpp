/*
 * Reparents objects under this component's transform, either directly or through the "AddChild"
 * message, which ignores a null object.
 */
#include "lobby/templates/FFGrid.hpp"

#include "platform/scene/GameObject.hpp"

void FFGrid::describe(plat::Describe<FFGrid>& d) { d.method("AddChild", &FFGrid::AddChildObject); }

void FFGrid::awake() { m_myTrnsform = &transform(); }

void FFGrid::AddChild(plat::Transform& child) {
  // Covers a child added before awake() has run.
  if (!m_myTrnsform) m_myTrnsform = &transform();
  child.setParent(m_myTrnsform, true);
}

void FFGrid::AddChildObject(plat::GameObject* child) {
  if (child) AddChild(child->transform());
}
