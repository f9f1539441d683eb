#include "platform/backend/sdl/SdlRenderer.hpp"

// The art set's pictures drawn: sprites and images from their atlas pages, kept to their
// shapes, sliced, tiled or covering their box, and particles.
#include <algorithm>
#include <cmath>

#include "platform/backend/sdl/DrawMath.hpp"
#include "platform/backend/sdl/InkCrop.hpp"

namespace plat::sdl {

const ArtRegion* SdlRenderer::artOf(std::string_view sprite, const FigurePose& pose,
                                    const ArtEntry** entry, bool* mirrored,
                                    const ArtShape** shape) {
  const ArtMap* map = sprite.empty() ? nullptr : ArtLibrary::get().active();
  const ArtEntry* e = map ? map->find(sprite) : nullptr;
  if (!e || e->placeholder) return nullptr;
  const std::string* file = nullptr;
  if (e->animated()) {
    if (const ArtFrame* f = map->frame(*e, pose, clock_)) file = &f->file;
  } else {
    file = &e->image;
  }
  if (!file) return nullptr;
  const std::string& side = map->sideOf(*e, pose.skin);
  const ArtRegion* r = atlas_.region(*map, *file, side, e->cutout);
  if (!r) return nullptr;
  if (entry) *entry = e;
  if (mirrored) {
    const SideColors* sc = side.empty() ? nullptr : map->side(side);
    *mirrored = sc && sc->mirror;
  }
  if (shape) *shape = &shapeOf(*map, *e, pose.skin, side);
  return r;
}

const SdlRenderer::ArtShape& SdlRenderer::shapeOf(const ArtMap& map, const ArtEntry& e,
                                                  const std::string& skin,
                                                  const std::string& side) {
  const ArtAnimation* standing = e.animated() ? map.animation(e, FigurePose{"", skin}) : nullptr;
  const void* key = standing ? static_cast<const void*>(standing) : &e.image;
  const std::string& first = standing && !standing->frames.empty() ? standing->frames[0].file
                                                                   : e.image;
  auto it = shapes_.find(key);
  if (it != shapes_.end() && it->second.first == first) return it->second;
  ArtShape s;
  s.first = first;
  bool any = false;
  auto add = [&](const std::string& file) {
    const ArtRegion* r = atlas_.region(map, file, side, e.cutout);
    if (!r) return;
    const float cx = float(r->width) * 0.5f, cy = float(r->height) * 0.5f;
    const float x0 = float(r->visX0) - cx, y0 = float(r->visY0) - cy,
                x1 = float(r->visX1) - cx, y1 = float(r->visY1) - cy;
    s.x0 = any ? std::min(s.x0, x0) : x0;
    s.y0 = any ? std::min(s.y0, y0) : y0;
    s.x1 = any ? std::max(s.x1, x1) : x1;
    s.y1 = any ? std::max(s.y1, y1) : y1;
    any = true;
  };
  if (standing)
    for (const ArtFrame& f : standing->frames) add(f.file);
  else
    add(e.image);
  if (!any || s.width() <= 0 || s.height() <= 0) s.x0 = s.y0 = -0.5f, s.x1 = s.y1 = 0.5f;
  return shapes_[key] = std::move(s);
}

ArtRegion SdlRenderer::cropped(const ArtRegion& r, const ArtShape& s) {
  ArtRegion out = r;
  const float cx = float(r.width) * 0.5f, cy = float(r.height) * 0.5f;
  const float x0 = std::clamp(cx + s.x0, 0.0f, float(r.width)),
              x1 = std::clamp(cx + s.x1, 0.0f, float(r.width)),
              y0 = std::clamp(cy + s.y0, 0.0f, float(r.height)),
              y1 = std::clamp(cy + s.y1, 0.0f, float(r.height));
  if (x1 - x0 < 1 || y1 - y0 < 1) return out;
  const float du = (r.u1 - r.u0) / float(std::max(1, r.width)),
              dv = (r.v1 - r.v0) / float(std::max(1, r.height));
  out.u0 = r.u0 + x0 * du;
  out.u1 = r.u0 + x1 * du;
  out.v0 = r.v0 + y0 * dv;
  out.v1 = r.v0 + y1 * dv;
  out.width = int(std::lround(x1 - x0));
  out.height = int(std::lround(y1 - y0));
  return out;
}

bool SdlRenderer::reachesPast(const ArtRegion& r, const ArtShape& s, Rect& rect, ArtRegion& out) {
  const float cx = float(r.width) * 0.5f, cy = float(r.height) * 0.5f;
  auto within = [](float v, int size) { return std::clamp(v, 0.0f, float(size)); };
  // The standing part as cropped() takes it, and that with this frame's visible pixels.
  const float x0 = within(cx + s.x0, r.width), x1 = within(cx + s.x1, r.width),
              y0 = within(cy + s.y0, r.height), y1 = within(cy + s.y1, r.height);
  if (x1 - x0 < 1 || y1 - y0 < 1) return false;
  const float ex0 = std::min(x0, float(r.visX0)), ex1 = std::max(x1, float(r.visX1)),
              ey0 = std::min(y0, float(r.visY0)), ey1 = std::max(y1, float(r.visY1));
  if (ex0 >= x0 && ex1 <= x1 && ey0 >= y0 && ey1 <= y1) return false;
  ArtShape wide = s;
  wide.x0 = ex0 - cx;
  wide.x1 = ex1 - cx;
  wide.y0 = ey0 - cy;
  wide.y1 = ey1 - cy;
  out = cropped(r, wide);
  // View units a texel, as the standing part is fitted; rows run down, the view's y up.
  const float kx = rect.w / (x1 - x0), ky = rect.h / (y1 - y0);
  rect = {rect.x - (x0 - ex0) * kx, rect.y - (ey1 - y1) * ky, (ex1 - ex0) * kx, (ey1 - ey0) * ky};
  return true;
}

std::vector<PicturePart> SdlRenderer::piecesOf(const ArtEntry& e, const ArtRegion& r, Rect box) {
  if (e.tile == ArtEntry::Tile::Square) {
    // A tile that stretches lies once over its box (a stone or a flower bed on a composed
    // ground), so it joins the ground's one picture like the tiles around it.
    if (e.stretch) return {{box, {0, 0, 1, 1}}};
    return tiles(box, float(r.width) * e.scale, float(r.height) * e.scale, false);
  }
  if (e.tile == ArtEntry::Tile::Hex) {
    // The hexagons' soft edges would let the background show as a grid: a second grid, a
    // quarter of a picture off both ways, lies under them, its insides behind their edges.
    const float w = float(r.width) * e.scale, h = float(r.height) * e.scale;
    std::vector<PicturePart> out = tiles(box, w, h, true, {-w * 0.375f, -h * 0.25f});
    const std::vector<PicturePart> top = tiles(box, w, h, true);
    out.insert(out.end(), top.begin(), top.end());
    return out;
  }
  if (e.sliced()) return nineSlice(box, r.width, r.height, e.slice, e.scale);
  return {};
}

namespace {
// Window coordinates rounded to whole pixels, the same for two values a hair apart: the edge two
// pieces of a frame share, reached once as one piece's start and once as the other's start plus
// its width. Left at fractions, the renderers disagree on such an edge (the software one cuts a
// copied rectangle's size down to whole pixels) and a column of pixels between the pieces was
// drawn by neither.
class EdgeSnap {
 public:
  float operator()(float v) {
    for (size_t i = 0; i < n_; ++i)
      if (std::fabs(raw_[i] - v) < 0.01f) return whole_[i];
    const float w = std::round(v);
    if (n_ < kEdges) raw_[n_] = v, whole_[n_++] = w;
    return w;
  }

 private:
  static constexpr size_t kEdges = 8;  // a frame has four a side
  float raw_[kEdges] = {}, whole_[kEdges] = {};
  size_t n_ = 0;
};
}  // namespace

void SdlRenderer::drawPieces(const ArtRegion& r, const std::vector<PicturePart>& pieces,
                             Color color, bool mirrored, bool tiled, bool sliced) {
  SDL_Texture* tex = pageTexture(*r.page);
  // Tiles lie at their own size, a fraction of a pixel off: filtered, a hexagon's soft edge
  // would mix with the clear texels beyond it and let the ground below show through as a grid
  // of dark lines. So they take their texels as they are, as the software renderer copies a
  // whole piece (and now also a piece it stretches, cut at the ground's edge); what is queued on
  // the page before and after them keeps its filtering.
  const bool point = tiled && tex && !atlas_.pointFiltered(r.page);
  if (point) {
    if (!grounds_.empty() && !settling_) settleGrounds();
    flush();
    SDL_RenderFlush(r_);
    SDL_SetTextureScaleMode(tex, SDL_ScaleModeNearest);
  }
  const float du = r.u1 - r.u0, dv = r.v1 - r.v0;
  EdgeSnap snapX, snapY;
  for (const PicturePart& p : pieces) {
    float u0 = r.u0 + p.from.x * du, u1 = r.u0 + (p.from.x + p.from.w) * du;
    if (mirrored) {
      u0 = r.u1 - p.from.x * du;
      u1 = r.u1 - (p.from.x + p.from.w) * du;
    }
    const float v0 = r.v0 + p.from.y * dv, v1 = r.v0 + (p.from.y + p.from.h) * dv;
    if (!sliced) {
      quad(tex, p.to.center(), {p.to.w, p.to.h}, 0, color, u0, v0, u1, v1);
      continue;
    }
    const SDL_FPoint a = toWindow({p.to.x, p.to.y + p.to.h}),
                     b = toWindow({p.to.x + p.to.w, p.to.y});
    const float x0 = snapX(a.x), y0 = snapY(a.y), x1 = snapX(b.x), y1 = snapY(b.y);
    if (x1 > x0 && y1 > y0) windowQuad(tex, {x0, y0, x1 - x0, y1 - y0}, color, u0, v0, u1, v1);
  }
  if (point) {
    flush();
    SDL_RenderFlush(r_);
    SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
  }
}

void SdlRenderer::drawPiecesOf(const ArtEntry& e, const ArtRegion& r, Rect box, Color color,
                               bool mirrored) {
  if (drawComposed(e, r, box, color, mirrored)) return;
  std::vector<PicturePart> pieces = piecesOf(e, r, box);
  if (!e.hollow || !e.sliced()) {
    drawPieces(r, pieces, color, mirrored, e.tile != ArtEntry::Tile::None, e.sliced());
    return;
  }
  // A hollow frame: the own colour within it (reaching half way under its border, clear of
  // the frame's rounded outer corners), then the frame untinted over it.
  Rect fill = box;
  for (const PicturePart& p : pieces)
    if (p.middle) {
      const float l = p.to.x - box.x, b = p.to.y - box.y, rt = box.x + box.w - (p.to.x + p.to.w),
                  t = box.y + box.h - (p.to.y + p.to.h);
      fill = {box.x + l * 0.5f, box.y + b * 0.5f, box.w - (l + rt) * 0.5f, box.h - (b + t) * 0.5f};
    }
  quad(nullptr, fill.center(), {fill.w, fill.h}, 0, color, 0, 0, 1, 1);
  std::erase_if(pieces, [](const PicturePart& p) { return p.middle; });
  drawPieces(r, pieces, Color(1, 1, 1, color.a), mirrored, false, true);
}

Rect SdlRenderer::coverPart(const ArtRegion& r, Rect box) {
  const float a = float(r.width) / float(std::max(1, r.height));
  const float want = box.w / std::max(1e-4f, box.h);
  Rect part{0, 0, 1, 1};
  if (a > want) {
    part.w = want / a;
    part.x = (1 - part.w) * 0.5f;
  } else if (a > 0) {
    part.h = a / want;
    part.y = (1 - part.h) * 0.5f;
  }
  return part;
}

void SdlRenderer::drawArtSprite(const SpriteCmd& c, const ArtRegion& r, const ArtEntry& e,
                                bool mirrored, const ArtShape& shape, const ArtMove& move) {
  if (e.tile != ArtEntry::Tile::None || e.sliced() || e.cover) {
    // Grounds, walls, frames and backdrops stand upright: their pieces cover the box (one
    // placed by its corners too, when they make an upright rectangle).
    Rect box{c.center.x - c.size.x * 0.5f, c.center.y - c.size.y * 0.5f, c.size.x, c.size.y};
    bool upright = c.rotation == 0, flip = c.flipX;
    if (c.useCorners) {
      const Vec2 *k = c.corners;
      const float eps = 0.01f;
      upright = std::fabs(k[0].y - k[1].y) < eps && std::fabs(k[2].y - k[3].y) < eps &&
                std::fabs(k[0].x - k[3].x) < eps && std::fabs(k[1].x - k[2].x) < eps;
      const float x0 = std::min(k[0].x, k[1].x), y0 = std::min(k[0].y, k[3].y);
      box = {x0, y0, std::fabs(k[1].x - k[0].x), std::fabs(k[3].y - k[0].y)};
      flip = k[1].x < k[0].x;
    }
    if (upright && box.w > 0 && box.h > 0) {
      if (e.cover)
        drawPieces(r, {{box, coverPart(r, box)}}, c.color, mirrored != flip);
      else
        drawPiecesOf(e, r, box, c.color, mirrored != flip);
      return;
    }
  }
  SDL_Texture* tex = pageTexture(*r.page);
  // The box's axes as drawn (a flipped sprite's corners already run the other way).
  Vec2 c0, c1, c3;
  if (c.useCorners) {
    c0 = c.corners[0];
    c1 = c.corners[1];
    c3 = c.corners[3];
  } else {
    Vec2 h = c.size * 0.5f;
    c0 = c.center + rotate({-h.x, -h.y}, c.rotation);
    c1 = c.center + rotate({h.x, -h.y}, c.rotation);
    c3 = c.center + rotate({-h.x, h.y}, c.rotation);
  }
  Vec2 ex = c1 - c0, ey = c3 - c0;
  const float bw = ex.length(), bh = ey.length();
  if (bw <= 0 || bh <= 0) return;
  Vec2 center = c0 + (ex + ey) * 0.5f;
  const Vec2 ux = ex * (1 / bw), uy = ey * (1 / bh);
  // A picture drawn turned (projectiles drawn pointing up fly along the sprite's x axis): the
  // picture's own axes are the box's turned by whole quarters (counter-clockwise) and an
  // eighth, and the quad is laid along them (texture coordinates stay upright, which every
  // renderer copies alike).
  const int quarters = ((e.turn / 2) % 4 + 4) % 4;
  const bool across = quarters % 2 == 1;
  const float turnDeg = float(quarters) * 90.0f + float(e.turn % 2) * 45.0f;
  const float ct = std::cos(turnDeg * kDeg2Rad), st = std::sin(turnDeg * kDeg2Rad);
  const Vec2 right = ux * ct + uy * st, up = uy * ct - ux * st;  // the picture's axes
  float pw, ph;  // the drawn picture along its own axes
  Vec2 off;      // its centre from the box's centre, along its own axes
  if (e.stretch) {
    pw = (across ? bh : bw) * e.scale;
    ph = (across ? bw : bh) * e.scale;
  } else {
    // What the entry shows, along the box's axes once turned.
    const float sw = across ? shape.height() : shape.width(),
                sh = across ? shape.width() : shape.height();
    // A figure stands as tall as the box (times its scale); anything else fits inside it, and
    // a picture drawn diagonally (a sword turned an eighth) lies along the box's length.
    float k = e.side.empty() ? std::min(bw / sw, bh / sh) : bh / sh;
    if (e.turn % 2 != 0) k = bw / ((sw + sh) * 0.70710678f);
    k *= e.scale;
    pw = float(r.width) * k;
    ph = float(r.height) * k;
    // The picture's centre sits away from the shape's centre (rows of the shape run down).
    off = {-(shape.x0 + shape.x1) * 0.5f * k, (shape.y0 + shape.y1) * 0.5f * k};
    if (mirrored) off.x = -off.x;
    if (c.flipY) off.y = -off.y;
  }
  center = center + right * off.x + up * off.y;
  // The figure's own motion: moved by box heights, turned about its middle or its feet.
  const Vec2 feet = c0 + ex * 0.5f;
  center = center + ux * (move.dx * bh) + uy * (move.dy * bh);
  Vec2 hx = right * (0.5f * pw), hy = up * (0.5f * ph);
  if (move.degrees != 0) {
    if (move.fromFeet) center = feet + rotate(center - feet, move.degrees);
    hx = rotate(hx, move.degrees);
    hy = rotate(hy, move.degrees);
  }
  if (r.inkX1 <= r.inkX0) return;  // a wholly clear picture changes nothing
  float u0 = r.u0, u1 = r.u1, v0 = r.v0, v1 = r.v1;
  if (mirrored) std::swap(u0, u1);
  if (c.flipY) std::swap(v0, v1);
  Vec2 corners[4] = {center - hx - hy, center + hx - hy, center + hx + hy, center - hx + hy};
  SDL_FPoint uvs[4] = {{u0, v1}, {u1, v1}, {u1, v0}, {u0, v0}};
  // Only the part of the picture that is not wholly clear is drawn, with a texel around it
  // that filtering reaches: the rest would leave what lies below as it is. A figure's ink goes
  // as strips of its bands where they leave out a good share of its box.
  Vec2 quads[ArtRegion::kBands][4];
  SDL_FPoint quadUvs[ArtRegion::kBands][4];
  int n = cropToInkBands(r, mirrored, c.flipY, corners, uvs, quads, quadUvs);
  Vec2 ink[4] = {corners[0], corners[1], corners[2], corners[3]};
  SDL_FPoint inkUvs[4] = {uvs[0], uvs[1], uvs[2], uvs[3]};
  cropToInk(r, mirrored, c.flipY, ink, inkUvs);
  if (n == 0) {
    std::copy(ink, ink + 4, quads[0]);
    std::copy(inkUvs, inkUvs + 4, quadUvs[0]);
    n = 1;
  }
  SDL_Vertex inkCorners[4];
  for (int i = 0; i < 4; ++i) inkCorners[i].position = toWindow(ink[i]);
  static constexpr int kAll[4] = {0, 1, 2, 3};
  const GeometryRuns::Box changed = GeometryRuns::around(inkCorners, kAll, 4);
  SDL_Color col = toSdl(Color(c.color.r * e.tint.r * move.tint.r, c.color.g * e.tint.g * move.tint.g,
                              c.color.b * e.tint.b * move.tint.b, c.color.a * e.tint.a * move.tint.a));
  for (int q = 0; q < n; ++q) {
    SDL_Vertex v[4];
    for (int i = 0; i < 4; ++i) {
      v[i].position = toWindow(quads[q][i]);
      v[i].color = col;
      v[i].tex_coord = quadUvs[q][i];
    }
    // SDL's software renderer copies an upright rectangle's texels as if its picture were
    // upright too: a turned one is kept off that path by a thousandth of a pixel.
    if (software_ && quarters != 0) v[0].position.x += 0.001f;
    push(tex, v, 4, quadIndices(v), 6, &changed);
  }
}

void SdlRenderer::drawSprite(const SpriteCmd& c) {
  if (const ArtMap* map = c.image || c.sprite.empty() ? nullptr : ArtLibrary::get().active())
    if (const ArtEntry* e = map->find(c.sprite); e && !e->layers.empty()) {
      // A composed picture (a wall of floor and ramparts): its parts in their places of the
      // sprite's upright box.
      Rect box{c.center.x - c.size.x * 0.5f, c.center.y - c.size.y * 0.5f, c.size.x, c.size.y};
      if (c.useCorners)
        box = {std::min(c.corners[0].x, c.corners[1].x), std::min(c.corners[0].y, c.corners[3].y),
               std::fabs(c.corners[1].x - c.corners[0].x),
               std::fabs(c.corners[3].y - c.corners[0].y)};
      for (const ArtLayer& l : e->layers) {
        SpriteCmd part;
        part.sprite = l.sprite;
        part.size = {l.rect.w * box.w, l.rect.h * box.h};
        part.center = {box.x + (l.rect.x + l.rect.w * 0.5f) * box.w,
                       box.y + (l.rect.y + l.rect.h * 0.5f) * box.h};
        part.color = c.color;
        drawSprite(part);
      }
      return;
    }
  if (!c.image) {
    const ArtEntry* e = nullptr;
    bool mirrored = false;
    const ArtShape* shape = nullptr;
    const FigurePose& pose = poseAt(c.pose);
    if (const ArtRegion* r = artOf(c.sprite, pose, &e, &mirrored, &shape)) {
      ArtMove move;
      const ArtMap& map = *ArtLibrary::get().active();
      if (e->animated() && !pose.animation.empty())
        if (const ArtAnimation* a = map.animation(*e, pose)) move = ArtMap::move(*a, pose, mirrored);
      if (pose.hitSeconds >= 0) move = ArtMap::combine(move, map.hitMove(*e, pose, mirrored));
      drawArtSprite(c, *r, *e, mirrored, *shape, move);
      return;
    }
  }
  SDL_Texture* tex = c.image ? upload(*c.image) : coded(art_.image(c.sprite));
  // Texture rows run from the top: v = 1 - the image's upward v.
  float u0 = c.uv.x, u1 = c.uv.x + c.uv.w, v0 = 1 - (c.uv.y + c.uv.h), v1 = 1 - c.uv.y;
  if (c.flipX) std::swap(u0, u1);
  if (c.flipY) std::swap(v0, v1);
  if (!c.useCorners) {
    quad(tex, c.center, c.size, c.rotation, c.color, u0, v0, u1, v1);
    remap_ = nullptr;
    return;
  }
  float us[4] = {u0, u1, u1, u0}, vs[4] = {v1, v1, v0, v0};
  SDL_Color col = toSdl(c.color);
  SDL_Vertex v[4];
  for (int i = 0; i < 4; ++i) {
    v[i].position = toWindow(c.corners[i]);
    v[i].color = col;
    v[i].tex_coord = {us[i], vs[i]};
  }
  push(tex, v, 4, quadIndices(v), 6);
  remap_ = nullptr;
}

void SdlRenderer::drawImage(const ImageCmd& c) {
  if (const ArtMap* map = c.sprite.empty() ? nullptr : ArtLibrary::get().active())
    if (const ArtEntry* e = map->find(c.sprite); e && !e->layers.empty()) {
      // A composed picture: its parts in their places of the rectangle, bottom first (each
      // part a plain entry, so this goes one level deep).
      for (const ArtLayer& l : e->layers) {
        ImageCmd part;
        part.rect = {c.rect.x + l.rect.x * c.rect.w, c.rect.y + l.rect.y * c.rect.h,
                     l.rect.w * c.rect.w, l.rect.h * c.rect.h};
        part.sprite = l.sprite;
        part.color = c.color;
        drawImage(part);
      }
      return;
    }
  const ArtShape* shape = nullptr;
  const ArtEntry* entry = nullptr;
  const ArtRegion* full = artOf(c.sprite, poseAt(c.pose), &entry, nullptr, &shape);
  if (full) {
    const bool whole = c.polygon.empty() && (c.fill == FillMethod::None || c.fillAmount >= 1);
    // Frames, grounds and backdrops are laid out over the whole picture (their borders and
    // tiles are measured on it).
    if (whole && c.rotation == 0 && (entry->tile != ArtEntry::Tile::None || entry->sliced())) {
      drawPiecesOf(*entry, *full, c.rect, c.color, false);
      return;
    }
    if (whole && entry->cover) {
      // A backdrop fills its rectangle; what overflows the rectangle's shape is cut off.
      drawPieces(*full, {{c.rect, coverPart(*full, c.rect)}}, c.color, false);
      return;
    }
    // What the picture shows, without its clear surroundings (unless it fills its box).
    const ArtRegion crop = entry->stretch ? *full : cropped(*full, *shape);
    const ArtRegion* region = &crop;
    remap_ = region;
    ImageCmd fitted = c;
    fitted.color = Color(c.color.r * entry->tint.r, c.color.g * entry->tint.g,
                         c.color.b * entry->tint.b, c.color.a * entry->tint.a);
    // A whole picture keeps its shape inside the rectangle.
    if (whole) {
      const float a = float(region->width) / float(std::max(1, region->height));
      if (c.rect.w > c.rect.h * a) {
        fitted.rect.w = c.rect.h * a;
        fitted.rect.x += (c.rect.w - fitted.rect.w) * 0.5f;
      } else if (a > 0) {
        fitted.rect.h = c.rect.w / a;
        fitted.rect.y += (c.rect.h - fitted.rect.h) * 0.5f;
      }
    }
    // A frame that shows more than the standing pictures (a sword swung out, a lunge) is
    // drawn whole, past the rectangle, at the same scale and place as the standing part.
    ArtRegion beyond;
    if (whole && !entry->stretch && reachesPast(*full, *shape, fitted.rect, beyond)) {
      remap_ = &beyond;
      drawImageWith(fitted, pageTexture(*beyond.page));
      remap_ = nullptr;
      return;
    }
    drawImageWith(fitted, pageTexture(*region->page));
    remap_ = nullptr;
    return;
  }
  drawImageWith(c, c.sprite.empty() ? nullptr : coded(art_.image(c.sprite)));
  remap_ = nullptr;
}

void SdlRenderer::drawImageWith(const ImageCmd& c, SDL_Texture* tex) {
  if (!c.polygon.empty()) {
    if (c.polygon.size() < 3) return;
    SDL_Color col = toSdl(c.color);
    std::vector<SDL_Vertex> v;
    std::vector<int> idx;
    for (const Vec2& p : c.polygon) {
      Vec2 local{(p.x - 0.5f) * c.rect.w, (p.y - 0.5f) * c.rect.h};
      v.push_back({toWindow(c.rect.center() + rotate(local, c.rotation)), col, {p.x, 1 - p.y}});
    }
    for (int i = 1; i + 1 < int(v.size()); ++i) idx.insert(idx.end(), {0, i, i + 1});
    push(tex, v.data(), int(v.size()), idx.data(), int(idx.size()));
    return;
  }
  float amount = clamp01(c.fillAmount);
  if (c.fill == FillMethod::None || amount >= 1) {
    quad(tex, c.rect.center(), {c.rect.w, c.rect.h}, c.rotation, c.color, 0, 0, 1, 1);
    return;
  }
  if (amount <= 0) return;
  if (c.fill == FillMethod::Horizontal || c.fill == FillMethod::Vertical) {
    Rect r = c.rect;
    float u0 = 0, u1 = 1, v0 = 0, v1 = 1;  // v0: top row
    if (c.fill == FillMethod::Horizontal) {
      r.w *= amount;
      if (c.fillOrigin == 1) {
        r.x = c.rect.x + c.rect.w - r.w;
        u0 = 1 - amount;
      } else {
        u1 = amount;
      }
    } else {
      r.h *= amount;
      if (c.fillOrigin == 1) {
        r.y = c.rect.y + c.rect.h - r.h;
        v1 = amount;
      } else {
        v0 = 1 - amount;
      }
    }
    Vec2 center = c.rect.center() + rotate(r.center() - c.rect.center(), c.rotation);
    quad(tex, center, {r.w, r.h}, c.rotation, c.color, u0, v0, u1, v1);
    return;
  }
  // Radial: a fan from the centre sweeping `amount` of a turn from the origin side.
  static const float startDeg[4] = {-90, 0, 90, 180};  // bottom, right, top, left
  float start = startDeg[std::clamp(c.fillOrigin, 0, 3)];
  float sweep = amount * 360 * (c.clockwise ? -1 : 1);
  int steps = std::max(2, int(std::ceil(std::fabs(sweep) / 5)));
  Vec2 ctr = c.rect.center(), half{c.rect.w * 0.5f, c.rect.h * 0.5f};
  SDL_Color col = toSdl(c.color);
  std::vector<SDL_Vertex> v;
  std::vector<int> idx;
  auto vertex = [&](Vec2 local) {  // local: -1..1 on both axes
    SDL_Vertex out;
    out.position = toWindow(ctr + rotate({local.x * half.x, local.y * half.y}, c.rotation));
    out.color = col;
    out.tex_coord = {(local.x + 1) * 0.5f, 1 - (local.y + 1) * 0.5f};
    v.push_back(out);
  };
  vertex({0, 0});
  for (int i = 0; i <= steps; ++i) {
    float a = (start + sweep * float(i) / float(steps)) * kDeg2Rad;
    Vec2 d{std::cos(a), std::sin(a)};
    float k = 1 / std::max(std::fabs(d.x), std::fabs(d.y));  // out to the square's edge
    vertex(d * k);
    if (i > 0) idx.insert(idx.end(), {0, i, i + 1});
  }
  push(tex, v.data(), int(v.size()), idx.data(), int(idx.size()));
}

void SdlRenderer::drawParticles(const ParticlesCmd& c) {
  const ArtShape* shape = nullptr;
  const ArtRegion* full = artOf(c.sprite, {}, nullptr, nullptr, &shape);
  // A particle is as big as what its picture shows.
  const ArtRegion crop = full ? cropped(*full, *shape) : ArtRegion{};
  const ArtRegion* region = full ? &crop : nullptr;
  remap_ = region;
  SDL_Texture* tex = region ? pageTexture(*region->page)
                            : coded(c.sprite.empty() ? dot_ : art_.image(c.sprite));
  for (const ParticleQuad& p : c.particles)
    quad(tex, p.center, {std::max(p.size, p.length), p.size}, p.rotation, p.color, 0, 0, 1, 1);
  remap_ = nullptr;
}

}  // namespace plat::sdl
