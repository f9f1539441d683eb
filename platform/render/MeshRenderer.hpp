#pragma once
// Draws a mesh with a material at its object. An object with a TextMesh draws its text through
// its MeshRenderer (which is where callers set the text's sorting order).
//
// Scene files can give it a textured rectangle: `quad` (its size in world units, around the
// object), `pixels` (the texture's rows, top row first, one character per texel: '0'-'9' and
// 'a'-'z' pick a `palette` colour, any other character is clear), `tiling` (texture repeats
// across the quad) and `tint`. The texture repeats, so scrolling the material's offset makes it
// flow. It is made when the renderer wakes, unless code set a mesh or material before.
#include <memory>
#include <string>
#include <vector>

#include "platform/render/Material.hpp"
#include "platform/render/Mesh.hpp"
#include "platform/render/Renderer.hpp"

namespace plat {

class TextMesh;

class MeshRenderer : public Renderer {
  PLAT_COMPONENT(MeshRenderer)
 public:
  MeshRenderer() = default;
  MeshRenderer(const MeshRenderer& o)
      : Renderer(o),
        mesh(o.mesh),
        material(o.material),
        quad(o.quad),
        pixels(o.pixels),
        palette(o.palette),
        tiling(o.tiling),
        tint(o.tint) {}

  // Shared with copies made by instantiate; give a copy its own to change it alone.
  std::shared_ptr<Mesh> mesh;
  std::shared_ptr<Material> material;

  // The textured rectangle of scene files (see above).
  Vec2 quad;
  std::vector<std::string> pixels;
  std::vector<Color> palette;
  Vec2 tiling{1, 1};
  Color tint;

  static void describe(Describe<MeshRenderer>& d);

  // The text drawn through this renderer, if its object has a TextMesh.
  TextMesh* text() const;

  void awake() override;
  Rect bounds() const override;
  RenderKind kind() const override;
  bool hasContent() const override;
  bool drawInfo(Rect& bounds, RenderKind& kind) const override;

 private:
  friend class TextMesh;
  void buildQuad();
  Ref<TextMesh> text_;
  bool autoAdded_ = false;  // added by a TextMesh that found no renderer
};

}  // namespace plat
