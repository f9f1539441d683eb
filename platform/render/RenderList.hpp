#pragma once
// The rendering model of one world (World::service<RenderList>(), made by the first renderer or
// camera): every renderer and camera, the particle simulation (animation phase, game time), and
// in the render phase the visibility pass and the sorted list of what to draw, which the
// desktop backend draws camera by camera and the headless backend keeps for tests.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/core/Math.hpp"
#include "platform/render/Renderer.hpp"

namespace plat {

class World;
class Camera;
class ParticleSystem;

struct RenderItem {
  Renderer* renderer = nullptr;
  uint64_t serial = 0;
  // The draw order packed into integers: sorting layer index and order, then the world z
  // (larger first), then the serial.
  uint64_t key = 0;
  Rect bounds;
  uint32_t depthKey = 0;
  uint32_t slot = 0;  // the renderer's place in the list's renderers
  RenderKind kind = RenderKind::Sprite;
  uint8_t layer = 0;  // the object's layer (0-31) when the record was made
  bool seen = false;  // whether a camera saw it (the renderer's isVisible())
};

class RenderList {
 public:
  explicit RenderList(World& w);
  ~RenderList();
  RenderList(const RenderList&) = delete;
  RenderList& operator=(const RenderList&) = delete;

  static RenderList& get();

  // What the last render phase collected, back to front.
  const std::vector<RenderItem>& items() const { return items_; }
  // Enabled cameras of active objects, by depth then creation (the order they draw in).
  std::vector<Camera*> cameras() const;
  // The camera tagged "MainCamera" (oldest first); without one, the first enabled camera.
  Camera* mainCamera() const;

  // The render phase by hand (the frame loop runs it): visibility, then the list.
  void build();
  // The particle step by hand (the frame loop runs it in the animation phase).
  void stepParticles(float gameDelta, float realDelta);

 private:
  friend class Renderer;
  friend class Camera;
  void add(Renderer& r);
  void remove(Renderer& r);
  void add(Camera& c);
  void remove(Camera& c);
  // Keeps track of the renderers that are enabled on active objects: only they can be drawn.
  void setLive(Renderer& r, bool live);
  // Takes a renderer into the ones the next render phase refreshes.
  void noteChanged(Renderer& r);
  // The renderer's draw record for this frame; false when it has nothing to draw.
  bool refresh(Renderer& r, RenderItem& item, uint32_t layersVersion);
  // Whether a camera's view holds these bounds of an object on that layer.
  bool seenAt(const Rect& b, unsigned layer) const;
  void setSeen(Renderer& r, bool seen);
  void callVisibilityChanges();
  // One renderer's turn in a render phase: its record is made, refreshed or dropped.
  void take(Renderer& r, uint32_t layersVersion);
  // The turns of the renderers whose transforms moved since the last render phase (those not
  // waiting in `changed_` already).
  void takeMoved(uint32_t layersVersion);
  // A drawn sprite's turn when nothing but its transform changed.
  void moveSprite(Renderer& r, const Transform& t, RenderItem& was);
  // Its record leaves its place in the draw list (the merge closes the gap).
  void leave(Renderer& r);
  // Closes the gaps and puts the records in `moved_` in their places.
  void closeGaps();

  World& world_;
  int renderSystem_ = 0, particleSystem_ = 0;
  uint64_t nextSerial_ = 1;
  std::vector<Renderer*> renderers_;  // creation order; null where removed (each knows its slot)
  size_t registered_ = 0;  // renderers in `renderers_` (the rest are freed places)
  // The draw list (`items_`) stays from one render phase to the next, in draw order. Only the
  // renderers whose transforms moved since the last phase (the world's list), those that told of
  // another change (`changed_`: set another sprite, order or layer, switched on or off; null where
  // one was removed since) and those refreshed in every phase are read again: a record whose sort
  // key stayed is refreshed where it is (`where_`), the others leave a gap and are merged back in
  // with the ones that joined. The rest of the list is not read unless the cameras' views, the
  // layers of objects or the project's sorting layers changed, and only the part from the first gap
  // or joining record on is moved.
  std::vector<Renderer*> changed_, work_;
  std::vector<Transform*> movedObjects_;  // the world's list of them, taken for a render phase
  // For each renderer's slot, the place of its record in the draw list (while it has one).
  std::vector<uint32_t> where_;
  // During a render phase: the places of the records that left them in the draw list (gaps
  // that keep their sort keys), and whether the layers of objects changed.
  std::vector<uint32_t> gaps_;
  bool relayer_ = false;
  // For the merge: where each record of `moved_` goes before the records there now, and the
  // stretches of the draw list that shift by the same number of places.
  struct Stretch {
    uint32_t begin, end;
    int32_t shift;
  };
  std::vector<uint32_t> joinAt_;
  std::vector<Stretch> stretches_;
  std::vector<ParticleSystem*> particles_;
  std::vector<Camera*> cameras_;
  std::vector<RenderItem> items_;
  std::vector<RenderItem> moved_;  // records to merge into the draw list, sorted on their own
  struct Change {
    uint64_t serial;
    Handle renderer;
    bool seen;
  };
  std::vector<Change> changes_, spareChanges_;
  struct View {
    Rect r;
    uint32_t mask;
    bool operator==(const View&) const = default;
  };
  std::vector<View> views_, lastViews_;
  uint32_t layersVersion_ = 0;    // the project's sorting layers the list was sorted by
  uint32_t objectLayers_ = 0;     // ObjectLayer::changes() when the records took their layers
  std::vector<Handle> spareComps_;
};

}  // namespace plat
