/*
 * Scans raw JSON text for nesting and member counts, tidies parser messages, and prints short
 * excerpts of values. parseJson() runs checkJsonDepth() before it builds anything and passes the
 * parser's exception text through boundedMessage(). For excerpts, put() writes a value recursively
 * until the length budget is spent, and excerpt() then trims the result to size.
 */
#include "platform/resources/JsonText.hpp"

#include <vector>

namespace plat {

namespace detail {

// A single pass with a stack of open brackets, not a validity check: a stray or mismatched closing
// bracket is let through, as the parse that follows in parseJson() rejects it.
bool checkJsonDepth(std::string_view text, std::string& error) {
  // For each open array or object: whether it is an object, and the commas met in it.
  struct Open {
    bool object;
    size_t commas;
  };
  std::vector<Open> open;
  size_t line = 1;
  bool inString = false, escaped = false;
  for (char c : text) {
    if (c == '\n') ++line;
    if (inString) {
      if (escaped)
        escaped = false;
      else if (c == '\\')
        escaped = true;
      else if (c == '"')
        inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      // Checked before the push, so 200 open levels pass, the 201st is refused, and the stack
      // itself stays bounded.
      if (int(open.size()) >= kMaxJsonDepth) {
        error = "nested deeper than " + std::to_string(kMaxJsonDepth) + " levels (line " +
                std::to_string(line) + ")";
        return false;
      }
      open.push_back({c == '{', 0});
    } else if (c == ']' || c == '}') {
      if (!open.empty()) open.pop_back();
    } else if (c == ',' && !open.empty() && open.back().object &&
               ++open.back().commas >= kMaxJsonMembers) {
      // Commas separate members, so the 10000th comma in one object announces member 10001. Commas
      // in arrays are not counted.
      error = "an object of more than " + std::to_string(kMaxJsonMembers) + " members (line " +
              std::to_string(line) + ")";
      return false;
    }
  }
  return true;
}

std::string boundedMessage(std::string_view what) {
  constexpr size_t kMax = 200;
  std::string out;
  // Control characters, line breaks among them, become '?' so that the message stays on one line.
  for (char c : what.substr(0, kMax))
    out += (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) ? '?' : c;
  if (what.size() > kMax) out += "...";
  return out;
}

}  // namespace detail

namespace {

constexpr int kExcerptDepth = 16;

// A cut text may end inside a character: it is written with a replacement mark, never refused.
template <class J>
std::string text(const J& v) {
  return v.dump(-1, ' ', false, J::error_handler_t::replace);
}

template <class J>
void put(const J& v, std::string& out, size_t max, int depth) {
  // The budget is only tested between pieces, so the output may overshoot; excerpt() does the
  // exact cut. The depth test below also bounds this recursion.
  if (out.size() >= max) return;
  if (depth > kExcerptDepth) {
    out += "...";
    return;
  }
  if (v.is_object()) {
    out += '{';
    bool first = true;
    for (auto it = v.begin(); it != v.end() && out.size() < max; ++it) {
      if (!first) out += ", ";
      first = false;
      // The key is cut before it is dumped, so that a huge one is not escaped in full just to be
      // thrown away. String values are treated the same way.
      out += text(J(it.key().substr(0, max)));
      out += ": ";
      put(it.value(), out, max, depth + 1);
    }
    out += '}';
  } else if (v.is_array()) {
    out += '[';
    bool first = true;
    for (auto it = v.begin(); it != v.end() && out.size() < max; ++it) {
      if (!first) out += ", ";
      first = false;
      put(*it, out, max, depth + 1);
    }
    out += ']';
  } else if (v.is_string()) {
    out += text(J(v.template get_ref<const std::string&>().substr(0, max)));
  } else {
    out += text(v);
  }
}

template <class J>
std::string excerpt(const J& value, size_t max) {
  std::string out;
  put(value, out, max, 0);
  // When a loop in put() stops early the output is already at max, and the closing bracket takes
  // it past, so dropped content still leads to the "..." mark.
  if (out.size() > max) {
    out.resize(max);
    // Never end in the middle of a UTF-8 character.
    size_t lead = out.size();
    while (lead > 0 && out.size() - lead < 4 &&
           (static_cast<unsigned char>(out[lead - 1]) & 0xC0) == 0x80)
      --lead;
    // Finds the character's first byte and the length it promises. If the cut left two bytes of a
    // three-byte character, 2 < 3 and both are dropped; a complete character stays.
    if (lead > 0 && static_cast<unsigned char>(out[lead - 1]) >= 0xC0) {
      const unsigned char c = static_cast<unsigned char>(out[lead - 1]);
      const size_t want = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : 2;
      if (out.size() - (lead - 1) < want) out.resize(lead - 1);
    }
    out += "...";
  }
  return out;
}

}  // namespace

std::string jsonExcerpt(const nlohmann::json& value, size_t max) { return excerpt(value, max); }
std::string jsonExcerpt(const nlohmann::ordered_json& value, size_t max) {
  return excerpt(value, max);
}

}  // namespace plat
