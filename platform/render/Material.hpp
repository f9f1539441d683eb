#pragma once
// What a mesh is drawn with: a texture, a tint, and the texture's offset and scale in UV space
// (scroll the offset to make a texture flow across a mesh).
#include <cmath>
#include <memory>
#include <string>

#include "platform/core/Math.hpp"
#include "platform/render/Texture.hpp"

namespace plat {

struct Material {
  std::string name;
  std::shared_ptr<Texture> mainTexture;
  Color color;
  Vec2 mainTextureOffset;
  Vec2 mainTextureScale{1, 1};

  static std::shared_ptr<Material> create(std::shared_ptr<Texture> tex = nullptr,
                                          std::string name = "") {
    auto m = std::make_shared<Material>();
    m->mainTexture = std::move(tex);
    m->name = std::move(name);
    return m;
  }
  // Moves the offset, kept within 0..1 (the texture repeats).
  void scroll(Vec2 delta) {
    mainTextureOffset += delta;
    mainTextureOffset.x -= std::floor(mainTextureOffset.x);
    mainTextureOffset.y -= std::floor(mainTextureOffset.y);
  }
  // The texture coordinate a mesh UV reads.
  Vec2 apply(Vec2 uv) const {
    return {uv.x * mainTextureScale.x + mainTextureOffset.x,
            uv.y * mainTextureScale.y + mainTextureOffset.y};
  }
};

}  // namespace plat
