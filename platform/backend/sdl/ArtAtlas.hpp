#pragma once
// The pictures of the art set as the renderer draws them: each file (per side: recoloured to
// the side's team colour) is read on first use and packed into 1024 × 1024 atlas pages, so a
// picture costs a file read once and never again. A page's pixels live in its texture only:
// the atlas holds a picture's pixels until the renderer has given them to the texture.
#include <array>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/backend/sdl/DrawList.hpp"
#include "platform/render/ArtMap.hpp"

namespace plat::sdl {

struct ArtRegion {
  const PixelImage* page = nullptr;
  float u0 = 0, v0 = 0, u1 = 1, v1 = 1;  // texture coordinates, rows from the top
  int width = 0, height = 0;             // pixels of the picture
  // What the picture shows: the bounds of its pixels that are not (nearly) clear, in pixels
  // from its top-left corner (the whole picture when nothing is visible).
  int visX0 = 0, visY0 = 0, visX1 = 0, visY1 = 0;
  // The bounds of its pixels that are not wholly clear (empty when none is): outside them,
  // drawing the picture changes nothing.
  int inkX0 = 0, inkY0 = 0, inkX1 = 0, inkY1 = 0;
  // The ink's rows in up to kBands bands, one above the other from the top, each with the
  // columns that are not wholly clear in its rows and the row on either side of them (which
  // linear filtering reaches): a figure is drawn as these strips, not its whole ink box.
  static constexpr int kBands = 4;
  struct Band {
    int x0 = 0, x1 = 0, y0 = 0, y1 = 0;  // pixels from the top-left corner; x1 <= x0: clear
  };
  std::array<Band, kBands> bands{};
  int bandCount = 0;
};

class ArtAtlas {
 public:
  static constexpr int kPageSize = 1024;
  // `keepPixels`: the pages' images hold their pixels too, for a tool that reads them.
  explicit ArtAtlas(bool keepPixels = false) : keepPixels_(keepPixels) {}
  // The picture `file` of `map` recoloured for `side` ("" as it is), with its frame and dark
  // ground cleared when `cutout`; null (said once per file) when it cannot be read.
  const ArtRegion* region(const ArtMap& map, const std::string& file, const std::string& side,
                          bool cutout = false);
  // A picture made by code (a placeholder's shape: the enemies' shadows and bars) on pages of
  // such pictures, which draw point filtered as they always did, so that a frame's shadows,
  // bars and shapes share one texture; placed again when its pixels change. Null when it has
  // no pixels.
  const ArtRegion* coded(const PixelImage& img);
  // A page of pictures made by code.
  bool pointFiltered(const PixelImage* page) const;
  size_t pages() const;  // of the art set's pictures
  // The pictures placed on a page since the last call (its texture takes them, over clear
  // texels), handed over: the atlas keeps no copy.
  struct Placed {
    int x = 0, y = 0, w = 0, h = 0;
    std::vector<uint8_t> rgba;  // w × h, rows from the top
  };
  std::vector<Placed> takePlaced(const PixelImage* page);
  size_t pictures() const { return regions_.size(); }

 private:
  // Finds room for a w × h picture; the page and its top-left corner.
  PixelImage* place(int w, int h, int& x, int& y, bool coded);
  // Places w × h RGBA rows (taken) on a page and says where.
  void put(std::vector<uint8_t> px, int w, int h, bool coded, ArtRegion& out);
  struct Page {
    std::unique_ptr<PixelImage> image;
    int shelfY = 0, shelfH = 0, cursorX = 0;
    std::vector<Placed> placed;  // not in the texture yet
    bool coded = false;
  };
  std::vector<Page> pages_;
  bool keepPixels_ = false;
  struct Coded {
    uint64_t version = 0;
    ArtRegion region;
  };
  std::unordered_map<const PixelImage*, Coded> coded_;
  std::unordered_map<std::string, std::unique_ptr<ArtRegion>> regions_;  // null: unreadable
  std::unordered_map<std::string, ColorMap> sideMaps_;
  std::unordered_set<std::string> told_;  // files said to be unreadable
};

}  // namespace plat::sdl
