/*
 * Turns a JSON table of layer names and allowed meetings into 32 masks, where bit b of mask a says
 * whether those two layers meet. The getters load the table from project.json on first use;
 * parse() takes it from a string instead and marks it loaded, so ensureLoaded() then leaves it
 * alone. Both go through readTable() and fall back to full masks and no names when it complains.
 */
#include "platform/physics2d/ContactLayers.hpp"

#include <nlohmann/json.hpp>

#include "platform/context/Context.hpp"
#include "platform/core/Log.hpp"
#include "platform/resources/JsonText.hpp"
#include "platform/resources/Resources.hpp"

namespace plat {

namespace {
using Json = nlohmann::json;

// The most names the table may give (32 layers, a few names each), and the longest list of what
// a layer meets: every name is looked up for each list entry.
constexpr size_t kMaxNames = 256;

// Reads the table into masks and names; returns the complaint, or "".
std::string readTable(const Json& t, std::array<uint32_t, 32>& masks,
                      std::vector<std::pair<std::string, int>>& names) {
  // Full masks are the starting point, so a table without "meets" lets every layer meet every
  // layer. A complaint further down can leave names partly filled, which is why callers clear
  // them.
  masks.fill(~0u);
  names.clear();
  if (!t.is_object()) return ": expected an object, got " + jsonExcerpt(t);
  for (auto it = t.begin(); it != t.end(); ++it)
    if (it.key() != "names" && it.key() != "meets") return "/" + it.key() + ": unknown key";
  if (auto n = t.find("names"); n != t.end()) {
    if (!n->is_object()) return "/names: expected an object of layer numbers";
    if (n->size() > kMaxNames)
      return "/names: " + std::to_string(n->size()) + " names, more than the " +
             std::to_string(kMaxNames) + " the table may hold";
    for (auto it = n->begin(); it != n->end(); ++it) {
      const Json& v = it.value();
      if (it.key().empty() || !v.is_number_integer() || v.get<long long>() < 0 ||
          v.get<long long>() > 31)
        return "/names/" + it.key() + ": expected a layer number 0..31, got " + jsonExcerpt(v);
      names.emplace_back(it.key(), int(v.get<long long>()));
    }
  }
  auto layerOf = [&](const std::string& name) {
    for (const auto& [n, l] : names)
      if (n == name) return l;
    return -1;
  };
  if (auto m = t.find("meets"); m != t.end()) {
    if (!m->is_object()) return "/meets: expected an object of layer lists";
    std::array<uint32_t, 32> listed{};
    std::array<bool, 32> has{};
    for (auto it = m->begin(); it != m->end(); ++it) {
      const int layer = layerOf(it.key());
      if (layer < 0) return "/meets/" + it.key() + ": no layer of that name in /names";
      if (!it.value().is_array()) return "/meets/" + it.key() + ": expected a list of layer names";
      if (it.value().size() > kMaxNames)
        return "/meets/" + it.key() + ": " + std::to_string(it.value().size()) +
               " names, more than the " + std::to_string(kMaxNames) + " the table may hold";
      has[size_t(layer)] = true;
      for (size_t i = 0; i < it.value().size(); ++i) {
        const Json& e = it.value()[i];
        const int other = e.is_string() ? layerOf(e.get<std::string>()) : -1;
        if (other < 0)
          return "/meets/" + it.key() + "/" + std::to_string(i) + ": expected a layer name, got " +
                 jsonExcerpt(e);
        // Two names may share one layer number, so their lists add up here instead of replacing
        // each other.
        listed[size_t(layer)] |= 1u << other;
      }
    }
    // a meets b when each allows the other.
    for (size_t a = 0; a < 32; ++a)
      for (size_t b = 0; b < 32; ++b) {
        // A layer without a list allows all. With ship = 1, rock = 2 and the single list ship:
        // [rock], listed[1] is 0x4. masks[1] ends as 0x4, so layer 1 does not even meet itself,
        // and masks[3] loses bit 1.
        const bool ab = !has[a] || (listed[a] & (1u << b));
        const bool ba = !has[b] || (listed[b] & (1u << a));
        if (!(ab && ba)) masks[a] &= ~(1u << b);
      }
  }
  return "";
}
}  // namespace

ContactLayers& ContactLayers::get() { return Context::current().single<ContactLayers>(); }

void ContactLayers::ensureLoaded() {
  if (loaded_) return;
  // Set before reading, so a missing or malformed file is tried once and not on every getter call.
  loaded_ = true;
  ++version_;
  masks_.fill(~0u);
  std::string error;
  auto text = Resources::loadText("project.json", error);
  if (!text) return;  // no project: every layer meets every layer
  Json j;
  // Leaving here keeps the full masks set above.
  if (!parseJson(*text, j, error) || !j.is_object() || !j.contains("contactLayers")) return;
  const std::string why = readTable(j["contactLayers"], masks_, names_);
  if (!why.empty()) {
    log::error(Resources::displayName("project.json") + ": /contactLayers" + why +
               ": every layer meets every layer");
    masks_.fill(~0u);
    names_.clear();
  }
}

std::string ContactLayers::parse(std::string_view json) {
  loaded_ = true;
  ++version_;
  Json j;
  std::string why;
  if (!parseJson(json, j, why)) {
    // The prefix makes the message non-empty, so the reset below also drops an earlier table when
    // the text does not parse.
    why = ": " + why;
  } else {
    why = readTable(j, masks_, names_);
  }
  if (!why.empty()) {
    masks_.fill(~0u);
    names_.clear();
  }
  return why;
}

const std::array<uint32_t, 32>& ContactLayers::masks() {
  ensureLoaded();
  return masks_;
}

int ContactLayers::layerNamed(std::string_view name) {
  ensureLoaded();
  for (const auto& [n, l] : names_)
    if (n == name) return l;
  return -1;
}

}  // namespace plat
