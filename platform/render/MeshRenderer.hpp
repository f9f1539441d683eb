#pragma once
// Draws a mesh with a material at its object. An object with a TextMesh draws its text through
// its MeshRenderer (which is where callers set the text's sorting order).
#include <memory>

#include "platform/render/Material.hpp"
#include "platform/render/Mesh.hpp"
#include "platform/render/Renderer.hpp"

namespace plat {

class TextMesh;

class MeshRenderer : public Renderer {
  PLAT_COMPONENT(MeshRenderer)
 public:
  MeshRenderer() = default;
  MeshRenderer(const MeshRenderer& o) : Renderer(o), mesh(o.mesh), material(o.material) {}

  // Shared with copies made by instantiate; give a copy its own to change it alone.
  std::shared_ptr<Mesh> mesh;
  std::shared_ptr<Material> material;

  static void describe(Describe<MeshRenderer>& d);

  // The text drawn through this renderer, if its object has a TextMesh.
  TextMesh* text() const;

  void awake() override;
  Rect bounds() const override;
  RenderKind kind() const override;
  bool hasContent() const override;

 private:
  friend class TextMesh;
  Ref<TextMesh> text_;
  bool autoAdded_ = false;  // added by a TextMesh that found no renderer
};

}  // namespace plat
