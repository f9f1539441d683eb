#pragma once
// A sprite: what a sprite renderer shows. Either a placeholder shape from the sprite catalog
// (a coloured shape with a label, drawn by the backend) or a rectangle of a texture.
#include <memory>
#include <string>

#include "platform/core/Math.hpp"
#include "platform/render/Texture.hpp"

namespace plat {

enum class SpriteShape { Rect, RoundRect, Circle, Triangle, Diamond, Arrow, Star, Hexagon, Texture };

struct Sprite {
  std::string name;
  SpriteShape shape = SpriteShape::Rect;
  Color color;               // the shape's own colour (the renderer's colour tints it)
  std::string label;         // drawn on the shape
  Vec2 size{1, 1};           // world units at scale 1
  Vec2 pivot{0.5f, 0.5f};    // 0..1 inside the size, from the lower left
  bool placeholder = false;  // stands for a name the catalog lacks
  // Texture sprites: the texture and the pixel rectangle shown.
  std::shared_ptr<Texture> texture;
  Rect textureRect;

  // A sprite showing `rect` (pixels) of `tex`, `pixelsPerUnit` pixels to a world unit.
  static std::shared_ptr<Sprite> create(std::shared_ptr<Texture> tex, Rect rect, Vec2 pivot,
                                        float pixelsPerUnit = 100, std::string name = "");
  // The rectangle it covers around its pivot, in local units.
  Rect localRect() const { return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y}; }
};

}  // namespace plat
