/*
 * Gives the sample town its tile rules on top of SampleTileMap. The constructor hands the base the
 * town's layer numbers and tile ids, and the overrides answer its questions about walls, floors,
 * sight and map colours by testing the id a cell holds on one or two layers. BuildMap loads the
 * map named by MapJsonToLoad or falls back to a room, and DrawEdge then dresses a loaded map.
 * Build adjusts the drawing order once the base has built the layers. The id tables are tied to
 * the layout of the tile sheet, so moving tiles there means changing them here.
 */
#include "tilemap/TownTileMap.hpp"

#include <algorithm>

#include "platform/render/MeshRenderer.hpp"
#include "tilemap/Colors.hpp"
#include "tilemap/Utility.hpp"

using Delve::Color;
using Delve::Colors;
using Delve::TileFlags;
using Delve::Vector2;
using Random = Delve::Utility::Random;
namespace T = TownTile;

void TownTileMap::describe(plat::Describe<TownTileMap>& d) {
  d.base<Delve::SampleTileMap>().field("MapJsonToLoad", &TownTileMap::MapJsonToLoad);
}

// Designated initialisers must follow the order in which the base's struct declares its members.
// The layers are cast because the base takes plain numbers rather than this class's Layer.
TownTileMap::TownTileMap()
    : SampleTileMap({.back = int32_t(Layer::Back),
                     .fore = int32_t(Layer::Fore),
                     .light = int32_t(Layer::Light),
                     .lightMin = T::Light0,
                     .lightRadius = 7,
                     .lightEdge = 1,  // the outermost ring takes no light
                     .bannerA = T::BannerA0,
                     .bed = T::Bed,
                     .bannerB = T::BannerB0,
                     .table = T::Table,
                     .rug = T::Rug2,
                     .chair = T::Chair0,
                     .stairsDown = {T::StairsDown, T::GrassStairsDown, T::DesertStairsDown,
                                    T::TownStairsDown, T::NightGrassStairsDown,
                                    T::NightDesertStairsDown},
                     .stairsUp = {T::StairsUp, T::GrassStairsUp, T::DesertStairsUp,
                                  T::NightGrassStairsUp, T::NightDesertStairsUp}}) {}

namespace {

// Both ends are included.
bool In(int32_t v, int32_t lo, int32_t hi) { return v >= lo && v <= hi; }

// A run of ids from `first`, `count` long.
std::vector<int32_t> Run(int32_t first, int32_t count, int32_t step = 1) {
  // A negative step counts down: Run(1925, 6, -1) gives 1925 to 1920. A step of 2 takes every
  // other id.
  std::vector<int32_t> out;
  for (int32_t i = 0; i < count; ++i) out.push_back(first + i * step);
  return out;
}

std::vector<int32_t> Repeat(const std::vector<int32_t>& v, int times) {
  std::vector<int32_t> out;
  for (int i = 0; i < times; ++i) out.insert(out.end(), v.begin(), v.end());
  return out;
}

// Fore pieces that stop walking and sight; town doors (sight only); fence grids (walking only).
bool ForeBlocksBoth(int32_t t) {
  return t == 2530 || t == 2531 || t == 2595 || t == 2601 || t == 2602 || t == 2666 ||
         In(t, 2915, 2917) || t == 2979 || t == 2981 || t == 3238;
}
// Shared by the sight test and IsDoorTown, so an id added here becomes a door and blocks sight at
// once.
bool IsTownDoorTile(int32_t t) { return t == 2594 || t == 2665 || t == 2980; }
// 3366 is the one id in the run 3360 to 3372 that this table lets through.
bool ForeBlocksWalking(int32_t t) {
  return t == 3168 || t == 3180 || t == 3232 || t == 3237 || t == 3239 || t == 3244 || t == 3296 ||
         t == 3301 || t == 3303 || t == 3308 || (In(t, 3360, 3372) && t != 3366) || t == 3428 ||
         t == 3429 || t == 3431 || t == 3432;
}
// Tree trunks: dead and stone trees stop both; pines and the outhouse piece only sight.
bool TreeBlocksBoth(int32_t t) { return In(t, 1400, 1402) || In(t, 1528, 1530); }
bool TreeBlocksSight(int32_t t) { return In(t, 1619, 1621) || t == 2855; }

}  // namespace

// Each entry holds a speed, one or more sequences of tile ids, and a flag that is true for the
// water runs alone.
std::optional<std::vector<Delve::TileMap::Animation>> TownTileMap::GetAnimations() {
  std::vector<Animation> a;
  a.push_back({_torchSpeed, {Run(17, 4)}, false});
  // Three sequences: 1920 up to 1925, six frames resting on 1920, then back down. The next entry
  // does the same with five frames from 1926.
  a.push_back(
      {_bannerSpeed, {Run(1920, 6), std::vector<int32_t>(6, 1920), Run(1925, 6, -1)}, false});
  a.push_back(
      {_bannerSpeed, {Run(1926, 5), std::vector<int32_t>(5, 1926), Run(1930, 5, -1)}, false});
  // Eight runs of seven ids, starting at 2112, 2119 and so on to 2161. They cover 2112 to 2167
  // without a gap, the same ids that IsWaterShallow and IsWaterDeep share out between them.
  for (int32_t first = 2112; first <= 2161; first += 7)
    a.push_back({_waterSpeed, {Run(first, 7)}, true});
  // The starts come in pairs 8 apart, so 2816 and 2824 together cover 2816 to 2831. The next pair
  // lies 64 ids on, one row down the sheet.
  for (int32_t first : {2816, 2824, 2880, 2888, 2944, 2952, 3008, 3016, 3072, 3080,
                        3136, 3144, 3200, 3208, 3264, 3272, 3328, 3336, 3392, 3400})
    a.push_back({_fogSpeed, {Run(first, 8)}, false});
  a.push_back({8, {Run(1768, 5)}, false});  // portal
  a.push_back({8, {Run(3169, 5)}, false});  // bugs
  a.push_back({8, {Run(1984, 6)}, false});  // fountain
  const std::vector<int32_t> shortFlicker = {3240, 3241, 3242, 3241};
  const std::vector<int32_t> longFlicker = {3240, 3241, 3242, 3243, 3242, 3241};
  // Eight sequences: each flicker once and three times over, then steady stretches of 20 and 40
  // frames on 3240 and on 3243.
  a.push_back({_lampSpeed,
               {shortFlicker, Repeat(shortFlicker, 3), longFlicker, Repeat(longFlicker, 3),
                std::vector<int32_t>(20, 3240), std::vector<int32_t>(40, 3240),
                std::vector<int32_t>(20, 3243), std::vector<int32_t>(40, 3243)},
               false});
  // The runs with step 2 interleave: 2513, 2515 to 2523 and 2514, 2516 to 2524. Two neighbouring
  // tiles thus advance by the same amount and never share an id.
  for (const std::vector<int32_t>& smoke :
       {Run(2705, 9), Run(2769, 9), Run(2513, 6, 2), Run(2514, 6, 2), Run(2577, 6, 2),
        Run(2578, 6, 2), Run(2641, 5, 2), Run(2642, 5, 2), Run(2327, 6), Run(2391, 6), Run(2455, 6),
        Run(2321, 6), Run(2385, 6)})
    a.push_back({_smokeSpeed, {smoke}, false});
  return a;
}

// Pieces that stop both are tested first, then the table for the question asked. Fore tile 2594, a
// town door, gives true for light and false for walking; 3168 gives the reverse when the tree
// layer is clear. Opaque asks with light true and IsOtherWall with light false, so a change here
// alters both.
bool TownTileMap::IsTownBlocked(int32_t index, bool light) const {
  const int32_t fore = At(Layer::Fore, index), tree = At(Layer::Tree, index);
  if (ForeBlocksBoth(fore) || TreeBlocksBoth(tree)) return true;
  if (light) return IsTownDoorTile(fore) || TreeBlocksSight(tree);
  return ForeBlocksWalking(fore);
}

// Sight is decided by the town tables alone. The walking table is not asked here directly:
// IsOtherWall hands it to the base class.
bool TownTileMap::Blocked(int32_t index, bool light) {
  if (light) return IsTownBlocked(index, true);
  return IsWall(index) || IsDoorShut(index);
}

bool TownTileMap::IsDoorTown(int32_t index) const { return IsTownDoorTile(At(Layer::Fore, index)); }
bool TownTileMap::IsDoor(int32_t index) {
  return IsDoorOpen(index) || IsDoorShut(index) || IsDoorTown(index);
}

// The single ids 2337, 2338, 2341 and 2344 recur 64 further on, one sheet row down, as 2401, 2402,
// 2405 and 2408.
bool TownTileMap::IsGrass(int32_t index) const {
  const int32_t t = At(Layer::Back, index);
  return In(t, 2048, 2063) || In(t, 2277, 2280) || t == 2337 || t == 2338 || t == 2341 ||
         t == 2344 || t == 2401 || t == 2402 || t == 2405 || t == 2408 || In(t, 2469, 2472) ||
         t == 2599 || t == 2919 || In(t, 3520, 3535);
}
// A range test, so it depends on the order of the ids in TownTile: an id placed between EdgeNE and
// Edge27 counts as edge.
bool TownTileMap::IsEdge(int32_t index) const {
  return In(At(Layer::Back, index), T::EdgeNE, T::Edge27);
}
// Shallow and deep water alternate in runs of seven: (t - 2112) / 7 is even for shallow and odd
// for deep. Tile 2130 gives 2, so it is shallow.
bool TownTileMap::IsWaterShallow(int32_t t) {
  return In(t, 2112, 2118) || In(t, 2126, 2132) || In(t, 2140, 2146) || In(t, 2154, 2160);
}
bool TownTileMap::IsWaterDeep(int32_t t) {
  return In(t, 2119, 2125) || In(t, 2133, 2139) || In(t, 2147, 2153) || In(t, 2161, 2167);
}
bool TownTileMap::IsWater(int32_t index) const {
  const int32_t t = At(Layer::SplitBackWater, index);
  return IsWaterShallow(t) || IsWaterDeep(t);
}

std::optional<Color> TownTileMap::OtherMapColor(int32_t index, bool screen) {
  // The edge test comes first and wins over water. On the view's outline it is skipped, so such a
  // cell can still be coloured as water.
  if (IsEdge(index) && !screen) return Colors::ButtonBlue;
  if (IsWater(index)) {
    const Color c = Colors::MapWaterLight;
    return Color(c.r, c.g, c.b, _dim);
  }
  return std::nullopt;
}

int32_t TownTileMap::RandomEdge() { return T::Edge0 + Random::Next(28); }
// The first tile comes up about a third of the time, the next seven share 44 percent (about 6
// percent each) and the last 28 share 22 percent (under 1 percent each).
int32_t TownTileMap::RandomEdgeInside() {
  const auto r = static_cast<float>(Random::NextDouble());
  if (r < 0.333f) return T::InsideEdge0;
  if (r < 0.777f) return T::InsideEdge1 + Random::Next(7);
  return T::InsideEdge8 + Random::Next(28);
}
int32_t TownTileMap::RandomEdgeInsideCorner() { return T::InsideEdgeCorner0 + Random::Next(22); }

// Needs State to hold the loaded map, since the rings are placed from its width and height. The
// outermost ring replaces tiles on the Back layer, while the ring inside it goes on the Edge layer
// and leaves the ground beneath in place. Row 0 is the bottom.
void TownTileMap::DrawEdge() {
  const int32_t w = State.Width, h = State.Height;
  const auto back = int32_t(Layer::Back), edge = int32_t(Layer::Edge);
  auto flags = [](int bits) { return static_cast<TileFlags>(bits); };
  auto bits = [](TileFlags f) { return static_cast<int>(f); };
  const int flipX = 1, flipY = 2, rot90 = 4;
  for (int32_t y = 0; y < h; ++y)
    for (int32_t x = 0; x < w; ++x) {
      const bool left = x == 0, right = x == w - 1, bottom = y == 0, top = y == h - 1;
      if (left || right || bottom || top) {
        // Each outer corner has a tile of its own and is set without flags.
        if ((left || right) && (bottom || top)) {
          const int32_t corner =
              left ? (bottom ? T::EdgeSW : T::EdgeNW) : (bottom ? T::EdgeSE : T::EdgeNE);
          SetTile(back, x, y, corner);
          continue;
        }
        const int32_t tile = RandomEdge();
        SetTile(back, x, y, tile, RandomFlipX());
        // The top side uses the tile as drawn, the bottom flips it in Y, and the left and right
        // sides turn it by 90 degrees. The random flip is in X for the horizontal sides and in Y
        // for the vertical ones.
        int f = 0;
        if (left) f = rot90 | bits(RandomFlipY());
        if (right) f = flipX | rot90 | bits(RandomFlipY());
        if (bottom) f = flipY | bits(RandomFlipX());
        if (top) f = bits(RandomFlipX());
        SetTile(back, x, y, tile, flags(f));
        continue;
      }
      const bool l1 = x == 1, r1 = x == w - 2, b1 = y == 1, t1 = y == h - 2;
      if (!(l1 || r1 || b1 || t1)) continue;
      if ((l1 || r1) && (b1 || t1)) {
        // One corner tile serves all four inner corners. The top left uses it as drawn, marked by
        // -1 so that SetTile is called without flags; bottom left gets 2, bottom right 3 and top
        // right 7.
        const int f = l1 ? (b1 ? flipY : -1) : (b1 ? flipX | flipY : flipX | flipY | rot90);
        const int32_t tile = RandomEdgeInsideCorner();
        if (f < 0)
          SetTile(edge, x, y, tile);
        else
          SetTile(edge, x, y, tile, flags(f));
        continue;
      }
      const int32_t tile = RandomEdgeInside();
      int f = 0;
      if (l1) f = rot90 | bits(RandomFlipY());
      if (r1) f = flipX | rot90 | bits(RandomFlipY());
      if (b1) f = flipY | bits(RandomFlipX());
      if (t1) f = bits(RandomFlipX());
      SetTile(edge, x, y, tile, flags(f));
    }
}

bool TownTileMap::Build(Delve::StateMap map) {
  if (!Delve::SampleTileMap::Build(std::move(map))) return false;
  const auto light = size_t(Layer::Light), edge = size_t(Layer::Edge);
  // Both layers must exist and have a renderer, otherwise the order is left alone. Swapping the
  // two values, rather than choosing new ones, keeps them clear of the other layers' orders.
  if (_layers.size() > std::max(light, edge))
    if (plat::MeshRenderer* l = _layers[light].get())
      if (plat::MeshRenderer* e = _layers[edge].get()) {
        const int order = l->sortingOrder;
        l->sortingOrder = int(e->sortingOrder);
        e->sortingOrder = order;
      }
  return true;
}

bool TownTileMap::BuildMap() {
  bool loaded = false;
  // `loaded` and the result are separate answers: the fallback room can be usable without having
  // been loaded, and then it gets no edge.
  const bool usable = BuildMapFrom(MapJsonToLoad, &Delve::TileMap::LoadJson, loaded);
  if (loaded) DrawEdge();
  return usable;
}
