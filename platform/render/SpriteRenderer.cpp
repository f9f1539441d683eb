/*
 * Resolves a sprite name to a catalog sprite on demand and answers size, bounds and draw queries
 * from the result. Setting a name only stores it; the next query does the lookup in shown(), which
 * the other queries go through. resolvedStamp_ ties the cached pointer to the name it was resolved
 * for.
 */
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
  const TrackedName& name = spriteName_.get();
  // The stamp is stored before the lookup, so a null result is cached as well and not looked up
  // again until the name's stamp differs.
  if (resolvedStamp_ != name.stamp()) {
    resolvedStamp_ = name.stamp();
    sprite_ = name.empty() ? nullptr : SpriteCatalog::get().find(name.str());
  }
  return sprite_.get();
}

const std::shared_ptr<const Sprite>& SpriteRenderer::sprite() const {
  shown();
  return sprite_;
}

void SpriteRenderer::setSprite(std::string_view name) { spriteName_ = name; }

void SpriteRenderer::setSprite(std::shared_ptr<const Sprite> s) {
  spriteName_ = s ? std::string_view(s->name) : std::string_view();
  // Marks the name as already resolved; otherwise shown() would replace the given sprite with a
  // catalog lookup of its name.
  resolvedStamp_ = spriteName_.get().stamp();
  sprite_ = std::move(s);
  changed();  // the same name may stand for another sprite
}

Vec2 SpriteRenderer::size() const {
  auto s = sprite();
  return s ? s->size : Vec2{};
}

Rect SpriteRenderer::bounds() const { return boundsOf(shown()); }

bool SpriteRenderer::drawInfo(Rect& bounds, RenderKind& kind) const {
  const Sprite* s = shown();
  if (!s) return false;
  bounds = boundsOf(s);
  kind = RenderKind::Sprite;
  return true;
}

Rect SpriteRenderer::boundsOf(const Sprite* s) const {
  if (!s) {
    Vec3 p = transform().position();
    return {p.x, p.y, 0, 0};
  }
  Rect r = s->localRect();
  // Mirrors about the local origin: x = -1, w = 4 covers -1 to 3 and becomes x = -3, covering -3
  // to 1.
  if (flipX) r.x = -(r.x + r.w);
  if (flipY) r.y = -(r.y + r.h);
  return transformRect(r);
}

}  // namespace plat
