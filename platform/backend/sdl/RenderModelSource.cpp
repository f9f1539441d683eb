/*
 * Walks the cameras and, for each, the sorted render items, turning what the camera can see into
 * sprite, mesh, text and particle commands in screen pixels. Positions go through the object's
 * transform and then the camera, so the commands carry no world coordinates. Textures are
 * converted once into images with the top row first and kept in a cache shared by all cameras and
 * frames. The commands point into that cache, so a draw list must be used up before the next
 * collect(), which may drop or rewrite entries.
 */
#include "platform/backend/sdl/RenderModelSource.hpp"

#include <cmath>
#include <cstring>

#include "platform/render/Camera.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/render/ParticleSystem.hpp"
#include "platform/render/ArtMap.hpp"
#include "platform/render/RenderList.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/render/TextMesh.hpp"
#include "platform/render/Texture.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/World.hpp"

namespace plat::sdl {

namespace {

bool overlaps(const Rect& a, const Rect& b) {
  // Rectangles that merely touch count as overlapping, so an item of zero width or height inside
  // the view is kept.
  return a.x <= b.x + b.w && b.x <= a.x + a.w && a.y <= b.y + b.h && b.y <= a.y + a.h;
}

}  // namespace

const PixelImage* RenderModelSource::imageOf(const std::shared_ptr<Texture>& tex, int tiles) {
  if (!tex) return nullptr;
  tiles = std::max(1, tiles);
  // The tile count is part of the key, because one texture may be wanted both single and doubled
  // in a frame.
  Entry& e = images_[{tex.get(), tiles}];
  // The key is a raw address, which a new texture may reuse after the old one is freed; comparing
  // the weak pointer catches that, and the version catches changed pixels. A new entry has an
  // empty weak pointer and so is always filled.
  if (e.tex.lock() != tex || e.version != tex->version()) {
    e.tex = tex;
    e.version = tex->version();
    int w = tex->width(), h = tex->height();
    e.image.width = w * tiles;
    e.image.height = h * tiles;
    e.image.rgba.resize(size_t(e.image.width) * size_t(e.image.height) * 4);
    const auto& px = tex->pixels();
    for (int ty = 0; ty < tiles; ++ty)
      for (int tx = 0; tx < tiles; ++tx)
        for (int y = 0; y < h; ++y)  // row 0 of the texture is its bottom row
          std::memcpy(
              &e.image
                   .rgba[(size_t(ty * h + h - 1 - y) * size_t(e.image.width) + size_t(tx * w)) * 4],
              &px[size_t(y) * size_t(w)], size_t(w) * 4);
    // The buffer is reused in place, so a fresh version is what marks the pixels as changed.
    e.image.version = newPixelVersion();
  }
  return &e.image;
}

namespace {
// A repeating texture whose coordinates leave 0..1 (a scrolled material): the coordinates move
// by whole turns towards 0..1, and when they still span more than one turn the texture is drawn
// from two-by-two copies of itself. Returns how many copies a side needs (1 or 2; 0: more
// than the copies cover, drawn clamped).
int wrapUvs(std::vector<Vec2>& uvs) {
  if (uvs.empty()) return 1;
  Vec2 lo = uvs[0], hi = uvs[0];
  for (const Vec2& uv : uvs) {
    lo = {std::min(lo.x, uv.x), std::min(lo.y, uv.y)};
    hi = {std::max(hi.x, uv.x), std::max(hi.y, uv.y)};
  }
  // Coordinates from 3.25 to 4.25 shift by 3 to 0.25..1.25; that spans more than one turn, so they
  // are halved to 0.125..0.625 over the doubled image.
  Vec2 shift{std::floor(lo.x), std::floor(lo.y)};
  float spanX = hi.x - shift.x, spanY = hi.y - shift.y;
  // The small tolerance keeps rounding errors from counting as another turn. On this return the
  // coordinates are left as they were.
  if (spanX > 2.0001f || spanY > 2.0001f) return 0;
  int tiles = spanX > 1.0001f || spanY > 1.0001f ? 2 : 1;
  for (Vec2& uv : uvs) uv = (uv - shift) / float(tiles);
  return tiles;
}
}  // namespace

void RenderModelSource::collect(World& world, DrawList& out) {
  // Entries of destroyed textures go first, and with them the images that an earlier draw list may
  // still point to.
  std::erase_if(images_, [](const auto& kv) { return kv.second.tex.expired(); });
  RenderList* list = world.findService<RenderList>();
  if (!list) return;
  Vec2 screen = Camera::screenSize();
  const ArtMap* artMap = ArtLibrary::get().active();
  bool first = true;
  for (Camera* cam : list->cameras()) {
    Rect pr = cam->pixelRect();
    out.cmds.push_back(ClipCmd{pr});
    if (cam->clearBackground) {
      // A first camera that fills the screen can set the list's background colour; a later or
      // smaller one must paint a rectangle, or it would wipe what lies outside its viewport or was
      // drawn before it.
      if (first && pr.x <= 0 && pr.y <= 0 && pr.w >= screen.x && pr.h >= screen.y) {
        out.background = cam->backgroundColor;
      } else {
        ImageCmd bg;
        bg.rect = pr;
        bg.color = cam->backgroundColor;
        out.cmds.push_back(bg);
      }
    }
    first = false;
    // Pixels per world unit: a viewport 720 high with an orthographic size of 5 shows 10 units, so
    // 72. The lower bound prevents a division by zero.
    float ppu = pr.h / std::max(1e-4f, 2 * cam->orthographicSize);
    Rect view = cam->viewRect();
    auto toScreen = [cam](Vec3 w) {
      Vec3 s = cam->worldToScreenPoint(w);
      return Vec2{s.x, s.y};
    };
    for (const RenderItem& item : list->items()) {
      Renderer* r = item.renderer;
      if (!r) continue;
      const GameObject& obj = r->gameObject();
      // Masking the layer to 0..31 keeps the shift within the width of the mask.
      if (!(cam->cullingMask & (1u << (unsigned(obj.layer) & 31u)))) continue;
      if (!overlaps(item.bounds, view)) continue;
      const Transform& tr = obj.transform();
      // The record's kind tells the class (see RenderKind).
      if (item.kind == RenderKind::Sprite) {
        const auto* sr = static_cast<const SpriteRenderer*>(r);
        const Sprite* sprite = sr->sprite().get();
        if (!sprite) continue;
        Rect lr = sprite->localRect();
        // Counter-clockwise from the lower left. The order stays fixed under flips, so swapped
        // positions mirror the picture.
        Vec2 local[4] = {
            {lr.x, lr.y}, {lr.x + lr.w, lr.y}, {lr.x + lr.w, lr.y + lr.h}, {lr.x, lr.y + lr.h}};
        SpriteCmd c;
        c.sprite = sprite->name;
        c.color = sr->color;
        if (artMap) artPoseFor(*artMap, obj, c.sprite, c.color, c.pose, out);
        c.useCorners = true;
        for (int i = 0; i < 4; ++i) {
          // Flips mirror the image about the pivot (the object's position).
          Vec2 p{sr->flipX ? -local[i].x : local[i].x, sr->flipY ? -local[i].y : local[i].y};
          // The flip was made in local space, so it follows the object's own axes even when the
          // object is rotated.
          c.corners[i] = toScreen(tr.transformPoint(Vec3(p)));
        }
        if (sprite->shape == SpriteShape::Texture && sprite->texture) {
          c.image = imageOf(sprite->texture);
          float tw = float(sprite->texture->width()), th = float(sprite->texture->height());
          // The sprite's rectangle as fractions of the texture: 32 pixels from x 64 in a texture
          // 128 wide give 0.5 and 0.25.
          c.uv = {sprite->textureRect.x / tw, sprite->textureRect.y / th,
                  sprite->textureRect.w / tw, sprite->textureRect.h / th};
        }
        out.cmds.push_back(std::move(c));
      } else if (item.kind == RenderKind::Mesh) {
        const auto* mr = static_cast<const MeshRenderer*>(r);
        if (!mr->mesh) continue;
        const Mesh& mesh = *mr->mesh;
        MeshCmd c;
        c.positions.reserve(mesh.vertices().size());
        for (const Vec3& v : mesh.vertices()) c.positions.push_back(toScreen(tr.transformPoint(v)));
        c.uvs = mesh.uv();
        if (mr->material) {
          // This changes the command's copy, not the mesh. It must come before wrapUvs(), since
          // the material's offset is what can push coordinates out of 0..1.
          for (Vec2& uv : c.uvs) uv = mr->material->apply(uv);
          c.color = mr->material->color;
          const auto& tex = mr->material->mainTexture;
          int tiles = tex && tex->wrapMode == WrapMode::Repeat ? wrapUvs(c.uvs) : 1;
          // A result of 0 from wrapUvs() still needs one copy of the image, hence the lower bound.
          c.texture = imageOf(tex, std::max(1, tiles));
        }
        c.colors = mesh.colors();
        c.indices.assign(mesh.triangles().begin(), mesh.triangles().end());
        out.cmds.push_back(std::move(c));
      } else if (item.kind == RenderKind::Text) {
        const TextMesh* tm = static_cast<const MeshRenderer*>(r)->text();
        if (!tm) continue;
        TextCmd c;
        for (const TextRun& run : tm->runs()) c.runs.push_back({run.text, run.color});
        Vec2 at = toScreen(tr.position());
        // A box without size: the text is placed by its anchor around this point alone.
        c.rect = {at.x, at.y, 0, 0};
        c.align = TextAlign(int(tm->anchor));
        c.lineColumn = int(tm->alignment);
        // A mirrored object has a negative scale; the font size needs its magnitude.
        c.fontSize = tm->lineHeight() * std::fabs(tr.lossyScale().y) * ppu * kTextMeshFontPerLine;
        c.rotation = tr.eulerAngles().z;
        out.cmds.push_back(std::move(c));
      } else if (item.kind == RenderKind::Particles) {
        const auto* ps = static_cast<const ParticleSystem*>(r);
        ParticlesCmd c;
        c.sprite = ps->sprite;
        c.particles.reserve(ps->particles().size());
        for (const Particle& p : ps->particles()) {
          const Vec3 at = ps->worldPosition(p);
          ParticleQuad q{toScreen(at), p.size * ppu, 0, 0, p.color};
          if (ps->stretch) {
            // Along the motion as the screen shows it (the view may flip or scale an axis).
            const Vec3 step = ps->simulationSpace == SimulationSpace::World
                                  ? p.velocity
                                  : ps->transform().transformDirection(p.velocity);
            // A step of one unit along the motion is projected and compared with the centre, so
            // only its direction matters here; the speed enters through the length below.
            const Vec2 d = toScreen(at + step.normalized()) - q.center;
            q.rotation = std::atan2(d.y, d.x) * kRad2Deg;
            // Size 0.2 with lengthScale 2, speed 5 with velocityScale 0.1 and 72 pixels a unit
            // give (0.4 + 0.5) * 72 = 64.8 pixels.
            q.length = (p.size * ps->lengthScale + step.length() * ps->velocityScale) * ppu;
          }
          c.particles.push_back(q);
        }
        out.cmds.push_back(std::move(c));
      }
    }
  }
  // Ends with a default clip, so the last camera's viewport does not stay in force for commands
  // added later.
  out.cmds.push_back(ClipCmd{});
}

}  // namespace plat::sdl
