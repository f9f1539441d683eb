#pragma once
// A skeletal figure's data as read from assets/skeletons/<name>.json. We draw figures as a
// tinted box labelled with skin and animation, so the data is what the game drives: skins,
// animations with their durations, and the events inside them.
//
//   { "size": [1.2, 1.8],
//     "skins": { "default": { "tint": "#ffffff" }, "p1": { "tint": "#a0c4ff" } },
//     "animations": { "walking": { "duration": 1.0 },
//                     "attack": { "duration": 0.667,
//                                 "events": [ { "time": 0.3, "name": "hit", "int": 1 } ] } } }
//
// Event times are seconds into the animation; an event may carry "int", "float" and "string".
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.hpp"
#include "platform/scene/TypeInfo.hpp"

namespace plat {

class SkeletonData {
 public:
  using Ptr = std::shared_ptr<const SkeletonData>;
  struct Event {
    float time = 0;
    std::string name;
    int intValue = 0;
    float floatValue = 0;
    std::string stringValue;
  };
  struct Animation {
    std::string name;
    float duration = 0;
    std::vector<Event> events;  // by time
  };
  struct Skin {
    std::string name;
    Color tint;
  };

  static Ptr read(const Json& doc, const std::string& file, std::string& error);
  // assets/skeletons/<name>.json, cached; null (logged once) when missing or malformed.
  static Ptr load(std::string_view name);

  const std::string& name() const { return name_; }
  Vec2 size() const { return size_; }
  const std::vector<Skin>& skins() const { return skins_; }
  const std::vector<Animation>& animations() const { return animations_; }
  const Skin* findSkin(std::string_view name) const;
  const Animation* findAnimation(std::string_view name) const;

 private:
  std::string name_;
  Vec2 size_{1, 1};
  std::vector<Skin> skins_;
  std::vector<Animation> animations_;
};

}  // namespace plat
