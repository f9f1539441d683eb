/*
 * Places spell copies or pooled objects at random spots around the aimer and starts them. Fires
 * and thunder share chain(), which lays all its copies in one call; ice fields are borrowed in a
 * plain loop. The storm and the ice rain are routines that lay one object per period and count
 * down a number owned by the caller. Both look up the template and the aimer again after each
 * wait, since either may have gone in the meantime.
 */
#include "heroes/spells/SpellCasts.hpp"

#include <algorithm>
#include <string>

#include "combat/pool/ObjectPool.hpp"
#include "heroes/SkillBarView.hpp"
#include "heroes/spells/FireMagic.hpp"
#include "heroes/spells/SpellKit.hpp"
#include "heroes/spells/ThunderMagic.hpp"
#include "heroes/spells/ThunderStorm.hpp"
#include "heroes/spells/iceGroundMagic.hpp"
#include "platform/context/Context.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Random.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/scene/World.hpp"
#include "platform/tween/Tween.hpp"

namespace SpellCasts {

namespace {

constexpr float kRightmost = 3;       // further fires and bolts stay left of this x
constexpr float kStormPeriod = 0.3f;  // between two storm bolts
constexpr float kStormBoltLife = 1;
constexpr float kRainPeriod = 0.1f;  // between two icebergs
constexpr float kIcebergLife = 1;
constexpr float kIcebergFall = 0.3f;
constexpr plat::Vec3 kIcebergDrop{-2, -3, 0};

plat::Random& rnd() { return plat::random(); }

// The template by name, or null after one warning naming the cast that needed it.
plat::GameObject* templateFor(const char* name, const char* cast) {
  plat::GameObject* t = plat::find(name);
  if (!t) plat::log::warn(std::string(cast) + ": there is no scene object " + name + "; nothing cast.");
  return t;
}

bool haveAimer(const plat::GameObject* aimer, const char* cast) {
  if (!aimer) plat::log::warn(std::string(cast) + ": the skill bar has no aimer; nothing cast.");
  return aimer != nullptr;
}

plat::GameObject& copyAt(const plat::GameObject& from, plat::Vec3 at) {
  // The rotation is reset after copying, so a turned template or predecessor doesn't pass its
  // angle on.
  plat::GameObject& c = plat::world().instantiate(from, at);
  c.transform().setEulerAngles({0, 0, 0});
  return c;
}

// A spot for a further fire or bolt: x first, then y.
plat::Vec3 scatter(const plat::GameObject& aimer) {
  // With the aimer at x 2.5 a draw of 0.8 gives 3.3, which is cut to 3; from x 4 upwards the
  // result is 3 for every draw. The height ignores the aimer. Separate statements keep the order
  // of the two draws fixed.
  const float x = std::min(aimer.transform().position().x + rnd().range(-1, 1), kRightmost);
  const float y = rnd().range(-2, -1);
  return {x, y, 0};
}

// Reads the height at the time of the call, so the spell must already be in place.
void drawByHeight(plat::GameObject& spell) {
  if (auto* r = spell.getComponent<plat::SpriteRenderer>())
    r->sortingOrder = SpellKit::heightOrder(spell.transform().position().y);
}

// max(n, 1) copies chained from `first`, each placed, drawn by height and started by `play`.
template <class Play>
void chain(plat::GameObject& tmpl, plat::Vec3 first, const plat::GameObject& aimer, int32_t n,
           Play play) {
  // Each further copy is taken from a spell that has already been played, so it starts with
  // whatever state that left behind. For n = 3 the template is copied once and the chain grows
  // twice; the last pass makes no copy, which would otherwise stay unplayed. An n of 0 or less
  // still gives one spell.
  plat::GameObject* spell = &copyAt(tmpl, first);
  for (int32_t i = 0, count = std::max(n, 1); i < count; ++i) {
    drawByHeight(*spell);
    play(*spell);
    if (i + 1 < count) spell = &copyAt(*spell, scatter(aimer));
  }
}

}  // namespace

void fires(plat::GameObject* aimer, int32_t n, int32_t playArg) {
  plat::GameObject* tmpl = templateFor("magic_fire1", "createFire");
  // The template is tested first, so when both are missing only its warning appears.
  if (!tmpl || !haveAimer(aimer, "createFire")) return;
  chain(*tmpl, aimer->transform().position(), *aimer, n, [playArg](plat::GameObject& f) {
    if (auto* m = f.getComponent<FireMagic>()) m->play(playArg);
  });
}

void thunders(plat::GameObject* aimer, int32_t n) {
  plat::GameObject* tmpl = templateFor("magic_thunder", "createThunder");
  if (!tmpl || !haveAimer(aimer, "createThunder")) return;
  const plat::Vec3 a = aimer->transform().position();
  // An aimer at y 2 puts the first bolt at -1, while one at -3 leaves it at -3.
  chain(*tmpl, {a.x, std::min(a.y, -1.0f), 0}, *aimer, n, [](plat::GameObject& b) {
    if (auto* m = b.getComponent<ThunderMagic>()) m->play();
  });
}

void iceFields(plat::GameObject* aimer, int32_t n) {
  constexpr const char* kItem = "iceGroundMagic";
  // Unlike fires and thunder, a count of zero or less lays nothing.
  if (n <= 0 || !haveAimer(aimer, "createiceGroundMagic")) return;
  for (int32_t i = 0; i < n; ++i) {
    plat::GameObject* field = Tamsel::ObjectPool::ObjectPool::Borrow(kItem);
    // Ends the whole cast; fields already laid stay.
    if (!field) return;  // the pool has said so once
    const plat::Vec3 a = aimer->transform().position();
    const float x = a.x + rnd().range(-2, 2);
    const float y = a.y + rnd().range(-1, 1);
    field->transform().setPosition({x, y, 0});
    // Switched on only after it is placed, so code that runs on enabling sees the final position.
    field->setActive(true);
    if (auto* r = field->getComponent<plat::SpriteRenderer>()) r->setEnabled(true);
    if (auto* ice = field->getComponent<iceGroundMagic>()) {
      ice->iceGroundMagicShow(30, 3);
      ice->iceGroundMagicPushOpjectPool(kItem);
    }
  }
}

plat::Routine storm(plat::Ref<plat::GameObject> aimer, int32_t* left) {
  while (*left > 0) {
    // The wait comes before the bolt, so a count of 3 gives bolts at about 0.3, 0.6 and 0.9 s
    // after the start.
    co_await plat::waitSeconds(kStormPeriod);
    plat::GameObject* tmpl = templateFor("magic_storm", "createStorm");
    plat::GameObject* a = aimer.get();
    // Stopping here leaves the remaining count in *left.
    if (!tmpl || !haveAimer(a, "createStorm")) co_return;
    const float x = a->transform().position().x + rnd().range(-2, 2);
    const float y = rnd().range(-3, -1);
    plat::GameObject& bolt = copyAt(*tmpl, {x, y, 0});
    if (auto* s = bolt.getComponent<ThunderStorm>()) s->play();
    plat::destroy(bolt, kStormBoltLife);
    // Counted down only once the bolt is laid, so *left holds the bolts still due.
    --*left;
  }
}

plat::Routine iceRain(SkillBarView* bar, int32_t* left) {
  while (*left > 0) {
    co_await plat::waitSeconds(kRainPeriod);
    plat::GameObject* tmpl = templateFor("iceburg_ori", "createIceRain");
    // The bar is asked for its aimer on each pass, so a replaced aimer is followed, whereas
    // storm() keeps the one it was given.
    plat::GameObject* a = bar->aimObject();
    if (!tmpl || !haveAimer(a, "createIceRain")) co_return;
    const float x = a->transform().position().x + rnd().range(-2, 2);
    const float y = rnd().range(0, 2);
    plat::GameObject& berg = copyAt(*tmpl, {x, y, 0});
    berg.transform().setLocalEulerAngles({0, 0, -45});
    // The life of 1 s outlasts the fall of 0.3 s, so the iceberg is normally still there when it
    // lands.
    plat::destroy(berg, kIcebergLife);
    // An iceberg that starts at (4, 1) lands at (2, -2).
    const plat::Vec3 landing = berg.transform().position() + kIcebergDrop;
    // The callback runs after this pass has ended, so it holds references instead of raw pointers:
    // without the bar the landing is skipped, and a vanished iceberg is passed on as null.
    plat::tween::move(berg.transform(), landing, kIcebergFall)
        .onComplete([bar = plat::Ref<SkillBarView>(bar), berg = plat::Ref<plat::GameObject>(&berg),
                     landing] {
          if (SkillBarView* b = bar.get()) b->iceOnGround(berg.get(), landing);
        });
    --*left;
  }
}

}  // namespace SpellCasts
