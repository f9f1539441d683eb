/*
 * Turns picture files and images made by code into regions of shared pages. `region` decodes a
 * file, recolours it, cuts it out, measures it and passes it to `put`, while `coded` passes its
 * pixels on unmeasured. `put` gets room from `place`, stamps the page with a new version and
 * queues the pixels there until `takePlaced` moves them out. The two kinds of picture never share
 * a page, because filtering is chosen per page. Results are kept by key or image address, so a
 * repeated request is mostly a lookup.
 */
#include "platform/backend/sdl/ArtAtlas.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstring>
#include <utility>

#include "platform/core/Log.hpp"
#include "platform/render/PictureHeader.hpp"
#include "platform/resources/Resources.hpp"

namespace plat::sdl {

namespace {
constexpr int kGap = 1;  // clear texels between pictures, so filtering never bleeds
constexpr uint8_t kVisibleAlpha = 16;  // fainter pixels (soft shadows, glow edges) do not count

// The ink's bands (see ArtRegion::bands), about 8 rows or more each.
void inkBands(const std::vector<uint8_t>& px, int w, ArtRegion& r) {
  const int rows = r.inkY1 - r.inkY0;
  // 20 rows of ink give 20 / 8 = 2 bands, 5 rows still give 1, and 100 rows stop at 4 bands of 25.
  const int n = std::clamp(rows / 8, 1, ArtRegion::kBands);
  auto columns = [&](int y0, int y1, int& x0, int& x1) {
    // The range starts inverted, so a band without ink keeps x1 <= x0, which marks it as clear.
    x0 = w;
    x1 = 0;
    for (int y = std::max(r.inkY0, y0); y < std::min(r.inkY1, y1); ++y) {
      const uint8_t* row = &px[size_t(y) * size_t(w) * 4];
      for (int x = r.inkX0; x < r.inkX1; ++x)
        if (row[size_t(x) * 4 + 3] != 0) {
          x0 = std::min(x0, x);
          x1 = std::max(x1, x + 1);
        }
    }
  };
  r.bandCount = n;
  for (int b = 0; b < n; ++b) {
    ArtRegion::Band& band = r.bands[size_t(b)];
    // Multiplying before dividing spreads the remainder and makes each band end where the next
    // begins: 35 rows in 4 bands start at 0, 8, 17 and 26, and the last ends at 35.
    band.y0 = r.inkY0 + rows * b / n;
    band.y1 = r.inkY0 + rows * (b + 1) / n;
    columns(band.y0 - 1, band.y1 + 1, band.x0, band.x1);
  }
}

// The bounds of a picture's visible pixels (the whole picture when none is).
void visibleBounds(const std::vector<uint8_t>& px, int w, int h, ArtRegion& r) {
  // Two boxes are gathered in one pass: x0.. for pixels of at least kVisibleAlpha, ix0.. for those
  // above zero. Both start inverted, and their far edges lie one past the last pixel.
  int x0 = w, y0 = h, x1 = 0, y1 = 0;
  int ix0 = w, iy0 = h, ix1 = 0, iy1 = 0;
  for (int y = 0; y < h; ++y) {
    const uint8_t* row = &px[size_t(y) * size_t(w) * 4];
    for (int x = 0; x < w; ++x) {
      const uint8_t a = row[size_t(x) * 4 + 3];
      if (a == 0) continue;
      ix0 = std::min(ix0, x);
      ix1 = std::max(ix1, x + 1);
      iy0 = std::min(iy0, y);
      iy1 = std::max(iy1, y + 1);
      if (a >= kVisibleAlpha) {
        x0 = std::min(x0, x);
        x1 = std::max(x1, x + 1);
        y0 = std::min(y0, y);
        y1 = std::max(y1, y + 1);
      }
    }
  }
  // Without ink the region keeps its zero ink box and a band count of 0.
  if (ix1 > ix0 && iy1 > iy0) {
    r.inkX0 = ix0;
    r.inkY0 = iy0;
    r.inkX1 = ix1;
    r.inkY1 = iy1;
    inkBands(px, w, r);
  }
  if (x1 <= x0 || y1 <= y0) {
    x0 = y0 = 0;
    x1 = w;
    y1 = h;
  }
  r.visX0 = x0;
  r.visY0 = y0;
  r.visX1 = x1;
  r.visY1 = y1;
}

// Decodes a picture file of the set: read whole (a regular file, within the size limit),
// known by its first bytes as a PNG or JPEG whose size fits a page, and decoded by that
// format's reader alone. Null with `why` otherwise.
SDL_Surface* decodePicture(const std::string& path, std::string& why) {
  auto bytes = Resources::readFile(path, why, picture::kMaxFileBytes);
  if (!bytes) return nullptr;
  auto header = picture::readHeader(*bytes, why);
  if (!header) return nullptr;
  why = picture::endProblem(*bytes, header->format);
  if (!why.empty()) return nullptr;
  // The stream reads directly from `bytes`, which therefore has to outlive the decoding.
  SDL_RWops* rw = SDL_RWFromConstMem(bytes->data(), int(bytes->size()));
  SDL_Surface* s = !rw ? nullptr
                   : header->format == PictureHeader::Format::Png ? IMG_LoadPNG_RW(rw)
                                                                   : IMG_LoadJPG_RW(rw);
  // These loaders leave the stream open, so it is closed here whether or not they succeeded.
  if (rw) SDL_RWclose(rw);
  // The checks before decoding went by the header's size, so a surface of another size is refused.
  // Setting SDL's error lets the line below report it like a decoder's own failure.
  if (s && (s->w != header->width || s->h != header->height)) {
    SDL_FreeSurface(s);
    SDL_SetError("its pixels do not match its header");
    s = nullptr;
  }
  if (!s) why = std::string("a damaged picture: ") + SDL_GetError();
  return s;
}

// A framed icon's frame (its outer rim) and the dark ground around what it shows become clear:
// every pixel reached from the rim through dark pixels.
void cutOut(std::vector<uint8_t>& px, int w, int h) {
  constexpr int kRim = 4;
  constexpr int kDark = 52;  // root-mean-square distance from black, of 255
  auto at = [&](int x, int y) { return &px[(size_t(y) * size_t(w) + size_t(x)) * 4]; };
  auto dark = [&](const uint8_t* p) {
    const int r = p[0], g = p[1], b = p[2];
    // Comparing squares saves the root: the limit is 3 × 52 × 52 = 8112, so a grey of 51 (7803) is
    // dark and one of 52 (8112) is not.
    return r * r + g * g + b * b < 3 * kDark * kDark;
  };
  std::vector<uint8_t> seen(size_t(w) * size_t(h), 0);
  std::vector<std::pair<int, int>> todo;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      if (x < kRim || y < kRim || x >= w - kRim || y >= h - kRim) {
        at(x, y)[3] = 0;
        seen[size_t(y) * size_t(w) + size_t(x)] = 1;
        // The fill starts from the rim's innermost ring only; the pixels outside it are already
        // cleared and seen.
        if (x == kRim - 1 || y == kRim - 1 || x == w - kRim || y == h - kRim) todo.push_back({x, y});
      }
  while (!todo.empty()) {
    auto [x, y] = todo.back();
    todo.pop_back();
    const int nx[4] = {x + 1, x - 1, x, x}, ny[4] = {y, y, y + 1, y - 1};
    for (int i = 0; i < 4; ++i) {
      if (nx[i] < 0 || ny[i] < 0 || nx[i] >= w || ny[i] >= h) continue;
      uint8_t& s = seen[size_t(ny[i]) * size_t(w) + size_t(nx[i])];
      if (s) continue;
      // Marked before the colour test, so each pixel is judged once, even a bright one that stops
      // the fill.
      s = 1;
      uint8_t* p = at(nx[i], ny[i]);
      // Pixels that are already clear let the fill through whatever their colour. Dark areas
      // enclosed by bright pixels are not reached and stay.
      if (p[3] != 0 && !dark(p)) continue;
      p[3] = 0;
      todo.push_back({nx[i], ny[i]});
    }
  }
}
}  // namespace

// The exchange leaves the page's list empty, so pixels are handed out once; an unknown page gives
// an empty list.
std::vector<ArtAtlas::Placed> ArtAtlas::takePlaced(const PixelImage* page) {
  for (Page& p : pages_)
    if (p.image.get() == page) return std::exchange(p.placed, {});
  return {};
}

PixelImage* ArtAtlas::place(int w, int h, int& x, int& y, bool coded) {
  // A picture larger than kPageSize gets a page grown to fit it: 1500 × 300 opens one of 1500 ×
  // 1024.
  const int pw = std::max(kPageSize, w), ph = std::max(kPageSize, h);
  for (Page& p : pages_) {
    if (p.coded != coded) continue;
    const int pageW = p.image->width, pageH = p.image->height;
    // Pages fill in shelves from the top. The open shelf may still grow taller, because nothing
    // has been placed below it yet.
    if (p.cursorX + w <= pageW && p.shelfY + std::max(p.shelfH, h) <= pageH) {
      x = p.cursorX;
      y = p.shelfY;
      p.cursorX += w + kGap;
      p.shelfH = std::max(p.shelfH, h);
      return p.image.get();
    }
    // Otherwise a new shelf opens below: after one at row 0 that is 60 high, the next starts at
    // row 61. Room left at the end of the closed shelf is not used again.
    if (w <= pageW && p.shelfY + p.shelfH + kGap + h <= pageH) {
      p.shelfY += p.shelfH + kGap;
      p.shelfH = h;
      x = 0;
      y = p.shelfY;
      p.cursorX = w + kGap;
      return p.image.get();
    }
  }
  Page p;
  p.image = std::make_unique<PixelImage>();
  p.image->width = pw;
  p.image->height = ph;
  // Without `keepPixels_` the image carries only its size and version, and `rgba` stays empty.
  if (keepPixels_) p.image->rgba.assign(size_t(pw) * size_t(ph) * 4, 0);
  p.shelfH = h;
  p.cursorX = w + kGap;
  p.coded = coded;
  x = y = 0;
  pages_.push_back(std::move(p));
  log::debug("art: atlas page " + std::to_string(pages_.size()) + " (" + std::to_string(pw) + "x" +
             std::to_string(ph) + ") for a " + std::to_string(w) + "x" + std::to_string(h) +
             " picture, " + std::to_string(regions_.size()) + " pictures so far");
  // The image is held by pointer, so this address stays good when `pages_` grows and moves its
  // entries.
  return pages_.back().image.get();
}

const ArtRegion* ArtAtlas::region(const ArtMap& map, const std::string& file,
                                  const std::string& side, bool cutout) {
  // For side "red" and file "a.png" the key is "red|a.png", or "cut|red|a.png" for the cutout, so
  // each variant gets its own region.
  const std::string key = (cutout ? "cut|" : "") + side + '|' + file;
  if (auto it = regions_.find(key); it != regions_.end()) return it->second.get();
  // The entry is made as null before reading, so a failure is remembered and the lookup above
  // answers null from then on.
  std::unique_ptr<ArtRegion>& slot = regions_[key];
  const std::string path = map.path(file);
  // A file that could not be read for one side is not tried again for another.
  if (told_.count(file)) return nullptr;
  std::string why;
  SDL_Surface* loaded = decodePicture(path, why);
  // On a little-endian machine this format lies in memory as R, G, B, A bytes, the order in which
  // the code below finds alpha at offset 3.
  SDL_Surface* s = loaded ? SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ABGR8888, 0) : nullptr;
  if (loaded) SDL_FreeSurface(loaded);
  if (!s || s->w <= 0 || s->h <= 0) {
    if (loaded && !s) why = std::string("cannot convert its pixels: ") + SDL_GetError();
    // Once per file, whichever sides draw it.
    if (told_.insert(file).second)
      log::warn("art: cannot read " + log::printable(path) + ": " + why +
                ": drawn as a placeholder");
    if (s) SDL_FreeSurface(s);
    return nullptr;
  }
  // Copied row by row because a surface's pitch may be wider than its pixels, while `px` is packed
  // tightly.
  std::vector<uint8_t> px(size_t(s->w) * size_t(s->h) * 4);
  for (int y = 0; y < s->h; ++y)
    std::memcpy(&px[size_t(y) * size_t(s->w) * 4],
                static_cast<const uint8_t*>(s->pixels) + size_t(y) * size_t(s->pitch),
                size_t(s->w) * 4);
  const int w = s->w, h = s->h;
  SDL_FreeSurface(s);
  // The colour map is worked out once per side name and shared by that side's pictures. An empty
  // side, or one the map does not know, leaves the colours alone.
  if (const SideColors* sc = side.empty() ? nullptr : map.side(side)) {
    auto m = sideMaps_.find(side);
    if (m == sideMaps_.end())
      m = sideMaps_.emplace(side, art::sideColorMap(ArtLibrary::get().palette(), *sc)).first;
    art::recolor(px.data(), size_t(w) * size_t(h), m->second);
  }
  // Comes after recolouring, so darkness is judged on the final colours, and before measuring, so
  // the cleared frame does not count towards the bounds.
  if (cutout) cutOut(px, w, h);
  slot = std::make_unique<ArtRegion>();
  // Has to run before `put`, which takes the pixels away.
  visibleBounds(px, w, h, *slot);
  put(std::move(px), w, h, false, *slot);
  return slot.get();
}

void ArtAtlas::put(std::vector<uint8_t> px, int w, int h, bool coded, ArtRegion& out) {
  int x = 0, y = 0;
  PixelImage* page = place(w, h, x, y, coded);
  if (keepPixels_)
    for (int row = 0; row < h; ++row)
      std::memcpy(&page->rgba[(size_t(y + row) * size_t(page->width) + size_t(x)) * 4],
                  &px[size_t(row) * size_t(w) * 4], size_t(w) * 4);
  // The new stamp marks the page as changed for whoever holds its texture.
  page->version = newPixelVersion();
  for (Page& p : pages_)
    if (p.image.get() == page) p.placed.push_back({x, y, w, h, std::move(px)});
  out.page = page;
  // A picture 256 wide at x = 512 on a 1024 page spans u 0.5 to 0.75.
  out.u0 = float(x) / float(page->width);
  out.v0 = float(y) / float(page->height);
  out.u1 = float(x + w) / float(page->width);
  out.v1 = float(y + h) / float(page->height);
  out.width = w;
  out.height = h;
}

const ArtRegion* ArtAtlas::coded(const PixelImage& img) {
  if (img.width <= 0 || img.height <= 0 ||
      img.rgba.size() < size_t(img.width) * size_t(img.height) * 4)
    return nullptr;
  // Images are known by address. The stamp tells apart a changed image, or another one at the same
  // address, provided it came from newPixelVersion().
  Coded& c = coded_[&img];
  if (!c.region.page || c.version != img.version || c.region.width != img.width ||
      c.region.height != img.height) {
    c.version = img.version;
    // `put` fills in only the page, coordinates and size, so the visible and ink bounds of these
    // regions stay zero.
    c.region = {};
    put({img.rgba.begin(), img.rgba.begin() + long(size_t(img.width) * size_t(img.height) * 4)},
        img.width, img.height, true, c.region);
  }
  return &c.region;
}

bool ArtAtlas::pointFiltered(const PixelImage* page) const {
  for (const Page& p : pages_)
    if (p.image.get() == page) return p.coded;
  return false;
}

size_t ArtAtlas::pages() const {
  return size_t(std::count_if(pages_.begin(), pages_.end(), [](const Page& p) { return !p.coded; }));
}

}  // namespace plat::sdl
