#pragma once
// The base of everything drawn in the world: sprites, meshes (and world texts), particles.
// Draw order: sorting layer (SortingLayers), then `sortingOrder`, then depth (larger z first),
// then creation. A renderer is drawn while it is enabled, its object is active and it has
// something to show; RenderList collects them each frame.
//
// Visibility: in the render phase of every frame, a drawn renderer whose bounds meet the view of
// any enabled camera (whose culling mask holds the object's layer) is visible. When that
// changes, every component of the object gets onBecameVisible / onBecameInvisible. A renderer
// that stops being drawn counts as invisible at the next render phase; a switched-off object
// hears nothing, and when it comes back and is seen it gets onBecameVisible again.
#include <cstdint>
#include <string>
#include <type_traits>
#include <utility>

#include "platform/core/Math.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/Transform.hpp"
#include "platform/scene/TrackedName.hpp"

namespace plat {

class RenderList;
class Renderer;

// What a renderer draws, which also tells its class: a SpriteRenderer draws Sprite, a
// MeshRenderer Mesh or Text, a ParticleSystem Particles.
enum class RenderKind : uint8_t { Sprite, Mesh, Text, Particles };

// A field of a renderer that scripts set as a plain value (`r.sortingOrder = 5`) and that tells
// its renderer of every change, so the render list refreshes only the renderers that changed.
template <class T>
class RendererField {
 public:
  RendererField(Renderer& owner, T v) : owner_(&owner), value_(std::move(v)) {}
  RendererField(const RendererField&) = delete;  // a copy belongs to another renderer
  RendererField& operator=(const RendererField& o) { return *this = o.value_; }
  template <class U>
    requires std::is_assignable_v<T&, U&&>
  RendererField& operator=(U&& v);

  const T& get() const { return value_; }
  operator const T&() const { return value_; }

 private:
  Renderer* owner_;
  T value_;
};

class Renderer : public Component {
  PLAT_COMPONENT(Renderer)
 public:
  Renderer() = default;
  Renderer(const Renderer& o)
      : Component(o),
        sortingLayerName(*this, o.sortingLayerName.get()),
        sortingOrder(*this, o.sortingOrder) {}
  ~Renderer() override;

  RendererField<TrackedName> sortingLayerName{*this, TrackedName("Default")};
  RendererField<int> sortingOrder{*this, 0};

  static void describe(Describe<Renderer>& d);

  // Position of the layer in the sorting list ("Default" for unknown names).
  int sortingLayerIndex() const;
  // World-space bounds of what it draws.
  virtual Rect bounds() const = 0;
  virtual RenderKind kind() const = 0;
  // Whether it has something to draw (a sprite, a mesh, text, live particles).
  virtual bool hasContent() const { return true; }
  // The three questions the render list asks every frame in one call: false when there is
  // nothing to draw, otherwise what it is and where.
  virtual bool drawInfo(Rect& bounds, RenderKind& kind) const {
    if (!hasContent()) return false;
    bounds = this->bounds();
    kind = this->kind();
    return true;
  }
  bool isVisible() const { return visible_; }
  // Creation order among renderers (the last sort key).
  uint64_t serial() const { return serial_; }

  void awake() override;
  void onDestroy() override;

 protected:
  // The world bounds of a local rectangle through this object's transform.
  Rect transformRect(Rect local) const;
  // What it draws or where may have changed: the render list refreshes its record in the next
  // render phase. The fields above call it (the list hears of moves from the world); a kind
  // whose content can change without it (a text, a mesh, particles) answers false to
  // tellsChanges() and is refreshed in every render phase instead.
  void changed() {
    if (drawable_ && !pending_) noteChanged();
  }
  virtual bool tellsChanges() const { return false; }

 private:
  friend class RenderList;
  template <class T>
  friend class RendererField;
  void activeAndEnabledChanged(bool live) override;
  void noteChanged();
  // The world bounds of `boundsLocal_` through the transform's kept world values, kept in
  // `boundsWorld_`: a move that kept the rotation and scale moves the corners' spread along.
  const Rect& placeBounds(const Transform& kept) const;
  // Where the render list holds it besides its creation-order list: nowhere, in the draw list,
  // or among the live ones with nothing to draw.
  enum class Place : uint8_t { None, Drawn, Idle };
  // What the render phase reads and writes for an object that moved comes first and together:
  // the renderers are scattered over the heap, and each line of memory is a wait.
  Renderer* nextOnObject_ = nullptr;  // the next renderer of the same object
  int32_t slot_ = -1;  // place in the list's renderers
  Place place_ = Place::None;
  bool drawable_ = false;  // enabled on an active object (as the list was last told)
  bool pending_ = false;   // waiting for the next render phase to refresh its record
  bool polled_ = false;    // refreshed in every render phase (see tellsChanges)
  bool visible_ = false;
  // The last rectangle through the transform (`boundsLocal_`), for those world values, and the
  // spread of its corners about the object's place for that world rotation and scale (the
  // transform's stamp of them).
  mutable uint32_t boundsStamp_ = 0;
  mutable uint32_t boundsLinear_ = 0;
  mutable Rect boundsWorld_;
  mutable Vec2 spreadLo_, spreadHi_;
  mutable Rect boundsLocal_;
  RenderList* list_ = nullptr;
  uint64_t serial_ = 0;
  int32_t pendingSlot_ = -1;  // place in the list's renderers to refresh, while `pending_`
  // The sorting layer's position as last looked up, for that name (its stamp) and that list of
  // layers.
  int layerIndex_ = 0;
  uint32_t layersVersion_ = 0;
  uint32_t layerStamp_ = 0;
};

template <class T>
template <class U>
  requires std::is_assignable_v<T&, U&&>
RendererField<T>& RendererField<T>::operator=(U&& v) {
  if (!(value_ == v)) {
    value_ = std::forward<U>(v);
    owner_->changed();
  }
  return *this;
}

// Read and written as the value it holds.
template <class T>
struct FieldTraits<RendererField<T>> {
  static constexpr const char* name() { return FieldTraits<T>::name(); }
  static std::string read(RendererField<T>& v, const Json& j, RefResolver* r) {
    T t = v.get();
    std::string e = FieldTraits<T>::read(t, j, r);
    if (e.empty()) v = std::move(t);
    return e;
  }
  static Json write(const RendererField<T>& v, RefResolver* r) {
    return FieldTraits<T>::write(v.get(), r);
  }
};

}  // namespace plat
