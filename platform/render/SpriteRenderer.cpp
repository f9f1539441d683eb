#include "platform/render/SpriteRenderer.hpp"

#include "platform/render/SpriteCatalog.hpp"
#include "platform/scene/GameObject.hpp"

namespace plat {

void SpriteRenderer::describe(Describe<SpriteRenderer>& d) {
  d.base<Renderer>()
      .field("sprite", &SpriteRenderer::spriteName_)
      .field("color", &SpriteRenderer::color)
      .field("flipX", &SpriteRenderer::flipX)
      .field("flipY", &SpriteRenderer::flipY);
}

const Sprite* SpriteRenderer::shown() const {
  if (resolvedName_ != spriteName_) {
    resolvedName_ = spriteName_;
    sprite_ = SpriteCatalog::get().find(spriteName_);
  }
  return sprite_.get();
}

std::shared_ptr<const Sprite> SpriteRenderer::sprite() const {
  shown();
  return sprite_;
}

void SpriteRenderer::setSprite(std::string_view name) { spriteName_ = std::string(name); }

void SpriteRenderer::setSprite(std::shared_ptr<const Sprite> s) {
  spriteName_ = s ? s->name : "";
  resolvedName_ = spriteName_;
  sprite_ = std::move(s);
}

Vec2 SpriteRenderer::size() const {
  auto s = sprite();
  return s ? s->size : Vec2{};
}

Rect SpriteRenderer::bounds() const {
  const Sprite* s = shown();
  if (!s) {
    Vec3 p = transform().position();
    return {p.x, p.y, 0, 0};
  }
  Rect r = s->localRect();
  if (flipX) r.x = -(r.x + r.w);
  if (flipY) r.y = -(r.y + r.h);
  return transformRect(r);
}

}  // namespace plat
