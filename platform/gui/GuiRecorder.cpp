/*
 * Appends a text line to calls for each GUI call, then answers from what was prepared in closed,
 * clicks and edits. A click or edit is used up by the control that finds it, while a name in
 * closed keeps working. Value controls write their line before applying an edit, so the line shows
 * the old value.
 */
#include "platform/gui/GuiRecorder.hpp"

#include <algorithm>
#include <cstdio>

namespace plat {

namespace {
// %g drops trailing zeros: 48.0f is written "48" and 1.5f "1.5".
std::string number(float v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g", double(v));
  return buf;
}

std::string line(std::string_view kind, std::string_view text) {
  std::string s(kind);
  s += ' ';
  s += text;
  return s;
}
}  // namespace

bool GuiRecorder::begin(std::string_view title, bool*) {
  calls.push_back(line("begin", title));
  return !closed.contains(title);
}

void GuiRecorder::end() { calls.push_back("end"); }

void GuiRecorder::label(std::string_view text) { calls.push_back(line("label", text)); }

bool GuiRecorder::button(std::string_view text) {
  calls.push_back(line("button", text));
  auto it = clicks.find(text);
  if (it == clicks.end()) return false;
  clicks.erase(it);
  return true;
}

// Leaves `out` untouched when no edit waits under this text.
bool GuiRecorder::edit(std::string_view text, double& out) {
  auto it = edits.find(text);
  if (it == edits.end()) return false;
  out = it->second;
  edits.erase(it);
  return true;
}

bool GuiRecorder::slider(std::string_view text, float& value, float min, float max) {
  calls.push_back(line("slider", text) + " " + number(value));
  double v = 0;
  if (!edit(text, v)) return false;
  // An edit of 5 on a 0..3 slider stores 3 and still answers changed.
  value = std::clamp(float(v), min, max);
  return true;
}

bool GuiRecorder::sliderInt(std::string_view text, int& value, int min, int max) {
  calls.push_back(line("slider", text) + " " + std::to_string(value));
  double v = 0;
  if (!edit(text, v)) return false;
  // The fraction is cut before clamping: 2.9 becomes 2.
  value = std::clamp(int(v), min, max);
  return true;
}

bool GuiRecorder::checkbox(std::string_view text, bool& value) {
  calls.push_back(line("checkbox", text) + (value ? " on" : " off"));
  double v = 0;
  if (!edit(text, v)) return false;
  value = v != 0;
  return true;
}

bool GuiRecorder::combo(std::string_view text, int& current,
                        const std::vector<std::string>& items) {
  // An index outside the list is recorded as "?" instead of reading past the items.
  std::string chosen = current >= 0 && current < int(items.size()) ? items[size_t(current)] : "?";
  calls.push_back(line("combo", text) + " " + chosen);
  double v = 0;
  // The edit is already erased when its index is refused: with three items, 3 is used up and
  // changes nothing.
  if (!edit(text, v) || int(v) < 0 || int(v) >= int(items.size())) return false;
  current = int(v);
  return true;
}

bool GuiRecorder::treeNode(std::string_view id, std::string_view text) {
  calls.push_back(line("tree", text));
  // Looked up by id though recorded by text, so nodes with the same text can be closed separately.
  return !closed.contains(id);
}

void GuiRecorder::treePop() { calls.push_back("pop"); }

void GuiRecorder::separator() { calls.push_back("separator"); }

void GuiRecorder::screenLabel(const Rect& r, std::string_view text, const GuiTextStyle& style) {
  const Color& c = style.color;
  calls.push_back("screen " + number(r.x) + " " + number(r.y) + " " + number(r.w) + " " +
                  number(r.h) + " size " + std::to_string(style.fontSize) + " color " +
                  number(c.r) + " " + number(c.g) + " " + number(c.b) + " " + number(c.a) +
                  " | " + std::string(text));
}

bool GuiRecorder::has(std::string_view prefix) const {
  for (const auto& c : calls)
    if (c.starts_with(prefix)) return true;
  return false;
}

}  // namespace plat
