/*
 * Two components record what the UI does to them as short strings, so a test can compare whole
 * sequences, order included. UiProbe is reached through method names bound in a scene,
 * EventJournal through the pointer and drag interfaces it implements. The lists grow until a test
 * clears them.
 */
#pragma once
// A screen handler for the UI tests: records what the scene's bindings call, and a component
// that records every pointer event it gets.
#include <string>
#include <vector>

#include "platform/scene/Component.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/ui/ExecuteEvents.hpp"

class UiProbe : public plat::Component {
  PLAT_COMPONENT(UiProbe)
 public:
  // Oldest call first. Tests compare the exact strings, so changing a text or its spacing in a
  // handler breaks their expectations.
  std::vector<std::string> calls;
  // Accepts a null object and records "click null"; the other handlers that take an object
  // dereference it and need a real one.
  void OnClick(plat::GameObject* g) { calls.push_back("click " + (g ? g->name() : "null")); }
  void WeaponBtnOnClick(int n) { calls.push_back("weapon " + std::to_string(n)); }
  void OnPointerDown(plat::GameObject* g) { calls.push_back("down " + g->name()); }
  void OnPointerUp(plat::GameObject* g) { calls.push_back("up " + g->name()); }
  void OnToggle(bool on) { calls.push_back(on ? "toggle on" : "toggle off"); }
  void OnToggleObject(plat::GameObject* g) { calls.push_back("toggle " + g->name()); }
  void panelDone() { calls.push_back("panel done"); }
  static void describe(plat::Describe<UiProbe>& d) {
    // These strings are the names a scene's "method" entry uses. A handler that is missing here or
    // spelled differently can't be bound by name, even though it is public.
    d.method("OnClick", &UiProbe::OnClick)
        .method("WeaponBtnOnClick", &UiProbe::WeaponBtnOnClick)
        .method("OnPointerDown", &UiProbe::OnPointerDown)
        .method("OnPointerUp", &UiProbe::OnPointerUp)
        .method("OnToggle", &UiProbe::OnToggle)
        .method("OnToggleObject", &UiProbe::OnToggleObject)
        .method("panelDone", &UiProbe::panelDone);
  }
};

class EventJournal : public plat::Component,
                     public plat::IPointerDownHandler,
                     public plat::IPointerUpHandler,
                     public plat::IPointerClickHandler,
                     public plat::IBeginDragHandler,
                     public plat::IDragHandler,
                     public plat::IEndDragHandler {
  PLAT_COMPONENT(EventJournal)
 public:
  std::vector<std::string> events;
  // Adding up the deltas gives the whole movement however many steps it came in: (3, 0) then (2,
  // 1) leaves (5, 1).
  plat::Vec2 dragged;  // sum of the drag deltas
  void onPointerDown(plat::PointerEventData&) override { events.push_back("down"); }
  void onPointerUp(plat::PointerEventData&) override { events.push_back("up"); }
  void onPointerClick(plat::PointerEventData&) override { events.push_back("click"); }
  void onBeginDrag(plat::PointerEventData&) override { events.push_back("begin"); }
  void onDrag(plat::PointerEventData& e) override {
    events.push_back("drag");
    dragged += e.delta;
  }
  void onEndDrag(plat::PointerEventData&) override { events.push_back("end"); }
};

// Makes the classes above known to the test scene texts.
void registerUiProbes();
