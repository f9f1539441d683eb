/*
 * Builds the developer window anew each frame from the live world, preferences and services.
 * `draw` smooths the frame time, offers the time controls, then walks the scene's roots through
 * the recursive `drawObject`. Each tree node that opens is closed with `treePop` after its
 * contents, and closed nodes are skipped. The controls write directly into the world's time and
 * the local services, so an edit takes effect without a separate apply step.
 */
#include "platform/backend/sdl/DevOverlay.hpp"

#include <cstdio>
#include <string>

#include "platform/context/Context.hpp"
#include "platform/gui/Gui.hpp"
#include "platform/prefs/Prefs.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/World.hpp"
#include "platform/services/GameServices.hpp"

namespace plat::sdl {

namespace {

// Writes references as scene paths.
class PathWriter : public RefResolver {
 public:
  GameObject* resolvePath(std::string_view, std::string& err) override {
    // Field writers need a resolver only to turn references into text here, so looking a path up
    // is refused.
    err = "read-only";
    return nullptr;
  }
};

// Ids come from the handle, not the name, so objects with equal names keep separate nodes: index
// 12, generation 3 of kind "o" gives "o12:3".
std::string handleId(const char* kind, Handle h) {
  return std::string(kind) + std::to_string(h.index) + ":" + std::to_string(h.gen);
}

}  // namespace

void DevOverlay::drawObject(const GameObject& obj) {
  std::string text = obj.name();
  if (obj.tag() != "Untagged") text += "  [" + obj.tag() + "]";
  if (!obj.activeSelf())
    text += "  (off)";
  else if (!obj.activeInHierarchy())
    text += "  (off above)";
  // A closed node returns before its components and children are visited, and owes no `treePop`.
  if (!gui::treeNode(handleId("o", obj.handle()), text)) return;
  PathWriter paths;
  for (const Component* c : obj.components()) {
    if (!c) continue;
    const TypeInfo& t = c->type();
    std::string ctext = t.name + (c->enabled() ? "" : "  (disabled)");
    if (gui::treeNode(handleId("c", c->handle()), ctext)) {
      if (t.fields.empty()) gui::label("(no described fields)");
      for (const FieldInfo& f : t.fields)
        if (f.write) gui::label(f.name + " = " + f.write(f, *c, &paths).dump());
      gui::treePop();
    }
  }
  // Drawn before the pop, so children nest inside this object's node.
  for (const Transform* ch : obj.transform().children()) drawObject(ch->gameObject());
  gui::treePop();
}

void DevOverlay::draw(Context& ctx, float frameSeconds) {
  if (!visible) return;
  // The first frame is taken as it is; later ones count for a tenth. From 16 ms, a 26 ms frame
  // moves the figure to 14.4 + 2.6 = 17 ms.
  smoothed_ = smoothed_ <= 0 ? frameSeconds : smoothed_ * 0.9f + frameSeconds * 0.1f;
  World& world = ctx.world();
  Time& time = world.time();
  if (gui::begin("Developer (F1)", &visible)) {
    char line[160];
    std::snprintf(line, sizeof line, "frame %.2f ms (%.0f fps)   frame %llu   game time %.2f s",
                  double(smoothed_ * 1000), smoothed_ > 0 ? 1.0 / double(smoothed_) : 0.0,
                  (unsigned long long)time.frameCount, time.time);
    gui::label(line);
    gui::slider("time scale", time.timeScale, 0, 4);
    if (gui::button("pause")) time.timeScale = 0;
    if (gui::button("normal speed")) time.timeScale = 1;

    auto roots = world.roots();
    if (gui::treeNode("scene", "Scene (" + std::to_string(world.objectCount()) + " objects)")) {
      for (const GameObject* r : roots)
        if (r) drawObject(*r);
      gui::treePop();
    }

    if (gui::treeNode("prefs", "Preferences")) {
      auto entries = ctx.prefs().entries();
      if (entries.empty()) gui::label("(empty)");
      for (const auto& [k, v] : entries) gui::label(k + " = " + v);
      gui::treePop();
    }

    if (gui::treeNode("services", "Game services and ads")) {
      // Only the local service has outcomes to script, so another implementation gets just a
      // label.
      if (auto* gs = dynamic_cast<LocalGameServices*>(&ctx.gameServices())) {
        gui::label(std::string("signed in: ") + (gs->isAuthenticated() ? "yes" : "no"));
        gui::checkbox("sign-in and reports succeed", gs->defaultOutcome);
        gui::label("scripted sign-ins queued: " + std::to_string(gs->signInOutcomes.size()) +
                   ", reports queued: " + std::to_string(gs->reportOutcomes.size()));
        gui::sliderInt("answer after frames", gs->framesLater, 0, 120);
      } else {
        gui::label("game services: not the local service");
      }
      if (auto* ads = dynamic_cast<LocalAds*>(&ctx.ads())) {
        // The combo edits an int, so the enum is copied out and back; the names listed must stay
        // in the order of AdResult's values.
        int result = int(ads->defaultOutcome);
        if (gui::combo("ad result", result, {"finished", "skipped", "failed"}))
          ads->defaultOutcome = AdResult(result);
        gui::checkbox("ad ready", ads->ready);
        gui::label("ads shown: " + std::to_string(ads->shown.size()) +
                   ", scripted results queued: " + std::to_string(ads->outcomes.size()));
      } else {
        gui::label("ads: not the local service");
      }
      gui::treePop();
    }
  }
  // Called even when `begin` answered false, to keep the two paired; the early return above comes
  // before `begin`.
  gui::end();
}

}  // namespace plat::sdl
