#include "platform/backend/sdl/SdlRenderer.hpp"

// Grounds (tiled pictures drawn first in the frame) composed once into a texture of their own
// and copied while nothing about them changes (see drawComposed in SdlRenderer.hpp).
#include <cmath>

#include "platform/backend/sdl/DrawMath.hpp"

namespace plat::sdl {

bool SdlRenderer::ComposedKey::operator==(const ComposedKey& o) const {
  return entry == o.entry && page == o.page && u0 == o.u0 && v0 == o.v0 && u1 == o.u1 &&
         v1 == o.v1 && box.x == o.box.x && box.y == o.box.y && box.w == o.box.w &&
         box.h == o.box.h && target.x == o.target.x && target.y == o.target.y &&
         target.w == o.target.w && target.h == o.target.h && color == o.color &&
         background == o.background && mirrored == o.mirrored;
}

bool SdlRenderer::drawComposed(const ArtEntry& e, const ArtRegion& r, Rect box, Color color,
                               bool mirrored) {
  if (drawnYet_ || !clipIsView_ || e.tile == ArtEntry::Tile::None || e.sliced()) return false;
  // The box in window pixels, and the whole pixels of the view it covers.
  const SDL_FPoint a = toWindow({box.x, box.y + box.h}), b = toWindow({box.x + box.w, box.y});
  const SDL_Rect view{box_.x, box_.y, box_.w, box_.h};
  const SDL_Rect around{int(std::floor(a.x)), int(std::floor(a.y)),
                        int(std::ceil(b.x)) - int(std::floor(a.x)),
                        int(std::ceil(b.y)) - int(std::floor(a.y))};
  SDL_Rect target;
  if (!SDL_IntersectRect(&view, &around, &target)) return false;
  // A later ground joins the first one's texture when it lies within it.
  SDL_Rect within;
  if (!grounds_.empty() && (!SDL_IntersectRect(&target, &grounds_.front().key.target, &within) ||
                            !SDL_RectEquals(&within, &target))) {
    settleGrounds();
    return false;
  }
  const SDL_Color c = toSdl(color);
  ComposedKey key{&e,
                  r.page,
                  r.u0,
                  r.v0,
                  r.u1,
                  r.v1,
                  {a.x, a.y, b.x - a.x, b.y - a.y},
                  target,
                  Uint32(c.r) << 24 | Uint32(c.g) << 16 | Uint32(c.b) << 8 | c.a,
                  Uint32(background_.r) << 16 | Uint32(background_.g) << 8 | background_.b,
                  mirrored};
  grounds_.push_back({r, box, color, key});
  return true;
}

void SdlRenderer::settleGrounds() {
  if (grounds_.empty() || settling_) return;
  settling_ = true;
  // The draw that settles them may have its own picture's place on a page set: the grounds and
  // their copy use their own texture coordinates.
  const ArtRegion* const remap = remap_;
  remap_ = nullptr;
  groundKeys_.clear();
  for (const Ground& g : grounds_) groundKeys_.push_back(g.key);
  // Grounds that change from frame to frame (a shaking camera) are drawn piece by piece.
  const bool steady = groundKeys_ == lastGroundKeys_;
  lastGroundKeys_ = groundKeys_;
  if (!steady || !composeGrounds()) {
    paintBackground(false);
    for (const Ground& g : grounds_)
      drawPieces(g.region, piecesOf(*g.key.entry, g.region, g.box), g.color, g.key.mirrored,
                 true);
  } else {
    // A copy, texel for pixel, opaque (its own background under its pieces): covering the
    // whole view, it hides the clear and the background fill.
    const SDL_Rect& t = grounds_.front().key.target;
    const SDL_Rect view{box_.x, box_.y, box_.w, box_.h};
    paintBackground(SDL_RectEquals(&t, &view) == SDL_TRUE);
    const float x0 = float(t.x), y0 = float(t.y), x1 = x0 + float(t.w), y1 = y0 + float(t.h);
    const SDL_Color white{255, 255, 255, 255};
    SDL_Vertex v[4] = {{{x0, y1}, white, {0, 1}},
                       {{x1, y1}, white, {1, 1}},
                       {{x1, y0}, white, {1, 0}},
                       {{x0, y0}, white, {0, 0}}};
    push(composed_, v, 4, quadIndices(v), 6);
  }
  grounds_.clear();
  remap_ = remap;
  settling_ = false;
}

bool SdlRenderer::composeGrounds() {
  const SDL_Rect target = grounds_.front().key.target;
  if (composed_ && groundKeys_ == composedKeys_) return true;
  if (composed_ && (composedW_ != target.w || composedH_ != target.h)) {
    SDL_DestroyTexture(composed_);
    composed_ = nullptr;
  }
  if (!composed_) {
    // In the window's own pixel format, so that blending into it computes as in the window.
    Uint32 format = SDL_PIXELFORMAT_ARGB8888;
    if (SDL_Window* w = SDL_RenderGetWindow(r_))
      if (const Uint32 f = SDL_GetWindowPixelFormat(w); f != SDL_PIXELFORMAT_UNKNOWN) format = f;
    composed_ = SDL_CreateTexture(r_, format, SDL_TEXTUREACCESS_TARGET, target.w, target.h);
    if (!composed_) return false;
    composedW_ = target.w;
    composedH_ = target.h;
    SDL_SetTextureBlendMode(composed_, SDL_BLENDMODE_NONE);
    SDL_SetTextureScaleMode(composed_, SDL_ScaleModeNearest);
  }
  composedKeys_.clear();
  flush();
  if (SDL_SetRenderTarget(r_, composed_) != 0) {
    SDL_DestroyTexture(composed_);
    composed_ = nullptr;
    return false;
  }
  // The view's background under the pieces, as in the window; then the pieces, shifted by
  // whole pixels only.
  SDL_RenderSetClipRect(r_, nullptr);
  SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(r_, background_.r, background_.g, background_.b, 255);
  SDL_RenderClear(r_);
  SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_BLEND);
  origin_ = {float(target.x), float(target.y)};
  for (const Ground& g : grounds_)
    drawPieces(g.region, piecesOf(*g.key.entry, g.region, g.box), g.color, g.key.mirrored,
               true);
  flush();
  origin_ = {};
  SDL_SetRenderTarget(r_, nullptr);
  const SDL_Rect view{box_.x, box_.y, box_.w, box_.h};
  SDL_RenderSetClipRect(r_, &view);
  SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_BLEND);
  composedKeys_ = groundKeys_;
  ++counts_.groundsComposed;
  return true;
}

}  // namespace plat::sdl
