/*
 * Forwards a small widget interface to Dear ImGui, which keeps the window and widget state between
 * frames. Calls go between ImGui's new-frame and render steps. Each string view is copied into a
 * std::string where ImGui wants a terminated C string, because a view need not end in a zero.
 */
#include "platform/backend/sdl/ImGuiGui.hpp"

#include <imgui.h>

#include <string>

namespace plat::sdl {

bool ImGuiGui::begin(std::string_view title, bool* open) {
  // ImGui wants end() after this even when it returns false for a collapsed or hidden window.
  return ImGui::Begin(std::string(title).c_str(), open);
}

void ImGuiGui::end() { ImGui::End(); }

void ImGuiGui::label(std::string_view text) {
  // Passing both ends avoids a copy, and percent signs in the text stay plain characters.
  ImGui::TextUnformatted(text.data(), text.data() + text.size());
}

bool ImGuiGui::button(std::string_view text) { return ImGui::Button(std::string(text).c_str()); }

bool ImGuiGui::slider(std::string_view text, float& value, float min, float max) {
  return ImGui::SliderFloat(std::string(text).c_str(), &value, min, max);
}

bool ImGuiGui::sliderInt(std::string_view text, int& value, int min, int max) {
  return ImGui::SliderInt(std::string(text).c_str(), &value, min, max);
}

bool ImGuiGui::checkbox(std::string_view text, bool& value) {
  return ImGui::Checkbox(std::string(text).c_str(), &value);
}

bool ImGuiGui::combo(std::string_view text, int& current, const std::vector<std::string>& items) {
  // An index outside the list, such as -1, shows an empty preview instead of reading past the
  // items.
  const char* preview =
      current >= 0 && current < int(items.size()) ? items[size_t(current)].c_str() : "";
  bool changed = false;
  if (ImGui::BeginCombo(std::string(text).c_str(), preview)) {
    for (int i = 0; i < int(items.size()); ++i) {
      bool selected = i == current;
      if (ImGui::Selectable(items[size_t(i)].c_str(), selected)) {
        // Picking the entry that is already current closes the list but reports no change.
        changed = current != i;
        current = i;
      }
      if (selected) ImGui::SetItemDefaultFocus();
    }
    ImGui::EndCombo();
  }
  return changed;
}

bool ImGuiGui::treeNode(std::string_view id, std::string_view text) {
  // The id alone identifies the node, so its text may change while it stays open. The "%s" keeps
  // percent signs in the text from being read as formats.
  return ImGui::TreeNodeEx(std::string(id).c_str(), 0, "%s", std::string(text).c_str());
}

void ImGuiGui::treePop() { ImGui::TreePop(); }

void ImGuiGui::separator() { ImGui::Separator(); }

void ImGuiGui::screenLabel(const Rect& rect, std::string_view text, const GuiTextStyle& style) {
  ImDrawList* list = ImGui::GetForegroundDrawList();
  const ImVec2 from(rect.x, rect.y), to(rect.x + rect.w, rect.y + rect.h);
  const ImVec4 clip(from.x, from.y, to.x, to.y);
  const float size = style.fontSize > 0 ? float(style.fontSize) : ImGui::GetFontSize();
  const ImU32 color =
      ImGui::ColorConvertFloat4ToU32(ImVec4(style.color.r, style.color.g, style.color.b, style.color.a));
  // A wrap width of 0 keeps long lines whole; the clip rectangle cuts what runs past the box.
  list->AddText(ImGui::GetFont(), size, from, color, text.data(), text.data() + text.size(), 0,
                &clip);
}

}  // namespace plat::sdl
