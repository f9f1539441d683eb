#include "platform/backend/sdl/SdlRenderer.hpp"

// The renderer's textures, its queue of triangles, plain shapes, meshes and texts, and the
// frame. Art pictures are drawn in SdlRendererArt.cpp, grounds composed in
// SdlRendererGrounds.cpp.
#include <algorithm>
#include <cmath>

#include "platform/backend/sdl/DrawMath.hpp"
#include "platform/backend/sdl/TriangleSplit.hpp"

namespace plat::sdl {

namespace {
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
  if (!backgroundDone_ && !settling_) paintBackground(false);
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

void SdlRenderer::windowQuad(SDL_Texture* tex, const SDL_FRect& e, Color color, float u0,
                             float v0, float u1, float v1) {
  // Corners as quad() lays them: lower left, lower right, upper right, upper left.
  const SDL_FPoint at[4] = {{e.x, e.y + e.h}, {e.x + e.w, e.y + e.h}, {e.x + e.w, e.y}, {e.x, e.y}};
  const float us[4] = {u0, u1, u1, u0}, vs[4] = {v1, v1, v0, v0};
  const SDL_Color col = toSdl(color);
  SDL_Vertex v[4];
  for (int i = 0; i < 4; ++i) v[i] = {at[i], col, {us[i], vs[i]}};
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

void SdlRenderer::draw(const DrawList& list, const Letterbox& box, float viewW, float viewH) {
  box_ = box;
  poses_ = &list.poses;
  clock_ = fixedStep_ > 0 ? float(double(frame_) * fixedStep_)
                          : float(SDL_GetTicks64() % 3600000u) / 1000.0f;
  sx_ = viewW > 0 ? float(box.w) / viewW : 1;
  sy_ = viewH > 0 ? float(box.h) / viewH : 1;
  background_ = toSdl(list.background);
  drawnYet_ = false;
  backgroundDone_ = false;
  clipIsView_ = true;
  SDL_Rect view{box.x, box.y, box.w, box.h};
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
  paintBackground(false);
  flush();
  SDL_RenderSetClipRect(r_, nullptr);
}

void SdlRenderer::paintBackground(bool coveredWhole) {
  if (backgroundDone_) return;
  backgroundDone_ = true;
  int ow = 0, oh = 0;
  if (SDL_GetRendererOutputSize(r_, &ow, &oh) != 0) ow = oh = 0;
  const bool bars = !(box_.x <= 0 && box_.y <= 0 && box_.x + box_.w >= ow && box_.y + box_.h >= oh);
  if (coveredWhole && !bars) return;
  // Nothing is waiting to be drawn yet: these passes come first.
  const SDL_Rect view{box_.x, box_.y, box_.w, box_.h};
  SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(r_, 0, 0, 0, 255);
  SDL_RenderClear(r_);
  ++counts_.backgroundPasses;
  if (!coveredWhole) {
    // The whole view, whatever clip the list has set before its first picture.
    SDL_Rect kept{};
    const bool clipped = SDL_RenderIsClipEnabled(r_) == SDL_TRUE;
    SDL_RenderGetClipRect(r_, &kept);
    SDL_SetRenderDrawColor(r_, background_.r, background_.g, background_.b, 255);
    SDL_RenderSetClipRect(r_, &view);
    SDL_RenderFillRect(r_, &view);
    SDL_RenderSetClipRect(r_, clipped ? &kept : nullptr);
    ++counts_.backgroundPasses;
  }
  SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_BLEND);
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
