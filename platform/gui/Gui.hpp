#pragma once
// The immediate-mode GUI that Component::onGui code and the developer tools draw with. The
// desktop backend implements it over its GUI library; without a window (headless runs, tests)
// the calls go to a no-op unless a recorder is installed.
//
//   if (plat::gui::begin("Cheats")) {
//     plat::gui::label("coins: 120");
//     if (plat::gui::button("Add 100")) addCoins(100);
//     plat::gui::slider("speed", speed, 0, 3);
//   }
//   plat::gui::end();  // always, whatever begin answered
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.hpp"

namespace plat {

// How a screen label is drawn: its text size in pixels and colour, placed at the upper left of
// its rectangle.
struct GuiTextStyle {
  int fontSize = 0;  // 0: the GUI's own size
  Color color{1, 1, 1, 1};
};

class Gui {
 public:
  virtual ~Gui() = default;
  // A window; its contents are drawn only when this answers true. `open`, when given, gets a
  // close box that clears it.
  virtual bool begin(std::string_view title, bool* open) = 0;
  virtual void end() = 0;
  virtual void label(std::string_view text) = 0;
  // True on the frame the button was clicked.
  virtual bool button(std::string_view text) = 0;
  // These answer true on the frame the value was changed by the user.
  virtual bool slider(std::string_view text, float& value, float min, float max) = 0;
  virtual bool sliderInt(std::string_view text, int& value, int min, int max) = 0;
  virtual bool checkbox(std::string_view text, bool& value) = 0;
  virtual bool combo(std::string_view text, int& current,
                     const std::vector<std::string>& items) = 0;
  // A collapsible node; when it answers true its contents follow and treePop closes it.
  // `id` tells apart nodes with the same text.
  virtual bool treeNode(std::string_view id, std::string_view text) = 0;
  virtual void treePop() = 0;
  virtual void separator() = 0;
  // A text straight on the screen, outside any window: `rect` in screen pixels, x right and y
  // down from the top-left corner; the text starts at the rectangle's upper left and is cut at
  // its edges.
  virtual void screenLabel(const Rect& rect, std::string_view text, const GuiTextStyle& style) = 0;
};

// Draws nothing and answers false to every question.
class NullGui : public Gui {
 public:
  bool begin(std::string_view, bool*) override { return false; }
  void end() override {}
  void label(std::string_view) override {}
  bool button(std::string_view) override { return false; }
  bool slider(std::string_view, float&, float, float) override { return false; }
  bool sliderInt(std::string_view, int&, int, int) override { return false; }
  bool checkbox(std::string_view, bool&) override { return false; }
  bool combo(std::string_view, int&, const std::vector<std::string>&) override { return false; }
  bool treeNode(std::string_view, std::string_view) override { return false; }
  void treePop() override {}
  void separator() override {}
  void screenLabel(const Rect&, std::string_view, const GuiTextStyle&) override {}
};

namespace gui {
// The GUI in use (a NullGui when none was installed). Returns the previous one.
Gui* install(Gui* g);
Gui& current();

inline bool begin(std::string_view title, bool* open = nullptr) {
  return current().begin(title, open);
}
inline void end() { current().end(); }
inline void label(std::string_view text) { current().label(text); }
inline bool button(std::string_view text) { return current().button(text); }
inline bool slider(std::string_view text, float& v, float min, float max) {
  return current().slider(text, v, min, max);
}
inline bool sliderInt(std::string_view text, int& v, int min, int max) {
  return current().sliderInt(text, v, min, max);
}
inline bool checkbox(std::string_view text, bool& v) { return current().checkbox(text, v); }
inline bool combo(std::string_view text, int& cur, const std::vector<std::string>& items) {
  return current().combo(text, cur, items);
}
inline bool treeNode(std::string_view id, std::string_view text) {
  return current().treeNode(id, text);
}
inline bool treeNode(std::string_view text) { return current().treeNode(text, text); }
inline void treePop() { current().treePop(); }
inline void separator() { current().separator(); }
inline void screenLabel(const Rect& rect, std::string_view text, const GuiTextStyle& style) {
  current().screenLabel(rect, text, style);
}

// Installs a GUI for the lifetime of this object, then puts the previous one back.
class Scope {
 public:
  explicit Scope(Gui& g) : previous_(install(&g)) {}
  ~Scope() { install(previous_); }
  Scope(const Scope&) = delete;
  Scope& operator=(const Scope&) = delete;

 private:
  Gui* previous_;
};
}  // namespace gui

}  // namespace plat
