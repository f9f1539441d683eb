#pragma once
// A GUI that draws nothing and writes down every call, for headless runs and tests. Tests can
// answer "clicked" for chosen buttons and open chosen windows and tree nodes.
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/gui/Gui.hpp"

namespace plat {

class GuiRecorder : public Gui {
 public:
  // One line per call, e.g. "begin Cheats", "label coins: 120", "button Add 100",
  // "slider speed 1.5", "tree Scene", "pop", "end",
  // "screen 0 0 1920 48 size 48 color 0 0 1 1 | 16.7 ms (60 fps)".
  std::vector<std::string> calls;
  // Windows and tree nodes answer open unless named here (by title, or by tree-node id).
  std::set<std::string, std::less<>> closed;
  // Buttons answering "clicked" once, by text.
  std::set<std::string, std::less<>> clicks;
  // Values a user sets once, by control text: sliders take the number, checkboxes non-zero as
  // on, combos the item index. The control then answers "changed".
  std::map<std::string, double, std::less<>> edits;

  bool begin(std::string_view title, bool* open) override;
  void end() override;
  void label(std::string_view text) override;
  bool button(std::string_view text) override;
  bool slider(std::string_view text, float& value, float min, float max) override;
  bool sliderInt(std::string_view text, int& value, int min, int max) override;
  bool checkbox(std::string_view text, bool& value) override;
  bool combo(std::string_view text, int& current, const std::vector<std::string>& items) override;
  bool treeNode(std::string_view id, std::string_view text) override;
  void treePop() override;
  void separator() override;
  void screenLabel(const Rect& rect, std::string_view text, const GuiTextStyle& style) override;

  // Whether some recorded line starts with `prefix`.
  bool has(std::string_view prefix) const;
  void clear() { calls.clear(); }

 private:
  bool edit(std::string_view text, double& out);
};

}  // namespace plat
