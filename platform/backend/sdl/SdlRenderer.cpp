#include "platform/backend/sdl/SdlRenderer.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/backend/sdl/InkCrop.hpp"
#include "platform/backend/sdl/TriangleSplit.hpp"
#include "platform/core/Log.hpp"

namespace plat::sdl {

namespace {
SDL_Color toSdl(Color c) {
  return {Uint8(std::lround(clamp01(c.r) * 255)), Uint8(std::lround(clamp01(c.g) * 255)),
          Uint8(std::lround(clamp01(c.b) * 255)), Uint8(std::lround(clamp01(c.a) * 255))};
}
Vec2 rotate(Vec2 v, float deg) {
  float a = deg * kDeg2Rad, c = std::cos(a), s = std::sin(a);
  return {v.x * c - v.y * s, v.x * s + v.y * c};
}
constexpr uint64_t kKeepFrames = 120;
}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* r)
    : r_(r), text_(std::make_unique<TextRenderer>()), art_(text_.get()) {
  dot_.width = dot_.height = 32;
  dot_.rgba.assign(32 * 32 * 4, 255);
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) {
      float dx = (x + 0.5f) / 16 - 1, dy = (y + 0.5f) / 16 - 1;
      float a = clamp01(1 - std::sqrt(dx * dx + dy * dy));
      dot_.rgba[size_t(y * 32 + x) * 4 + 3] = uint8_t(std::lround(std::sqrt(a) * 255));
    }
  dot_.version = newPixelVersion();
  SDL_RendererInfo info;
  software_ = SDL_GetRendererInfo(r_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
}

SDL_Texture* SdlRenderer::makeTexture(const uint8_t* rgba, int w, int h, int pitch) {
  SDL_Texture* tex =
      SDL_CreateTexture(r_, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC, w, h);
  if (!tex) return nullptr;
  SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(tex, SDL_ScaleModeNearest);
  SDL_UpdateTexture(tex, nullptr, rgba, pitch);
  ++counts_.textureUploads;
  return tex;
}

SdlRenderer::~SdlRenderer() {
  if (composed_) SDL_DestroyTexture(composed_);
  for (auto& [k, c] : images_) SDL_DestroyTexture(c.tex);
  for (auto& [k, c] : texts_) SDL_DestroyTexture(c.tex);
  for (auto& [k, tex] : pages_) SDL_DestroyTexture(tex);
}

SDL_Texture* SdlRenderer::pageTexture(const PixelImage& page) {
  SDL_Texture*& tex = pages_[&page];
  if (!tex) {
    const std::vector<uint8_t> clear(size_t(page.width) * size_t(page.height) * 4, 0);
    tex = makeTexture(clear.data(), page.width, page.height, page.width * 4);
    if (!tex) {
      pages_.erase(&page);
      return nullptr;
    }
    if (!atlas_.pointFiltered(&page)) SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
  }
  // Pictures placed since go into free space of the page: what is queued on it draws the same.
  for (const ArtAtlas::Placed& p : atlas_.takePlaced(&page)) {
    const SDL_Rect r{p.x, p.y, p.w, p.h};
    SDL_UpdateTexture(tex, &r, p.rgba.data(), p.w * 4);
    ++counts_.textureUploads;
  }
  return tex;
}

SDL_Texture* SdlRenderer::upload(const PixelImage& img) {
  if (img.width <= 0 || img.height <= 0 ||
      img.rgba.size() < size_t(img.width) * size_t(img.height) * 4)
    return nullptr;
  Cached& c = images_[&img];
  c.lastUsed = frame_;
  if (c.tex && (c.version != img.version || c.w != img.width || c.h != img.height)) {
    // Triangles batched on the old texture are drawn before it goes (an atlas page that grew
    // during the frame).
    if (runs_.uses(c.tex)) flush();
    SDL_DestroyTexture(c.tex);
    c.tex = nullptr;
  }
  if (!c.tex) {
    c.tex = makeTexture(img.rgba.data(), img.width, img.height, img.width * 4);
    if (!c.tex) return nullptr;
    c.version = img.version;
    c.w = img.width;
    c.h = img.height;
  }
  return c.tex;
}

SDL_Texture* SdlRenderer::textTexture(const TextCmd& t, int sizePx, int& w, int& h) {
  std::string key = std::to_string(sizePx) + '|' + std::to_string(int(t.align)) + '|' +
                    std::to_string(t.lineColumn) + '|' +
                    (t.wrap ? std::to_string(int(t.rect.w)) : "-");
  for (const TextSpan& r : t.runs) {
    SDL_Color c = toSdl(r.color);
    key += '|';
    key += std::to_string((c.r << 24) | (c.g << 16) | (c.b << 8) | c.a);
    key += ':';
    key += r.text;
  }
  Cached& c = texts_[key];
  c.lastUsed = frame_;
  if (!c.tex) {
    TextAlign lines = t.lineColumn >= 0 ? TextAlign(std::clamp(t.lineColumn, 0, 2)) : t.align;
    SDL_Surface* s = text_->rasterize(t.runs, sizePx, lines, t.wrap ? t.rect.w : 0);
    SDL_Surface* rgba = s ? SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ABGR8888, 0) : nullptr;
    if (s) SDL_FreeSurface(s);
    if (!rgba) {
      texts_.erase(key);
      return nullptr;
    }
    c.tex = makeTexture(static_cast<const uint8_t*>(rgba->pixels), rgba->w, rgba->h, rgba->pitch);
    c.w = rgba->w;
    c.h = rgba->h;
    SDL_FreeSurface(rgba);
    if (!c.tex) {
      texts_.erase(key);
      return nullptr;
    }
  }
  w = c.w;
  h = c.h;
  return c.tex;
}

SDL_FPoint SdlRenderer::toWindow(Vec2 p) const {
  return {float(box_.x) + p.x * sx_ - origin_.x, float(box_.y + box_.h) - p.y * sy_ - origin_.y};
}

// SDL's software renderer is given no turned triangle larger than this, in square pixels (see
// TriangleSplit.hpp).
constexpr float kSoftwareTurnedArea = 256 * 256;

void SdlRenderer::flush() {
  counts_.geometryCalls += uint64_t(runs_.drawAll(
      r_, software_ ? [](std::vector<SDL_Vertex>& v, std::vector<int>& idx) {
        splitTurnedTriangles(v, idx, kSoftwareTurnedArea);
      } : GeometryRuns::Split(nullptr)));
}

void SdlRenderer::push(SDL_Texture* tex, const SDL_Vertex* v, int nv, const int* idx, int ni,
                       const GeometryRuns::Box* box) {
  if (!grounds_.empty() && !settling_) settleGrounds();  // they lie under what comes now
  drawnYet_ = true;
  for (int i = 0; i + 2 < ni; i += 3) {
    const SDL_FPoint a = v[idx[i]].position, b = v[idx[i + 1]].position, c = v[idx[i + 2]].position;
    counts_.pixelsFilled +=
        std::fabs(double(b.x - a.x) * double(c.y - a.y) - double(c.x - a.x) * double(b.y - a.y)) *
        0.5;
  }
  const GeometryRuns::Box drawn = box ? *box : GeometryRuns::around(v, idx, ni);
  if (!remap_) {
    runs_.add(tex, v, nv, idx, ni, drawn);
    return;
  }
  remapped_.assign(v, v + nv);
  for (SDL_Vertex& p : remapped_)
    p.tex_coord = {remap_->u0 + p.tex_coord.x * (remap_->u1 - remap_->u0),
                   remap_->v0 + p.tex_coord.y * (remap_->v1 - remap_->v0)};
  runs_.add(tex, remapped_.data(), nv, idx, ni, drawn);
}

void SdlRenderer::quad(SDL_Texture* tex, Vec2 center, Vec2 size, float rot, Color color, float u0,
                       float v0, float u1, float v1) {
  // Corners counter-clockwise from the lower left; texture rows run from the top.
  Vec2 h = size * 0.5f;
  Vec2 corners[4] = {{-h.x, -h.y}, {h.x, -h.y}, {h.x, h.y}, {-h.x, h.y}};
  float us[4] = {u0, u1, u1, u0}, vs[4] = {v1, v1, v0, v0};
  SDL_Color col = toSdl(color);
  SDL_Vertex v[4];
  for (int i = 0; i < 4; ++i) {
    v[i].position = toWindow(center + rotate(corners[i], rot));
    v[i].color = col;
    v[i].tex_coord = {us[i], vs[i]};
  }
  push(tex, v, 4, quadIndices(v), 6);
}

const int* SdlRenderer::quadIndices(const SDL_Vertex* v) const {
  // The software renderer draws an upright rectangle split along its top-left to bottom-right
  // diagonal as an exact copy of its texels; along the other diagonal it takes the slower
  // triangle path, which shows one texel less than the coordinates ask for.
  static const int alongAc[6] = {0, 1, 2, 0, 2, 3}, alongBd[6] = {1, 2, 3, 1, 3, 0};
  float dx = v[2].position.x - v[0].position.x, dy = v[2].position.y - v[0].position.y;
  return software_ && dx * dy < 0 ? alongBd : alongAc;
}

namespace {
bool clearTexel(const PixelImage& image, const std::vector<SDL_Vertex>& v, const int* tri) {
  const SDL_FPoint t = v[size_t(tri[0])].tex_coord;
  for (int k = 1; k < 3; ++k)
    if (v[size_t(tri[k])].tex_coord.x != t.x || v[size_t(tri[k])].tex_coord.y != t.y) return false;
  if (image.width <= 0 || image.height <= 0) return false;
  const int x = std::clamp(int(t.x * float(image.width)), 0, image.width - 1);
  const int y = std::clamp(int(t.y * float(image.height)), 0, image.height - 1);
  const size_t at = (size_t(y) * size_t(image.width) + size_t(x)) * 4 + 3;
  return at < image.rgba.size() && image.rgba[at] == 0;
}

// Two triangles that make an upright rectangle with upright texture coordinates, as the
// corners upper left, upper right, lower right, lower left (window coordinates); false when
// they do not.
bool uprightPair(const std::vector<SDL_Vertex>& v, const int* t0, const int* t1, int out[4]) {
  int ids[6] = {t0[0], t0[1], t0[2], t1[0], t1[1], t1[2]}, uniq[4], n = 0;
  for (int id : ids) {
    bool seen = false;
    for (int k = 0; k < n; ++k) seen = seen || uniq[k] == id;
    if (!seen) {
      if (n == 4) return false;
      uniq[n++] = id;
    }
  }
  if (n != 4) return false;
  float minX = 1e30f, minY = 1e30f;
  for (int id : uniq) {
    minX = std::min(minX, v[size_t(id)].position.x);
    minY = std::min(minY, v[size_t(id)].position.y);
  }
  int tl = -1, tr = -1, br = -1, bl = -1;
  for (int id : uniq) {
    bool left = v[size_t(id)].position.x == minX, top = v[size_t(id)].position.y == minY;
    int& slot = top ? (left ? tl : tr) : (left ? bl : br);
    if (slot >= 0) return false;
    slot = id;
  }
  const SDL_Vertex &a = v[size_t(tl)], &b = v[size_t(tr)], &c = v[size_t(br)], &d = v[size_t(bl)];
  bool shape =
      a.position.y == b.position.y && c.position.y == d.position.y && b.position.x == c.position.x;
  bool uv = a.tex_coord.x == d.tex_coord.x && b.tex_coord.x == c.tex_coord.x &&
            a.tex_coord.y == b.tex_coord.y && c.tex_coord.y == d.tex_coord.y;
  if (!shape || !uv) return false;
  out[0] = tl;
  out[1] = tr;
  out[2] = br;
  out[3] = bl;
  return true;
}
}  // namespace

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

std::vector<PicturePart> SdlRenderer::piecesOf(const ArtEntry& e, const ArtRegion& r, Rect box) {
  if (e.tile == ArtEntry::Tile::Square)
    return tiles(box, float(r.width) * e.scale, float(r.height) * e.scale, false);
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

void SdlRenderer::drawPieces(const ArtRegion& r, const std::vector<PicturePart>& pieces,
                             Color color, bool mirrored) {
  SDL_Texture* tex = pageTexture(*r.page);
  const float du = r.u1 - r.u0, dv = r.v1 - r.v0;
  for (const PicturePart& p : pieces) {
    float u0 = r.u0 + p.from.x * du, u1 = r.u0 + (p.from.x + p.from.w) * du;
    if (mirrored) {
      u0 = r.u1 - p.from.x * du;
      u1 = r.u1 - (p.from.x + p.from.w) * du;
    }
    const float v0 = r.v0 + p.from.y * dv, v1 = r.v0 + (p.from.y + p.from.h) * dv;
    quad(tex, p.to.center(), {p.to.w, p.to.h}, 0, color, u0, v0, u1, v1);
  }
}

bool SdlRenderer::ComposedKey::operator==(const ComposedKey& o) const {
  return entry == o.entry && page == o.page && u0 == o.u0 && v0 == o.v0 && u1 == o.u1 &&
         v1 == o.v1 && box.x == o.box.x && box.y == o.box.y && box.w == o.box.w &&
         box.h == o.box.h && target.x == o.target.x && target.y == o.target.y &&
         target.w == o.target.w && target.h == o.target.h && color == o.color &&
         background == o.background && mirrored == o.mirrored;
}

bool SdlRenderer::drawComposed(const ArtEntry& e, const ArtRegion& r, Rect box, Color color,
                               bool mirrored) {
  if (drawnYet_ || !clipIsView_ || e.tile == ArtEntry::Tile::None || e.sliced()) return false;
  // The box in window pixels, and the whole pixels of the view it covers.
  const SDL_FPoint a = toWindow({box.x, box.y + box.h}), b = toWindow({box.x + box.w, box.y});
  const SDL_Rect view{box_.x, box_.y, box_.w, box_.h};
  const SDL_Rect around{int(std::floor(a.x)), int(std::floor(a.y)),
                        int(std::ceil(b.x)) - int(std::floor(a.x)),
                        int(std::ceil(b.y)) - int(std::floor(a.y))};
  SDL_Rect target;
  if (!SDL_IntersectRect(&view, &around, &target)) return false;
  // A later ground joins the first one's texture when it lies within it.
  SDL_Rect within;
  if (!grounds_.empty() && (!SDL_IntersectRect(&target, &grounds_.front().key.target, &within) ||
                            !SDL_RectEquals(&within, &target))) {
    settleGrounds();
    return false;
  }
  const SDL_Color c = toSdl(color);
  ComposedKey key{&e,
                  r.page,
                  r.u0,
                  r.v0,
                  r.u1,
                  r.v1,
                  {a.x, a.y, b.x - a.x, b.y - a.y},
                  target,
                  Uint32(c.r) << 24 | Uint32(c.g) << 16 | Uint32(c.b) << 8 | c.a,
                  Uint32(background_.r) << 16 | Uint32(background_.g) << 8 | background_.b,
                  mirrored};
  grounds_.push_back({r, box, color, key});
  return true;
}

void SdlRenderer::settleGrounds() {
  if (grounds_.empty() || settling_) return;
  settling_ = true;
  // The draw that settles them may have its own picture's place on a page set: the grounds and
  // their copy use their own texture coordinates.
  const ArtRegion* const remap = remap_;
  remap_ = nullptr;
  groundKeys_.clear();
  for (const Ground& g : grounds_) groundKeys_.push_back(g.key);
  // Grounds that change from frame to frame (a shaking camera) are drawn piece by piece.
  const bool steady = groundKeys_ == lastGroundKeys_;
  lastGroundKeys_ = groundKeys_;
  if (!steady || !composeGrounds()) {
    for (const Ground& g : grounds_)
      drawPieces(g.region, piecesOf(*g.key.entry, g.region, g.box), g.color, g.key.mirrored);
  } else {
    // A copy, texel for pixel.
    const SDL_Rect& t = grounds_.front().key.target;
    const float x0 = float(t.x), y0 = float(t.y), x1 = x0 + float(t.w), y1 = y0 + float(t.h);
    const SDL_Color white{255, 255, 255, 255};
    SDL_Vertex v[4] = {{{x0, y1}, white, {0, 1}},
                       {{x1, y1}, white, {1, 1}},
                       {{x1, y0}, white, {1, 0}},
                       {{x0, y0}, white, {0, 0}}};
    push(composed_, v, 4, quadIndices(v), 6);
  }
  grounds_.clear();
  remap_ = remap;
  settling_ = false;
}

bool SdlRenderer::composeGrounds() {
  const SDL_Rect target = grounds_.front().key.target;
  if (composed_ && groundKeys_ == composedKeys_) return true;
  if (composed_ && (composedW_ != target.w || composedH_ != target.h)) {
    SDL_DestroyTexture(composed_);
    composed_ = nullptr;
  }
  if (!composed_) {
    // In the window's own pixel format, so that blending into it computes as in the window.
    Uint32 format = SDL_PIXELFORMAT_ARGB8888;
    if (SDL_Window* w = SDL_RenderGetWindow(r_))
      if (const Uint32 f = SDL_GetWindowPixelFormat(w); f != SDL_PIXELFORMAT_UNKNOWN) format = f;
    composed_ = SDL_CreateTexture(r_, format, SDL_TEXTUREACCESS_TARGET, target.w, target.h);
    if (!composed_) return false;
    composedW_ = target.w;
    composedH_ = target.h;
    SDL_SetTextureBlendMode(composed_, SDL_BLENDMODE_NONE);
    SDL_SetTextureScaleMode(composed_, SDL_ScaleModeNearest);
  }
  composedKeys_.clear();
  flush();
  if (SDL_SetRenderTarget(r_, composed_) != 0) {
    SDL_DestroyTexture(composed_);
    composed_ = nullptr;
    return false;
  }
  // The view's background under the pieces, as in the window; then the pieces, shifted by
  // whole pixels only.
  SDL_RenderSetClipRect(r_, nullptr);
  SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(r_, background_.r, background_.g, background_.b, 255);
  SDL_RenderClear(r_);
  SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_BLEND);
  origin_ = {float(target.x), float(target.y)};
  for (const Ground& g : grounds_)
    drawPieces(g.region, piecesOf(*g.key.entry, g.region, g.box), g.color, g.key.mirrored);
  flush();
  origin_ = {};
  SDL_SetRenderTarget(r_, nullptr);
  const SDL_Rect view{box_.x, box_.y, box_.w, box_.h};
  SDL_RenderSetClipRect(r_, &view);
  SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_BLEND);
  composedKeys_ = groundKeys_;
  ++counts_.groundsComposed;
  return true;
}

void SdlRenderer::drawPiecesOf(const ArtEntry& e, const ArtRegion& r, Rect box, Color color,
                               bool mirrored) {
  if (drawComposed(e, r, box, color, mirrored)) return;
  std::vector<PicturePart> pieces = piecesOf(e, r, box);
  if (!e.hollow || !e.sliced()) {
    drawPieces(r, pieces, color, mirrored);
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
  drawPieces(r, pieces, Color(1, 1, 1, color.a), mirrored);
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
  // On a renderer that fills every pixel of a triangle (Mesa's), only the part of the picture
  // that is not wholly clear is drawn, with a texel around it that filtering reaches: the rest
  // would leave what lies below as it is. (The software renderer copies an upright picture
  // from its whole box, texel for pixel: a smaller box would pick other texels.)
  // The software renderer draws the whole box, yet changes only what the ink's part covers.
  Vec2 ink[4] = {corners[0], corners[1], corners[2], corners[3]};
  SDL_FPoint inkUvs[4] = {uvs[0], uvs[1], uvs[2], uvs[3]};
  cropToInk(r, mirrored, c.flipY, ink, inkUvs);
  if (!software_) {
    std::copy(ink, ink + 4, corners);
    std::copy(inkUvs, inkUvs + 4, uvs);
  }
  SDL_Color col = toSdl(Color(c.color.r * e.tint.r * move.tint.r, c.color.g * e.tint.g * move.tint.g,
                              c.color.b * e.tint.b * move.tint.b, c.color.a * e.tint.a * move.tint.a));
  SDL_Vertex v[4];
  for (int i = 0; i < 4; ++i) {
    v[i].position = toWindow(corners[i]);
    v[i].color = col;
    v[i].tex_coord = uvs[i];
  }
  // SDL's software renderer copies an upright rectangle's texels as if its picture were upright
  // too: a turned one is kept off that path by a thousandth of a pixel.
  if (software_ && quarters != 0) v[0].position.x += 0.001f;
  SDL_Vertex inkCorners[4];
  for (int i = 0; i < 4; ++i) inkCorners[i].position = toWindow(ink[i]);
  static constexpr int kAll[4] = {0, 1, 2, 3};
  const GeometryRuns::Box changed = GeometryRuns::around(inkCorners, kAll, 4);
  push(tex, v, 4, quadIndices(v), 6, &changed);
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
      if (e->animated() && !pose.animation.empty())
        if (const ArtAnimation* a = ArtLibrary::get().active()->animation(*e, pose))
          move = ArtMap::move(*a, pose, mirrored);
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

SDL_Texture* SdlRenderer::coded(const PixelImage& img) {
  // Only the software renderer copies a part of a page texel for texel as it copies a whole
  // texture; Mesa's point sampling of a page's part takes the neighbouring texel where a pixel's
  // centre falls on a texel's edge (a row of a hero's bar in a battle), so there such pictures
  // keep textures of their own.
  const ArtRegion* r = software_ ? atlas_.coded(img) : nullptr;
  SDL_Texture* tex = r ? pageTexture(*r->page) : nullptr;
  if (!tex) return upload(img);
  remap_ = r;
  return tex;
}

void SdlRenderer::clip(const ClipCmd& c) {
  settleGrounds();
  flush();
  SDL_Rect view{box_.x, box_.y, box_.w, box_.h};
  clipIsView_ = c.rect.w <= 0 || c.rect.h <= 0;
  if (clipIsView_) {
    SDL_RenderSetClipRect(r_, &view);
    return;
  }
  SDL_FPoint a = toWindow({c.rect.x, c.rect.y + c.rect.h});
  SDL_FPoint b = toWindow({c.rect.x + c.rect.w, c.rect.y});
  SDL_Rect want{int(std::lround(a.x)), int(std::lround(a.y)), int(std::lround(b.x - a.x)),
                int(std::lround(b.y - a.y))};
  SDL_Rect both;
  if (!SDL_IntersectRect(&view, &want, &both)) both = {view.x, view.y, 0, 0};
  clipIsView_ = SDL_RectEquals(&both, &view);
  SDL_RenderSetClipRect(r_, &both);
}

void SdlRenderer::drawMesh(const MeshCmd& c) {
  if (c.positions.empty() || c.indices.empty()) return;
  SDL_Texture* tex = c.texture ? upload(*c.texture) : nullptr;
  std::vector<SDL_Vertex> v(c.positions.size());
  SDL_Color all = toSdl(c.color);
  for (size_t i = 0; i < v.size(); ++i) {
    v[i].position = toWindow(c.positions[i]);
    v[i].color = i < c.colors.size()
                     ? toSdl(Color(c.colors[i].r * c.color.r, c.colors[i].g * c.color.g,
                                   c.colors[i].b * c.color.b, c.colors[i].a * c.color.a))
                     : all;
    Vec2 uv = i < c.uvs.size() ? c.uvs[i] : Vec2{};
    v[i].tex_coord = {uv.x, 1 - uv.y};
  }
  std::vector<int> idx;
  idx.reserve(c.indices.size());
  std::vector<int> tris;  // whole triangles whose indices are in range
  for (size_t i = 0; i + 2 < c.indices.size(); i += 3) {
    bool ok = true;
    for (size_t k = 0; k < 3; ++k)
      if (c.indices[i + k] < 0 || size_t(c.indices[i + k]) >= v.size()) ok = false;
    // A triangle whose three corners take the same texel shows that texel; a clear one (a
    // tile map's empty cell) shows nothing.
    if (ok && c.texture && clearTexel(*c.texture, v, &c.indices[i])) ok = false;
    if (ok) tris.insert(tris.end(), c.indices.begin() + long(i), c.indices.begin() + long(i) + 3);
  }
  for (size_t i = 0; i < tris.size(); i += 3) {
    int corners[4];
    // Upright rectangles go in the order the software renderer copies exactly (quadIndices).
    if (software_ && i + 5 < tris.size() && uprightPair(v, &tris[i], &tris[i + 3], corners)) {
      idx.insert(idx.end(),
                 {corners[0], corners[1], corners[2], corners[0], corners[2], corners[3]});
      i += 3;
      continue;
    }
    idx.insert(idx.end(), tris.begin() + long(i), tris.begin() + long(i) + 3);
  }
  if (!idx.empty()) push(tex, v.data(), int(v.size()), idx.data(), int(idx.size()));
}

void SdlRenderer::drawText(const TextCmd& c) {
  int size = int(std::lround(c.fontSize * sy_));
  if (size <= 0) return;
  int w = 0, h = 0;
  TextCmd scaled = c;
  scaled.rect.w *= sx_;
  SDL_Texture* tex = textTexture(scaled, size, w, h);
  if (!tex) return;
  // Place the text block in its box by the alignment, in view pixels.
  float tw = float(w) / sx_, th = float(h) / sy_;
  int column = int(c.align) % 3, row = int(c.align) / 3;  // row 0 upper, 2 lower
  float x = column == 0   ? c.rect.x
            : column == 1 ? c.rect.x + (c.rect.w - tw) * 0.5f
                          : c.rect.x + c.rect.w - tw;
  float y = row == 2   ? c.rect.y
            : row == 1 ? c.rect.y + (c.rect.h - th) * 0.5f
                       : c.rect.y + c.rect.h - th;
  if (c.rotation == 0) {
    // Whole window pixels keep the glyphs sharp.
    x = std::round(x * sx_) / sx_;
    y = std::round(y * sy_) / sy_;
  }
  Vec2 boxCenter = c.rect.center();
  Vec2 center = boxCenter + rotate(Vec2{x + tw * 0.5f, y + th * 0.5f} - boxCenter, c.rotation);
  quad(tex, center, {tw, th}, c.rotation, Color(1, 1, 1, 1), 0, 0, 1, 1);
}

const FigurePose& SdlRenderer::poseAt(int index) const {
  static const FigurePose kNoPose;
  return poses_ && index >= 0 && size_t(index) < poses_->size() ? (*poses_)[size_t(index)]
                                                                 : kNoPose;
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

void SdlRenderer::draw(const DrawList& list, const Letterbox& box, float viewW, float viewH) {
  box_ = box;
  poses_ = &list.poses;
  clock_ = fixedStep_ > 0 ? float(double(frame_) * fixedStep_)
                          : float(SDL_GetTicks64() % 3600000u) / 1000.0f;
  sx_ = viewW > 0 ? float(box.w) / viewW : 1;
  sy_ = viewH > 0 ? float(box.h) / viewH : 1;
  SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(r_, 0, 0, 0, 255);
  SDL_RenderClear(r_);
  SDL_Color bg = toSdl(list.background);
  background_ = bg;
  drawnYet_ = false;
  clipIsView_ = true;
  SDL_SetRenderDrawColor(r_, bg.r, bg.g, bg.b, 255);
  SDL_Rect view{box.x, box.y, box.w, box.h};
  SDL_RenderFillRect(r_, &view);
  // Untextured geometry is drawn with the draw blend mode: translucent layers need BLEND back.
  SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_BLEND);
  SDL_RenderSetClipRect(r_, &view);
  for (const DrawCmd& cmd : list.cmds) {
    std::visit(
        [this](const auto& c) {
          using T = std::decay_t<decltype(c)>;
          if constexpr (std::is_same_v<T, SpriteCmd>)
            drawSprite(c);
          else if constexpr (std::is_same_v<T, MeshCmd>)
            drawMesh(c);
          else if constexpr (std::is_same_v<T, TextCmd>)
            drawText(c);
          else if constexpr (std::is_same_v<T, ImageCmd>)
            drawImage(c);
          else if constexpr (std::is_same_v<T, ClipCmd>)
            clip(c);
          else
            drawParticles(c);
        },
        cmd);
  }
  settleGrounds();
  flush();
  SDL_RenderSetClipRect(r_, nullptr);
}

void SdlRenderer::endFrame() {
  ++frame_;
  auto stale = [&](auto& table) {
    for (auto it = table.begin(); it != table.end();) {
      if (frame_ - it->second.lastUsed > kKeepFrames) {
        SDL_DestroyTexture(it->second.tex);
        it = table.erase(it);
      } else {
        ++it;
      }
    }
  };
  stale(images_);
  stale(texts_);
}

}  // namespace plat::sdl
