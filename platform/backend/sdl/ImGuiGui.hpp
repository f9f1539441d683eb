/*
 * Declares the Gui implementation that passes widget calls on to Dear ImGui. It holds no members
 * of its own, so whatever lasts from one frame to the next lives in ImGui's context or in the
 * caller's variables passed by reference.
 */
#pragma once
// The immediate-mode GUI facade drawn with Dear ImGui (the desktop window's developer GUI).
#include "platform/gui/Gui.hpp"

namespace plat::sdl {

class ImGuiGui : public Gui {
 public:
  bool begin(std::string_view title, bool* open) override;
  void end() override;
  void label(std::string_view text) override;
  bool button(std::string_view text) override;
  bool slider(std::string_view text, float& value, float min, float max) override;
  bool sliderInt(std::string_view text, int& value, int min, int max) override;
  bool checkbox(std::string_view text, bool& value) override;
  bool combo(std::string_view text, int& current, const std::vector<std::string>& items) override;
  bool treeNode(std::string_view id, std::string_view text) override;
  // Call this only after treeNode() returned true; a closed node has pushed nothing to pop.
  void treePop() override;
  void separator() override;
  void screenLabel(const Rect& rect, std::string_view text, const GuiTextStyle& style) override;
};

}  // namespace plat::sdl
