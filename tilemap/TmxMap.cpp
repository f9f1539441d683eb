/*
 * Turns TMX text into a TmxMap: pugixml parses the text, the map's size is read and checked, then
 * the map's children are walked in document order. A tileset sets the current firstgid and a layer
 * is converted with it, so the order of the elements matters. Numbers go through ParseInteger, for
 * attributes and tile entries alike. Each helper returns false with a message in `error`, and the
 * first failure ends the parse.
 */
#include "tilemap/TmxMap.hpp"

#include <cstring>
#include <limits>
#include <pugixml.hpp>

#include "tilemap/StateMap.hpp"
#include "tilemap/StringExtensions.hpp"

namespace Delve {

namespace {

// The second range, '\t' to '\r', takes in tab, newline, vertical tab, form feed and carriage
// return, without depending on the locale.
bool IsSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// TMX keeps the flip and rotation flags in the top four bits of a gid.
constexpr uint32_t kGidMask = 0x0FFFFFFFu;

// Reads a required integer attribute. A missing attribute and a malformed one give different
// messages, and `out` is written only on success.
bool ParseAttribute(const pugi::xml_node& node, const char* name, int32_t& out,
                    std::string& error) {
  const pugi::xml_attribute a = node.attribute(name);
  const std::string where = std::string("TMX <") + node.name() + "> attribute \"" + name + "\"";
  if (!a) {
    error = where + " is missing";
    return false;
  }
  // Parsed as 64 bits first, so that the narrowing cast below comes after a range check.
  int64_t v = 0;
  if (!TmxMap::ParseInteger(a.value(), v) || v < std::numeric_limits<int32_t>::min() ||
      v > std::numeric_limits<int32_t>::max()) {
    error = where + " is not a 32-bit decimal integer: \"" + a.value() + "\"";
    return false;
  }
  out = static_cast<int32_t>(v);
  return true;
}

bool ParseLayerData(const pugi::xml_node& layer, int32_t firstgid, std::vector<int32_t>& tiles,
                    std::string& error) {
  const std::string where = std::string("TMX layer \"") + layer.attribute("name").value() + "\"";
  // The tiles sit in the layer's <data> element (its first child in plain files).
  pugi::xml_node data = layer.child("data");
  if (!data) data = layer.first_child();
  const char* encoding = data.attribute("encoding").value();
  // An absent encoding attribute reads as an empty string and is accepted; any compression
  // attribute is refused, whatever its value.
  if (data.attribute("compression") || (*encoding && std::strcmp(encoding, "csv") != 0)) {
    error = where + " data is not comma-separated text (encoding \"" + encoding + "\")";
    return false;
  }
  const pugi::xml_node text = data.first_child();
  if (!text || (text.type() != pugi::node_pcdata && text.type() != pugi::node_cdata)) {
    error = where + " has no comma-separated data";
    return false;
  }
  // The line breaks between rows go first, so the text splits on commas alone. The pieces below
  // are views into this string, which has to outlive the loop.
  const std::string compact = StringExtensions::RemoveWhitespace(text.value());
  tiles.clear();
  size_t start = 0;
  for (;;) {
    const size_t comma = compact.find(',', start);
    const std::string_view piece =
        std::string_view(compact).substr(start, comma == std::string::npos ? comma : comma - start);
    int64_t gid = 0;
    // The upper limit is that of uint32_t, not int32_t, because a gid with its top bit set is
    // still a valid entry at this point.
    if (!TmxMap::ParseInteger(piece, gid) || gid < std::numeric_limits<int32_t>::min() ||
        gid > std::numeric_limits<uint32_t>::max()) {
      error = where + " entry " + std::to_string(tiles.size()) +
              " is not a decimal tile number: \"" + std::string(piece.substr(0, 32)) + "\"";
      return false;
    }
    // With firstgid 1, gid 2147483653 (0x80000005) masks to 5 and becomes id 4, while gid 0, the
    // empty cell, becomes -1. Negative entries skip the mask, which would turn them into large
    // positive ids.
    if (gid > 0) gid &= kGidMask;
    const int64_t id = gid - firstgid;
    if (id < std::numeric_limits<int32_t>::min() || id > std::numeric_limits<int32_t>::max()) {
      error = where + " entry " + std::to_string(tiles.size()) + " is out of range";
      return false;
    }
    tiles.push_back(static_cast<int32_t>(id));
    // The check follows the push so that the last piece, which has no comma after it, is kept. A
    // trailing comma leaves an empty piece, which ParseInteger rejects.
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  return true;
}

}  // namespace

// Trims both ends, takes one sign, then needs at least one digit and nothing but digits: " -12 "
// gives -12, while "", "+", "1.5" and "- 3" fail. `out` is untouched on failure.
bool TmxMap::ParseInteger(std::string_view text, int64_t& out) {
  size_t i = 0, n = text.size();
  while (i < n && IsSpace(text[i])) ++i;
  while (n > i && IsSpace(text[n - 1])) --n;
  bool negative = false;
  if (i < n && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  if (i == n) return false;
  uint64_t value = 0;
  for (; i < n; ++i) {
    if (text[i] < '0' || text[i] > '9') return false;
    value = value * 10 + uint64_t(text[i] - '0');
    if (value > uint64_t(std::numeric_limits<int64_t>::max())) return false;
  }
  out = negative ? -static_cast<int64_t>(value) : static_cast<int64_t>(value);
  return true;
}

bool TmxMap::Parse(std::string_view text, TmxMap& out, std::string& error) {
  pugi::xml_document doc;
  // The length is passed because a string_view need not end in a zero byte.
  const pugi::xml_parse_result parsed = doc.load_buffer(text.data(), text.size());
  if (!parsed) {
    error = std::string("TMX text is not well-formed XML: ") + parsed.description() +
            " at offset " + std::to_string(parsed.offset);
    return false;
  }
  const pugi::xml_node map = doc.find_node([](const pugi::xml_node& n) {
    return n.type() == pugi::node_element && std::strcmp(n.name(), "map") == 0;
  });
  if (!map) {
    error = "TMX text has no <map> element";
    return false;
  }
  // Filled apart from `out` and moved there at the very end, so a failed parse leaves the caller's
  // map as it was.
  TmxMap result;
  if (!ParseAttribute(map, "width", result.Width, error) ||
      !ParseAttribute(map, "height", result.Height, error))
    return false;
  // The size is checked before anything of that size is made.
  if (result.Width < 1 || result.Width > StateMap::MaxSize || result.Height < 1 ||
      result.Height > StateMap::MaxSize) {
    error = "map size " + std::to_string(result.Width) + " x " + std::to_string(result.Height) +
            " is outside 1.." + std::to_string(StateMap::MaxSize);
    return false;
  }
  // Stays 0 until a tileset is met, so a layer before any tileset keeps its masked gids as ids.
  // After a tileset with firstgid 257, gid 300 becomes 43.
  int32_t firstgid = 0;
  for (const pugi::xml_node& child : map.children()) {
    if (child.type() != pugi::node_element) continue;
    if (std::strcmp(child.name(), "tileset") == 0) {
      if (!ParseAttribute(child, "firstgid", firstgid, error)) return false;
    } else if (std::strcmp(child.name(), "layer") == 0) {
      Layer layer;
      layer.Name = child.attribute("name").value();
      if (!ParseLayerData(child, firstgid, layer.Tiles, error)) return false;
      result.Layers.push_back(std::move(layer));
    }
  }
  out = std::move(result);
  return true;
}

}  // namespace Delve
