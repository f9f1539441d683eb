#pragma once
// Draws a sprite at its object: the sprite by catalog name (or one made from a texture), tinted
// by `color` (its alpha is the sprite's transparency), mirrored by flipX / flipY about the
// sprite's pivot. Its size is the sprite's, times the transform's scale.
#include <memory>
#include <string>

#include "platform/render/Renderer.hpp"
#include "platform/render/Sprite.hpp"

namespace plat {

class SpriteRenderer : public Renderer {
  PLAT_COMPONENT(SpriteRenderer)
 public:
  SpriteRenderer() = default;
  SpriteRenderer(const SpriteRenderer& o)
      : Renderer(o),
        color(o.color),
        flipX(*this, o.flipX),
        flipY(*this, o.flipY),
        spriteName_(*this, o.spriteName_.get()),
        sprite_(o.sprite_),
        resolvedStamp_(o.resolvedStamp_) {}

  Color color;
  RendererField<bool> flipX{*this, false}, flipY{*this, false};

  static void describe(Describe<SpriteRenderer>& d);

  // The sprite shown (null: nothing is drawn).
  const std::shared_ptr<const Sprite>& sprite() const;
  // By catalog name (an unknown name shows the catalog's placeholder); "" shows nothing.
  void setSprite(std::string_view name);
  void setSprite(std::shared_ptr<const Sprite> s);
  const std::string& spriteName() const { return spriteName_.get().str(); }
  // World units at scale 1 (the sprite's size; 0 without a sprite).
  Vec2 size() const;
  float alpha() const { return color.a; }
  void setAlpha(float a) { color.a = a; }

  Rect bounds() const override;
  RenderKind kind() const override { return RenderKind::Sprite; }
  bool hasContent() const override { return shown() != nullptr; }
  bool drawInfo(Rect& bounds, RenderKind& kind) const override;

 protected:
  bool tellsChanges() const override { return true; }

 private:
  // The sprite without a share of it, for the per-frame questions.
  const Sprite* shown() const;
  Rect boundsOf(const Sprite* s) const;
  RendererField<TrackedName> spriteName_{*this, TrackedName()};
  // The sprite resolved for spriteName_ (resolved lazily, so scene files can set the name), and
  // the stamp of the name it was resolved for.
  mutable std::shared_ptr<const Sprite> sprite_;
  mutable uint32_t resolvedStamp_ = 0;
};

}  // namespace plat
