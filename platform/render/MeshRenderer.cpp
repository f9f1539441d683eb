#include "platform/render/MeshRenderer.hpp"

#include "platform/render/TextMesh.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/World.hpp"

namespace plat {

void MeshRenderer::describe(Describe<MeshRenderer>& d) { d.base<Renderer>(); }

void MeshRenderer::awake() {
  Renderer::awake();
  // A scene file may list the text before its renderer: this one replaces the one the text
  // added for itself.
  auto* t = gameObject().getComponent<TextMesh>();
  if (!t) return;
  for (MeshRenderer* other : gameObject().getComponents<MeshRenderer>())
    if (other != this && other->autoAdded_) {
      other->text_.reset();
      other->autoAdded_ = false;
      other->setEnabled(false);
      world().destroy(*other);
    }
  if (!text_) text_ = Ref<TextMesh>(*t);
}

TextMesh* MeshRenderer::text() const { return text_.get(); }

Rect MeshRenderer::bounds() const {
  if (TextMesh* t = text()) return transformRect(t->localBounds());
  if (mesh) return transformRect(mesh->bounds());
  Vec3 p = transform().position();
  return {p.x, p.y, 0, 0};
}

RenderKind MeshRenderer::kind() const { return text() ? RenderKind::Text : RenderKind::Mesh; }

bool MeshRenderer::hasContent() const {
  if (TextMesh* t = text()) return !t->text.empty();
  return mesh && !mesh->triangles().empty();
}

}  // namespace plat
