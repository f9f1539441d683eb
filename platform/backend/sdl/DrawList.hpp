#pragma once
// What the desktop renderer draws in one frame: a list of commands in drawing order (the
// producers sort them: world renderers by layer and order, then the UI canvases). Positions are
// game view pixels with the origin at the lower left, y up, as the game's screen coordinates.
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/core/Math.hpp"
#include "platform/render/ArtMap.hpp"

namespace plat::sdl {

// A stamp no other image content had before in this process.
uint64_t newPixelVersion();

// Pixels made by code (RGBA8, rows from the top, point filtered). `version` is set from
// newPixelVersion() whenever the pixels change, so the uploaded copy is refreshed.
struct PixelImage {
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;
  uint64_t version = 0;
};

struct SpriteCmd {
  // A name from the sprite catalog (or the art's mapping), which holds it while the frame's
  // list is drawn.
  std::string_view sprite;
  Vec2 center;
  Vec2 size;           // pixels
  float rotation = 0;  // degrees, counter-clockwise
  Color color;
  bool flipX = false, flipY = false;
  // Placed by its corners instead (lower left, lower right, upper right, upper left of the
  // image), for sprites under any transform.
  bool useCorners = false;
  Vec2 corners[4];
  // A part of an image instead of the catalog's placeholder (uv: lower left, then size; v up).
  const PixelImage* image = nullptr;
  Rect uv{0, 0, 1, 1};
  // Where the object's figure stands (an index into the list's poses; -1 none), for sprites
  // the art shows in frames.
  int pose = -1;
};

struct MeshCmd {
  std::vector<Vec2> positions;          // pixels
  std::vector<Vec2> uvs;                // 0..1, v up (the texture's bottom row is v = 0)
  std::vector<Color> colors;            // per vertex; empty: `color` for all
  std::vector<int> indices;             // triangles
  const PixelImage* texture = nullptr;  // null: plain colour
  Color color;
};

enum class TextAlign {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};

struct TextSpan {
  std::string text;  // UTF-8; "\n" breaks the line
  Color color;
};

struct TextCmd {
  std::vector<TextSpan> runs;
  Rect rect;            // the box the text is aligned in; a zero-size box aligns at a point
  float fontSize = 24;  // pixels
  TextAlign align = TextAlign::MiddleCenter;
  int lineColumn = -1;  // lines inside the block: 0 left, 1 centre, 2 right; -1 as `align`
  bool wrap = false;    // break lines at the box's width
  float rotation = 0;   // degrees, about the box's centre
};

enum class FillMethod { None, Horizontal, Vertical, Radial360 };

struct ImageCmd {
  Rect rect;
  std::string sprite;  // empty: a plain rectangle of `color`
  Color color;
  FillMethod fill = FillMethod::None;
  float fillAmount = 1;  // 0..1
  int fillOrigin = 0;    // horizontal: 0 left, 1 right; vertical: 0 bottom, 1 top;
                         // radial: 0 bottom, 1 right, 2 top, 3 left
  bool clockwise = true;
  float rotation = 0;
  // When given, the visible part as a convex polygon in the unit square (0..1, y up) instead
  // of `fill`.
  std::vector<Vec2> polygon;
  int pose = -1;  // as SpriteCmd's
};

struct ParticleQuad {
  Vec2 center;
  float size = 4;
  float rotation = 0;
  float length = 0;  // above `size`: a streak this long along `rotation`
  Color color;
};

struct ParticlesCmd {
  std::string sprite;  // empty: soft round dots
  std::vector<ParticleQuad> particles;
};

// Limits what follows to a rectangle of the view (a camera's viewport, a masked panel); an
// empty rectangle lifts the limit.
struct ClipCmd {
  Rect rect;
};

using DrawCmd = std::variant<SpriteCmd, MeshCmd, TextCmd, ImageCmd, ParticlesCmd, ClipCmd>;

struct DrawList;
// With the art on: the sprite an object shows in place of `sprite` (the mapping's "objects";
// the placeholder's tint is dropped, its alpha kept), and, for pictures in frames, where its
// figure stands, kept in the list's poses as `pose`.
void artPoseFor(const ArtMap& map, const GameObject& obj, std::string_view& sprite, Color& color,
                int& pose, DrawList& list);

struct DrawList {
  Color background{0.1f, 0.12f, 0.16f, 1};
  std::vector<DrawCmd> cmds;
  std::vector<FigurePose> poses;
  void clear() {
    cmds.clear();
    poses.clear();
  }
};

}  // namespace plat::sdl
