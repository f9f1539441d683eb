#pragma once
// Draws a frame's DrawList into the letterboxed view of an SDL renderer, every command through
// SDL_RenderGeometry: catalog sprites as made-by-code placeholder images, meshes with their UVs
// on code-made textures, texts, images with fill amounts, particles. Its definitions are in
// SdlRenderer.cpp (textures, the triangle queue, meshes, texts, the frame), SdlRendererArt.cpp
// (the art set's pictures) and SdlRendererGrounds.cpp (composed grounds).
#include <SDL.h>

#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/backend/sdl/ArtAtlas.hpp"
#include "platform/backend/sdl/DrawList.hpp"
#include "platform/backend/sdl/GeometryRuns.hpp"
#include "platform/render/PictureParts.hpp"
#include "platform/backend/sdl/Letterbox.hpp"
#include "platform/backend/sdl/PlaceholderArt.hpp"
#include "platform/backend/sdl/TextRenderer.hpp"

namespace plat::sdl {

class SdlRenderer {
 public:
  explicit SdlRenderer(SDL_Renderer* r);
  ~SdlRenderer();
  SdlRenderer(const SdlRenderer&) = delete;
  SdlRenderer& operator=(const SdlRenderer&) = delete;

  // Clears the window (bars black, the view in the list's background) and draws the list.
  // `viewW`×`viewH` is the size of the game's screen the list's pixels refer to.
  void draw(const DrawList& list, const Letterbox& box, float viewW, float viewH);
  // Frees cached textures not used for a while; call once per frame.
  void endFrame();
  // > 0: the clock of art that plays by itself advances this much a frame instead of with the
  // real time, so that runs at a fixed step draw the same frames.
  void setFixedStep(float seconds) { fixedStep_ = seconds; }

  TextRenderer& text() { return *text_; }
  PlaceholderArt& art() { return art_; }
  const ArtAtlas& atlas() const { return atlas_; }
  size_t cachedTextures() const { return images_.size() + texts_.size(); }

  // What the renderer asked of SDL since it was made: geometry calls, texture uploads (whole
  // textures made and parts of atlas pages updated), grounds composed (see drawComposed) and
  // the pixels its triangles cover (the fill work, overdraw included).
  struct Counts {
    uint64_t geometryCalls = 0;
    uint64_t textureUploads = 0;
    uint64_t groundsComposed = 0;
    // Full-window passes made under the frame: the clear and the view's background fill (none
    // when an opaque ground covering the whole window is the frame's first picture).
    uint64_t backgroundPasses = 0;
    double pixelsFilled = 0;
  };
  const Counts& counts() const { return counts_; }

 private:
  struct Cached {
    SDL_Texture* tex = nullptr;
    uint64_t version = 0;
    uint64_t lastUsed = 0;
    int w = 0, h = 0;
  };
  SDL_Texture* upload(const PixelImage& img);
  // A picture made by code, on the software renderer from its place on the atlas's
  // point-filtered pages: the page's texture, with remap_ set to its place (else its own
  // texture, remap_ unset).
  SDL_Texture* coded(const PixelImage& img);
  // An atlas page's texture: made clear once, then given the pictures placed on it since.
  SDL_Texture* pageTexture(const PixelImage& page);
  // The art set's picture of a sprite name in the frame `pose` shows (null: a placeholder),
  // and the entry it belongs to.
  // What an entry shows: the union of the visible bounds of its standing frames (or of its
  // picture), in pixels around the pictures' centre, rows down. Every frame of the entry is
  // drawn at the one scale that fits this to the sprite's box, so a figure keeps its size
  // across its animations and a picture's clear surroundings take no room.
  struct ArtShape {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    std::string first;  // the first picture it was measured on (checks a cached shape)
    float width() const { return x1 - x0; }
    float height() const { return y1 - y0; }
  };
  const ArtRegion* artOf(std::string_view sprite, const FigurePose& pose,
                         const ArtEntry** entry = nullptr, bool* mirrored = nullptr,
                         const ArtShape** shape = nullptr);
  const ArtShape& shapeOf(const ArtMap& map, const ArtEntry& e, const std::string& skin,
                          const std::string& side);
  // The part of picture `r` that the shape covers, as a region of its page.
  static ArtRegion cropped(const ArtRegion& r, const ArtShape& s);
  // Whether picture `r` shows pixels past the shape `s` it is fitted by: then `out` is the part
  // with them too and `rect`, where the shape's part was fitted, grows to hold it at that scale.
  static bool reachesPast(const ArtRegion& r, const ArtShape& s, Rect& rect, ArtRegion& out);
  // Draws a sprite command with its art picture, kept to the picture's shape.
  void drawArtSprite(const SpriteCmd& c, const ArtRegion& r, const ArtEntry& e, bool mirrored,
                     const ArtShape& shape, const ArtMove& move);
  // Upright pieces of a picture (nine-sliced or repeated), its part of the atlas page mapped;
  // `tiled`: repeated at its own size, its texels taken unfiltered; `sliced`: a frame's pieces,
  // their edges on whole window pixels.
  void drawPieces(const ArtRegion& r, const std::vector<PicturePart>& pieces, Color color,
                  bool mirrored, bool tiled = false, bool sliced = false);
  // The pieces an entry that is sliced or repeated draws over `box` (empty: drawn whole).
  static std::vector<PicturePart> piecesOf(const ArtEntry& e, const ArtRegion& r, Rect box);
  // Those pieces drawn; a hollow frame over a fill of `color` within it.
  void drawPiecesOf(const ArtEntry& e, const ArtRegion& r, Rect box, Color color, bool mirrored);
  // Grounds (tiled pictures) drawn first in the frame, straight onto the view's background, one
  // after the other (the battlefield's grass, then the castle's floor within it): their pieces
  // are drawn once into a texture of their own over the same background, and that texture is
  // copied as long as nothing about them changes (the pieces lie over each other, so this fills
  // a fraction of the pixels). The pixels come out as drawing the pieces gives them: the same
  // operations in the same order at the same fractions of a pixel. drawComposed takes a ground
  // into the frame's run (false: not such a ground, draw it piece by piece); the run is settled
  // (copied, composed first when it changed, or drawn in pieces while it is still changing)
  // before anything else is drawn.
  bool drawComposed(const ArtEntry& e, const ArtRegion& r, Rect box, Color color, bool mirrored);
  void settleGrounds();
  bool composeGrounds();
  // The part of a picture that fills `box` keeping its shape (a backdrop's).
  static Rect coverPart(const ArtRegion& r, Rect box);
  // A texture from RGBA8 rows (byte order r, g, b, a).
  SDL_Texture* makeTexture(const uint8_t* rgba, int w, int h, int pitch);
  SDL_Texture* textTexture(const TextCmd& t, int sizePx, int& w, int& h);
  SDL_FPoint toWindow(Vec2 p) const;
  // Queues triangles; `box` (window pixels) bounds what they change, when tighter than their
  // corners (a picture's clear surroundings).
  void push(SDL_Texture* tex, const SDL_Vertex* v, int nv, const int* idx, int ni,
            const GeometryRuns::Box* box = nullptr);
  // Draws what is queued (before the clip, the target or a queued texture changes).
  void flush();
  const int* quadIndices(const SDL_Vertex* v) const;
  void quad(SDL_Texture* tex, Vec2 center, Vec2 size, float rotationDeg, Color color, float u0,
            float v0, float u1, float v1);
  // An upright rectangle given by its window corners (left, top, right, bottom), as they are.
  void windowQuad(SDL_Texture* tex, const SDL_FRect& edges, Color color, float u0, float v0,
                  float u1, float v1);
  void drawSprite(const SpriteCmd& c);
  void drawMesh(const MeshCmd& c);
  void drawText(const TextCmd& c);
  void drawImage(const ImageCmd& c);
  void drawImageWith(const ImageCmd& c, SDL_Texture* tex);
  const FigurePose& poseAt(int index) const;
  void drawParticles(const ParticlesCmd& c);
  void clip(const ClipCmd& c);

  SDL_Renderer* r_;
  Counts counts_;
  std::unique_ptr<TextRenderer> text_;
  PlaceholderArt art_;
  std::map<const PixelImage*, Cached> images_;
  std::map<std::string, Cached> texts_;
  PixelImage dot_;  // soft round particle
  ArtAtlas atlas_;
  std::map<const PixelImage*, SDL_Texture*> pages_;
  std::unordered_map<const void*, ArtShape> shapes_;  // by standing animation or picture
  float clock_ = 0;  // seconds, for art that plays by itself
  float fixedStep_ = 0;
  const std::vector<FigurePose>* poses_ = nullptr;  // of the list being drawn
  // While set, pushed texture coordinates (0..1) are taken inside this atlas region.
  const ArtRegion* remap_ = nullptr;
  uint64_t frame_ = 0;
  Letterbox box_;
  // SDL's software renderer: upright rectangles are drawn so that it copies their texels.
  bool software_ = false;
  float sx_ = 1, sy_ = 1;
  // The composed ground: what it shows (as of the last frame that drew one) and its texture.
  struct ComposedKey {
    const ArtEntry* entry = nullptr;
    const PixelImage* page = nullptr;
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
    SDL_FRect box{};  // window pixels
    SDL_Rect target{};
    Uint32 color = 0, background = 0;
    bool mirrored = false;
    bool operator==(const ComposedKey& o) const;
  };
  struct Ground {
    ArtRegion region;
    Rect box;
    Color color;
    ComposedKey key;
  };
  std::vector<Ground> grounds_;  // this frame's run, not drawn yet
  std::vector<ComposedKey> groundKeys_, lastGroundKeys_, composedKeys_;
  bool settling_ = false;
  SDL_Texture* composed_ = nullptr;
  int composedW_ = 0, composedH_ = 0;
  bool drawnYet_ = false;   // anything pushed since the view was cleared
  // The clear and the background wait for the frame's first picture: an opaque ground that
  // covers the whole window hides them, and they are left out.
  bool backgroundDone_ = false;
  void paintBackground(bool coveredWhole);
  bool clipIsView_ = true;  // the clip is the whole view
  SDL_Color background_{};
  Vec2 origin_;  // window pixels subtracted from every position (drawing into the composed)
  // The frame's triangles, in runs of one texture.
  GeometryRuns runs_;
  std::vector<SDL_Vertex> remapped_;
};

}  // namespace plat::sdl
