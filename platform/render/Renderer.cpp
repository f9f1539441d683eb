#include "platform/render/Renderer.hpp"

#include <array>
#include <bit>

#include "platform/render/RenderList.hpp"
#include "platform/render/SortingLayers.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/World.hpp"

namespace plat {

void Renderer::describe(Describe<Renderer>& d) {
  d.field("sortingLayerName", &Renderer::sortingLayerName)
      .field("sortingOrder", &Renderer::sortingOrder);
}

Renderer::~Renderer() {
  if (list_) list_->remove(*this);
}

void Renderer::awake() {
  list_ = &world().service<RenderList>();
  list_->add(*this);
}

void Renderer::onDestroy() {
  if (list_) list_->remove(*this);
  list_ = nullptr;
}

void Renderer::activeAndEnabledChanged(bool live) {
  if (list_) list_->setLive(*this, live);
}

int Renderer::sortingLayerIndex() const {
  return SortingLayers::get().indexOf(sortingLayerName.get());
}

void Renderer::noteChanged() { list_->noteChanged(*this); }

Rect Renderer::transformRect(Rect r) const {
  const Transform& t = transform();
  const uint32_t stamp = t.worldStamp();
  if (stamp == boundsStamp_ && std::bit_cast<std::array<uint32_t, 4>>(r) ==
                                   std::bit_cast<std::array<uint32_t, 4>>(boundsLocal_))
    return boundsWorld_;
  boundsStamp_ = stamp;
  boundsLocal_ = r;
  boundsWorld_ = worldRect(t, r);
  return boundsWorld_;
}

Rect Renderer::worldRect(const Transform& t, Rect r) {
  const Transform& k = t.kept();
  const Vec3 pos = k.worldPos_;
  const Mat3& l = k.worldLinear_;
  Vec2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
  const Vec2 corners[4] = {{r.x, r.y}, {r.x + r.w, r.y}, {r.x, r.y + r.h}, {r.x + r.w, r.y + r.h}};
  for (Vec2 c : corners) {
    Vec2 p = (pos + l * Vec3(c)).xy();
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
  }
  return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

}  // namespace plat
