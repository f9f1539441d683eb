/*
 * Builds a sprite from a texture's pixel rectangle.
 */
#include "platform/render/Sprite.hpp"

namespace plat {

std::shared_ptr<Sprite> Sprite::create(std::shared_ptr<Texture> tex, Rect rect, Vec2 pivot,
                                       float pixelsPerUnit, std::string name) {
  auto s = std::make_shared<Sprite>();
  s->name = name.empty() && tex ? tex->name() : std::move(name);
  s->shape = SpriteShape::Texture;
  s->texture = std::move(tex);
  s->textureRect = rect;
  s->pivot = pivot;
  // Zero, a negative number or NaN falls back to 100: a 200 pixel width then gives 2 units.
  float ppu = pixelsPerUnit > 0 ? pixelsPerUnit : 100;
  s->size = {rect.w / ppu, rect.h / ppu};
  return s;
}

}  // namespace plat
