#include "platform/render/Renderer.hpp"

#include <algorithm>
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
  if (std::bit_cast<std::array<uint32_t, 4>>(r) !=
      std::bit_cast<std::array<uint32_t, 4>>(boundsLocal_)) {
    boundsLocal_ = r;
    boundsLinear_ = 0;  // another rectangle spreads otherwise
  }
  return placeBounds(t.kept());
}

const Rect& Renderer::placeBounds(const Transform& k) const {
  if (k.linearStamp_ != boundsLinear_) {
    // The corners through the world rotation and scale, about the object's place. Adding the
    // place to each keeps its order, so the smallest and largest stay the same corners: the
    // result is the same to the bit as moving every corner and comparing them then.
    const Rect& r = boundsLocal_;
    const Mat3& l = k.worldLinear_;
    Vec2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
    const Vec2 corners[4] = {
        {r.x, r.y}, {r.x + r.w, r.y}, {r.x, r.y + r.h}, {r.x + r.w, r.y + r.h}};
    for (Vec2 c : corners) {
      const Vec2 p = (l * Vec3(c)).xy();
      lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
      hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    spreadLo_ = lo;
    spreadHi_ = hi;
    boundsLinear_ = k.linearStamp_;
  }
  const Vec3 pos = k.worldPos_;
  const float x0 = pos.x + spreadLo_.x, y0 = pos.y + spreadLo_.y;
  boundsWorld_ = {x0, y0, (pos.x + spreadHi_.x) - x0, (pos.y + spreadHi_.y) - y0};
  boundsStamp_ = k.stamp_;
  return boundsWorld_;
}

}  // namespace plat
