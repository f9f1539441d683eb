#include "platform/render/MeshRenderer.hpp"

#include <algorithm>

#include "platform/render/TextMesh.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/World.hpp"

namespace plat {

void MeshRenderer::describe(Describe<MeshRenderer>& d) {
  d.base<Renderer>()
      .field("quad", &MeshRenderer::quad)
      .field("pixels", &MeshRenderer::pixels)
      .field("palette", &MeshRenderer::palette)
      .field("tiling", &MeshRenderer::tiling)
      .field("tint", &MeshRenderer::tint);
}

namespace {
// The palette index of a texel character, or -1 for a clear texel.
int paletteIndex(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'z') return 10 + (c - 'a');
  return -1;
}
}  // namespace

void MeshRenderer::buildQuad() {
  if (!mesh && quad.x > 0 && quad.y > 0) {
    mesh = Mesh::quad(quad, gameObject().name());
    mesh->setUv({{0, 0}, {tiling.x, 0}, {0, tiling.y}, {tiling.x, tiling.y}});
  }
  if (material || pixels.empty()) return;
  int w = 0;
  for (const std::string& row : pixels) w = std::max(w, int(row.size()));
  const int h = int(pixels.size());
  auto tex = Texture::create(w, h, gameObject().name());
  tex->wrapMode = WrapMode::Repeat;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < int(pixels[size_t(y)].size()); ++x) {
      const int i = paletteIndex(pixels[size_t(y)][size_t(x)]);
      // Row 0 of a texture is its bottom; the file lists the top row first.
      if (i >= 0 && i < int(palette.size())) tex->setPixel(x, h - 1 - y, palette[size_t(i)]);
    }
  material = Material::create(tex, gameObject().name());
  material->color = tint;
}

void MeshRenderer::awake() {
  Renderer::awake();
  buildQuad();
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

// The three questions at once, with one look for the text.
bool MeshRenderer::drawInfo(Rect& bounds, RenderKind& kind) const {
  if (TextMesh* t = text()) {
    if (t->text.empty()) return false;
    bounds = transformRect(t->localBounds());
    kind = RenderKind::Text;
    return true;
  }
  if (!mesh || mesh->triangles().empty()) return false;
  bounds = transformRect(mesh->bounds());
  kind = RenderKind::Mesh;
  return true;
}

bool MeshRenderer::hasContent() const {
  if (TextMesh* t = text()) return !t->text.empty();
  return mesh && !mesh->triangles().empty();
}

}  // namespace plat
