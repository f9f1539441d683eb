#include "battle/decor/ScaleParticles.hpp"

#include "platform/render/ParticleSystem.hpp"
#include "platform/scene/GameObject.hpp"

void ScaleParticles::describe(plat::Describe<ScaleParticles>& d) {
  d.method("UpdateScale", &ScaleParticles::UpdateScale);
}

namespace {
// Depth first, each object's own systems before its children's; a child switched off is left
// out with everything under it.
void collect(const plat::GameObject& o, std::vector<plat::ParticleSystem*>& out) {
  for (plat::ParticleSystem* ps : o.getComponents<plat::ParticleSystem>()) out.push_back(ps);
  for (plat::Transform* child : o.transform().children())
    if (child->gameObject().activeSelf()) collect(child->gameObject(), out);
}
}  // namespace

std::vector<plat::ParticleSystem*> ScaleParticles::systems() const {
  std::vector<plat::ParticleSystem*> out;
  collect(gameObject(), out);
  return out;
}

void ScaleParticles::awake() {
  initialSizes.clear();
  // Every system here is its own renderer, so each has the streak scales as well.
  for (plat::ParticleSystem* ps : systems()) {
    initialSizes.push_back(ps->startSize);
    initialSizes.push_back(ps->lengthScale);
    initialSizes.push_back(ps->velocityScale);
  }
  UpdateScale();
}

void ScaleParticles::UpdateScale() {
  const float L = transform().localScale().length();
  size_t i = 0;
  for (plat::ParticleSystem* ps : systems()) {
    // A system that appeared since waking has no recording: it keeps its own values.
    if (i + 3 > initialSizes.size()) break;
    ps->startSize = initialSizes[i++] * L;
    ps->lengthScale = initialSizes[i++] * L;
    ps->velocityScale = initialSizes[i++] * L;
  }
}
