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

#include "platform/core/Math.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/TrackedName.hpp"

namespace plat {

class RenderList;

enum class RenderKind : uint8_t { Sprite, Mesh, Text, Particles };

class Renderer : public Component {
  PLAT_COMPONENT(Renderer)
 public:
  Renderer() = default;
  Renderer(const Renderer& o)
      : Component(o), sortingLayerName(o.sortingLayerName), sortingOrder(o.sortingOrder) {}
  ~Renderer() override;

  TrackedName sortingLayerName{"Default"};
  int sortingOrder = 0;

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

 private:
  friend class RenderList;
  void activeAndEnabledChanged(bool live) override;
  static Rect worldRect(const Transform& t, Rect local);
  // Where the render list holds it besides its creation-order list: nowhere, among the ones that
  // joined since the last render phase, in the draw list, or among the live ones with nothing
  // to draw.
  enum class Place : uint8_t { None, Joining, Drawn, Idle };
  RenderList* list_ = nullptr;
  uint64_t serial_ = 0;
  int32_t slot_ = -1;  // place in the list's renderers
  Place place_ = Place::None;
  bool drawable_ = false;  // enabled on an active object (as the list was last told)
  bool visible_ = false;
  // The sorting layer's position as last looked up, for that name (its stamp) and that list of
  // layers.
  int layerIndex_ = 0;
  uint32_t layersVersion_ = 0;
  uint32_t layerStamp_ = 0;
  // The last rectangle through the transform, for that rectangle and those world values.
  mutable uint32_t boundsStamp_ = 0;
  mutable Rect boundsLocal_;
  mutable Rect boundsWorld_;
};

}  // namespace plat
