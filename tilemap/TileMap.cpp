/*
 * Keeps a tile map's plain state and draws it as one mesh per layer, whose UVs pick each tile's
 * picture from the sheet. Build comes first: it checks the state, creates the layer objects and
 * sizes the UV lists. SetTile then writes the tile, its flags and its four UVs and widens the
 * layer's changed range, which Commit uploads to the renderer, either called directly or from
 * lateUpdate. The loaders check a scratch state, build, then pass each tile through SetTile, which
 * also starts animations; an animation is a routine that in turn calls SetTile.
 */
#include "tilemap/TileMap.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <tuple>

#include "platform/core/Log.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/World.hpp"
#include "tilemap/Colors.hpp"
#include "tilemap/TmxMap.hpp"
#include "tilemap/Utility.hpp"

namespace Delve {

namespace {

int32_t Truncate(float v) { return Delve::Utility::Truncate(v); }

}  // namespace

// A copy takes the settings, the state and the shared grid, but not the layer list, UV lists,
// caches or running animations. It has to be built before it can draw, and the grid it shares
// still tells Rebuild the old width.
TileMap::TileMap(const TileMap& o)
    : plat::Component(o),
      Sheet(o.Sheet),
      SheetName(o.SheetName),
      LayerOffset(o.LayerOffset),
      LayerNames(o.LayerNames),
      LayerMaterials(o.LayerMaterials),
      Mesh(o.Mesh),
      State(o.State),
      _watchTiles(o._watchTiles) {}

void TileMap::awake() {
  _t = &transform();
  // A sheet that is already set wins over the name. When loading fails the map goes on without a
  // sheet, and its tiles get zero UVs.
  if (!Sheet && !SheetName.empty()) {
    auto sheet = std::make_shared<TileSheet>();
    std::string error;
    if (TileSheet::Load(SheetName, *sheet, error))
      Sheet = std::move(sheet);
    else
      plat::log::error("TileMap \"" + gameObject().name() + "\": " + error);
  }
  _animations = GetAnimations();
  _animationOf.clear();
  // Starts as an empty range, with the minimum above the maximum, so that without a usable
  // animation every tile id falls outside it and FindAnimation can leave early.
  _animatedMin = std::numeric_limits<int32_t>::max();
  _animatedMax = std::numeric_limits<int32_t>::min();
  if (!_animations) return;
  for (size_t a = 0; a < _animations->size(); ++a) {
    const Animation& anim = (*_animations)[a];
    // Animate divides by Fps and reads the first frame of a sequence without testing either, so
    // only animations that allow this are registered.
    bool usable = anim.Fps > 0 && !anim.Frames.empty();
    for (const auto& seq : anim.Frames) usable = usable && !seq.empty();
    if (!usable) {
      plat::log::warn("TileMap \"" + gameObject().name() + "\": animation " + std::to_string(a) +
                      " needs a positive frame rate and non-empty frame sequences; it is left out");
      continue;
    }
    // Each frame of the first sequence starts the animation, not just its first one. A state saved
    // in mid-cycle, say at 12 of 11, 12, 13, is therefore animated again when loaded.
    for (int32_t tile : anim.Frames[0]) {
      _animationOf.emplace(tile, a);
      _animatedMin = std::min(_animatedMin, tile);
      _animatedMax = std::max(_animatedMax, tile);
    }
  }
}

void TileMap::lateUpdate() {
  // SetTile with commit only sets this flag, so many edits in one frame cost a single upload for
  // each changed layer.
  if (!_dirty) return;
  _dirty = false;
  // Every layer changed since its upload goes up, committed or not: a frame with any commit
  // shows every pending change, while untouched layers cost nothing.
  for (size_t i = 0; i < _changedLayers.size(); ++i) {
    if (!_changedLayers[i].any()) continue;
    Commit(static_cast<int32_t>(i));
  }
}

// Without a list awake leaves the lookup tables empty and FindAnimation returns at once.
std::optional<std::vector<TileMap::Animation>> TileMap::GetAnimations() { return std::nullopt; }

// Returns false in every case, so a caller can log, report and leave in one statement. `out` may
// be null.
bool TileMap::Refuse(const std::string& error, std::string* out) const {
  plat::log::error("TileMap \"" + gameObject().name() + "\": " + error);
  if (out) *out = error;
  return false;
}

bool TileMap::Build(StateMap map) {
  std::string error;
  // Comes before anything is torn down, so a refused state leaves the old map standing.
  if (!map.Validate(LayerNames.size(), error)) return Refuse("cannot build: " + error, nullptr);
  // Validate has made sure that there is a first layer and that all layers have this size.
  const size_t count = map.Layers[0].Tiles.size();
  for (StateLayer& layer : map.Layers)
    if (layer.Flags.empty()) layer.Flags.assign(count, TileFlags::Nothing);

  // Routines end before the layers go: one left running would write its frames into the new map's
  // tiles.
  StopAnimations();
  stopAllRoutines();
  plat::World& world = *plat::World::current();
  // Gone at once, so nothing sees the old layers next to the new ones.
  while (transform().childCount() > 0)
    world.destroyImmediate(transform().child(transform().childCount() - 1)->gameObject());

  _layers.clear();
  _uv.clear();
  State = std::move(map);
  Mesh = MakeGridMesh(State.Width, State.Height);
  // One material showing the sheet serves all layers and is kept for later builds. It is made only
  // when no layer materials are given.
  if (LayerMaterials.empty() && !_sheetMaterial)
    _sheetMaterial = plat::Material::create(SheetTexture(), "TileSheet");
  // Goes by the names, not by the state's layers. A name beyond the state's last layer still gets
  // its object, but CheckPlace refuses edits there.
  for (size_t i = 0; i < LayerNames.size(); ++i) {
    plat::GameObject& obj = world.createObject(LayerNames[i], &transform());
    // Later layers lie further towards negative z: with an offset of 0.5, layer 3 is at z -1.5.
    // The sorting order follows the same sequence.
    obj.transform().setLocalPosition({0, 0, -float(i) * LayerOffset});
    auto& layer = obj.addComponent<plat::MeshRenderer>();
    layer.mesh = Mesh;
    layer.sortingOrder = static_cast<int>(i);
    // A single material serves all layers. With several, layers past the end of the list take the
    // last one: of two materials, layer 4 gets number 1.
    if (LayerMaterials.empty())
      layer.material = _sheetMaterial;
    else
      layer.material = LayerMaterials.size() < 2
                           ? LayerMaterials[0]
                           : LayerMaterials[std::min(i, LayerMaterials.size() - 1)];
    _layers.emplace_back(layer);
    // A copy of the grid's zero UVs, four for each tile. Building alone therefore gives no tile
    // its picture; that happens when Load or Apply passes the tiles through SetTile.
    _uv.emplace_back(Mesh->uv());
  }
  // StopAnimations has emptied this list, and FindAnimation starts nothing until it has an entry
  // for the layer again.
  _runningAnimations.assign(LayerNames.size(), {});
  _changedLayers.assign(LayerNames.size(), {});
  _dirty = false;
  return true;
}

bool TileMap::Build(int32_t width, int32_t height, int32_t x, int32_t y) {
  StateMap map;
  map.X = x;
  map.Y = y;
  map.Width = width;
  map.Height = height;
  // Tiles are allocated only for a size within the limits. Otherwise the layers stay empty, and
  // the Build called below refuses the size with its message before a huge count is ever formed.
  if (width >= 1 && width <= StateMap::MaxSize && height >= 1 && height <= StateMap::MaxSize) {
    const size_t count = size_t(width) * size_t(height);
    map.Layers.assign(LayerNames.size(),
                      StateLayer{std::vector<int32_t>(count, -1),
                                 std::vector<TileFlags>(count, TileFlags::Nothing)});
  }
  return Build(std::move(map));
}

// Takes only the size from the state: all tiles come out as -1 and the start tile is 0, 0.
bool TileMap::Build() { return Build(State.Width, State.Height, 0, 0); }

bool TileMap::Rebuild() {
  if (!Mesh) return Build(State.Width, State.Height, 0, 0);
  // State.Width may have been changed since the last build, while the grid still has the width the
  // tiles were laid out with. It has to be read before Build replaces the grid.
  const int32_t oldWidth = Truncate(Mesh->bounds().w);
  // The state is a plain value, so a copy is a deep copy.
  const StateMap copy = State;
  if (!Build(State.Width, State.Height, 0, 0)) return false;
  Apply(copy, oldWidth);
  return true;
}

// Copies tiles by position, not by index, because the width may differ: at an old width of 4,
// index 6 is tile (2, 1), which on a map 3 wide is index 5. Tiles and layers that have no place in
// the new map are dropped.
void TileMap::Apply(const StateMap& map, int32_t oldWidth) {
  if (oldWidth < 1) {
    Refuse("cannot apply a map laid out " + std::to_string(oldWidth) + " tiles wide", nullptr);
    return;
  }
  const size_t layers = std::min(map.Layers.size(), State.Layers.size());
  for (size_t l = 0; l < layers; ++l) {
    const StateLayer& from = map.Layers[l];
    for (size_t i = 0; i < from.Tiles.size(); ++i) {
      const auto x = static_cast<int32_t>(i % size_t(oldWidth));
      const auto y = static_cast<int32_t>(std::min<size_t>(i / size_t(oldWidth), INT32_MAX));
      if (!InsideMap(x, y)) continue;
      const TileFlags flags = i < from.Flags.size() ? from.Flags[i] : TileFlags::Nothing;
      SetTile(static_cast<int32_t>(l), x, y, from.Tiles[i], flags, false);
    }
  }
  Commit();
}

// Writes each tile onto itself. Ids and flags keep their values, but SetTile fills in the UVs,
// starts animations and reports the tile when tiles are watched. The upload waits for the one
// Commit at the end.
void TileMap::Load() {
  for (size_t l = 0; l < State.Layers.size(); ++l) {
    const auto layer = static_cast<int32_t>(l);
    const auto count = static_cast<int32_t>(State.Layers[l].Tiles.size());
    for (int32_t i = 0; i < count; ++i)
      SetTile(layer, i, State.Layers[l].Tiles[size_t(i)], GetTileFlags(layer, i), false, true);
  }
  Commit();
}

// The last argument makes SetTile stop the animation at each place; one left running would put its
// tile back.
void TileMap::Clear() {
  for (size_t l = 0; l < State.Layers.size(); ++l) {
    const auto count = static_cast<int32_t>(State.Layers[l].Tiles.size());
    for (int32_t i = 0; i < count; ++i)
      SetTile(static_cast<int32_t>(l), i, -1, TileFlags::Nothing, false, true);
  }
  Commit();
}

bool TileMap::LoadJson(std::string_view text, std::string* error) {
  StateMap next = State;
  std::string problem;
  // A text that only gives a different Width reads well but fails validation, because the layers
  // kept from the present state no longer match the size.
  if (!next.ReadJson(text, problem) || !next.Validate(LayerNames.size(), problem))
    return Refuse("map state rejected: " + problem, error);
  if (!Build(std::move(next))) return Refuse("map state rejected", error);
  Load();
  return true;
}

bool TileMap::LoadTmx(std::string_view text, std::string* error) {
  TmxMap tmx;
  std::string problem;
  if (!TmxMap::Parse(text, tmx, problem)) return Refuse("TMX map rejected: " + problem, error);
  // Everything is checked on a scratch state before the map is touched.
  StateMap scratch;
  scratch.Width = tmx.Width;
  scratch.Height = tmx.Height;
  // A negative size counts as 0 here instead of turning into a huge unsigned number; it is refused
  // further down.
  const size_t count = size_t(std::max(tmx.Width, 0)) * size_t(std::max(tmx.Height, 0));
  scratch.Layers.resize(LayerNames.size());
  std::vector<const TmxMap::Layer*> source(LayerNames.size(), nullptr);
  // Layers are matched by name, so their order in the text does not matter. Of two with the same
  // name the later one is used.
  for (const TmxMap::Layer& layer : tmx.Layers) {
    const auto it = std::find(LayerNames.begin(), LayerNames.end(), layer.Name);
    if (it == LayerNames.end()) {
      plat::log::warn("TileMap \"" + gameObject().name() + "\": TMX layer \"" + layer.Name +
                      "\" is not one of the map's layers; skipped");
      continue;
    }
    const size_t index = size_t(it - LayerNames.begin());
    if (layer.Tiles.size() != count)
      return Refuse("TMX map rejected: layer \"" + layer.Name + "\" has " +
                        std::to_string(layer.Tiles.size()) + " tiles, expected " +
                        std::to_string(count) + " (" + std::to_string(tmx.Width) + " x " +
                        std::to_string(tmx.Height) + ")",
                    error);
    source[index] = &layer;
    scratch.Layers[index].Tiles = layer.Tiles;
  }
  // Layers the text does not have are filled with empty tiles, as Validate wants a full list for
  // each.
  for (StateLayer& layer : scratch.Layers)
    if (layer.Tiles.empty()) layer.Tiles.assign(count, -1);
  if (!scratch.Validate(LayerNames.size(), problem))
    return Refuse("TMX map rejected: " + problem, error);

  if (!Build(tmx.Width, tmx.Height, 4, 4)) return Refuse("TMX map rejected", error);
  // The build by size made every layer empty, so only the layers found in the text are filled. The
  // pointers in `source` stay good because tmx is not changed after they are taken.
  for (size_t i = 0; i < source.size() && i < State.Layers.size(); ++i)
    if (source[i]) State.Layers[i].Tiles = source[i]->Tiles;
  Load();
  return true;
}

// Neutral answers: no tile blocks, is a door or is a stair. As long as they hold, GetColor gives
// green everywhere.
bool TileMap::Blocked(int32_t) { return false; }
bool TileMap::IsDoor(int32_t index) { return IsDoorOpen(index) || IsDoorShut(index); }
bool TileMap::IsDoorOpen(int32_t) { return false; }
bool TileMap::IsDoorShut(int32_t) { return false; }
void TileMap::ToggleDoor(Vector2) {}
bool TileMap::IsStairDown(int32_t) { return false; }
bool TileMap::IsStairUp(int32_t) { return false; }
void TileMap::Turn() {}
Color TileMap::GetMapColor(int32_t, int32_t, bool) { return {1, 0, 0, 1}; }

Color TileMap::GetColor(int32_t x, int32_t y, bool) {
  const int32_t index = TileIndex(x, y);
  // Doors are tested first, so a tile that is both a door and a stair is blue.
  if (IsDoor(index)) return Colors::Blue;
  if (IsStairDown(index) || IsStairUp(index)) return Colors::Yellow;
  return Colors::Green;
}

Color TileMap::GetMapColor(Vector2 p) { return GetMapColor(Truncate(p.x), Truncate(p.y), false); }
Color TileMap::GetColor(Vector2 p) { return GetColor(Truncate(p.x), Truncate(p.y), false); }

// The range test shared by the getters and setters. Callers turn a position outside the map into
// index -1, which fails here. Without that, (-1, 1) on a map 10 wide would become index 9, the
// last tile of the row below.
bool TileMap::CheckPlace(const char* what, int32_t layer, int32_t index) const {
  if (layer >= 0 && size_t(layer) < State.Layers.size() && index >= 0 &&
      size_t(index) < State.Layers[size_t(layer)].Tiles.size())
    return true;
  plat::log::warn(std::string("TileMap: ") + what + " refused: layer " + std::to_string(layer) +
                  ", index " + std::to_string(index) + " is outside the map (" +
                  std::to_string(State.Layers.size()) + " layers of " +
                  std::to_string(State.Width) + " x " + std::to_string(State.Height) + ")");
  return false;
}

// Outside the map the answer is -1, the same as for an empty tile; only the warning tells the two
// apart.
int32_t TileMap::GetTile(int32_t layer, int32_t index) const {
  if (!CheckPlace("GetTile", layer, index)) return -1;
  return State.Layers[size_t(layer)].Tiles[size_t(index)];
}

int32_t TileMap::GetTile(int32_t layer, int32_t x, int32_t y) const {
  return GetTile(layer, InsideMap(x, y) ? TileIndex(x, y) : -1);
}

int32_t TileMap::GetTile(int32_t layer, Vector2 p) const {
  return GetTile(layer, Truncate(p.x), Truncate(p.y));
}

TileFlags TileMap::GetTileFlags(int32_t layer, int32_t index) const {
  if (!CheckPlace("GetTileFlags", layer, index)) return TileFlags::Nothing;
  // An empty flags list (which a state may have) means no flags anywhere.
  const std::vector<TileFlags>& flags = State.Layers[size_t(layer)].Flags;
  return size_t(index) < flags.size() ? flags[size_t(index)] : TileFlags::Nothing;
}

TileFlags TileMap::GetTileFlags(int32_t layer, int32_t x, int32_t y) const {
  return GetTileFlags(layer, InsideMap(x, y) ? TileIndex(x, y) : -1);
}

TileFlags TileMap::GetTileFlags(int32_t layer, Vector2 p) const {
  return GetTileFlags(layer, Truncate(p.x), Truncate(p.y));
}

// The other overloads end up here. `commit` does not upload, it only makes the next lateUpdate do
// so; bulk writers pass false and call Commit themselves.
void TileMap::SetTile(int32_t layer, int32_t index, int32_t tile, TileFlags flags, bool commit,
                      bool find) {
  if (!CheckPlace("SetTile", layer, index)) return;
  StateLayer& state = State.Layers[size_t(layer)];
  state.Tiles[size_t(index)] = tile;
  // The flags list of a state may be empty, so it is brought to full length before the write below
  // indexes it.
  if (state.Flags.size() != state.Tiles.size())
    state.Flags.resize(state.Tiles.size(), TileFlags::Nothing);
  state.Flags[size_t(index)] = flags;
  // Off when an animation writes its own frame: the lookup would stop the very routine that is
  // calling and start it afresh.
  if (find) FindAnimation(layer, index, tile);
  // Before the first build there are no UV lists, so only the state changes.
  if (size_t(layer) < _uv.size()) {
    WriteUvs(size_t(layer), index, tile, flags);
    if (commit) _dirty = true;
  }
  if (_watchTiles) TileChanged(layer, index, tile);
}

void TileMap::WriteUvs(size_t layer, int32_t index, int32_t tile, TileFlags flags) {
  const TileSheet* sheet = Sheet.get();
  Vector2* uv = _uv[layer].data() + size_t(index) * 4;
  // The cache holds tiles without flags and with ids below its size; all others are worked out
  // each time.
  if (sheet && flags == TileFlags::Nothing && tile >= 0 && tile < kUvCacheSize)
    std::copy_n(CachedUvs(*sheet, tile), 4, uv);
  else if (sheet)
    TileUvs(tile, flags, sheet->PixelsPerUnit, sheet->Width, sheet->Height, uv);
  else
    uv[0] = uv[1] = uv[2] = uv[3] = Vector2(0, 0);
  // One range covers all changes of a layer: edits at 3 and 90 later upload 3 to 90. The cells
  // between already hold their current UVs, so sending them again does not alter the picture.
  Changed& changed = _changedLayers[layer];
  changed.first = std::min(changed.first, index);
  changed.last = std::max(changed.last, index);
}

// For a tile that is already in the state. It drops the place's flags and, unlike SetTile, neither
// reports the tile nor marks the map dirty, so the new UVs wait for a commit made elsewhere.
void TileMap::RedrawPlace(size_t layer, int32_t index, int32_t tile) {
  StateLayer& state = State.Layers[layer];
  if (size_t(index) < state.Flags.size()) state.Flags[size_t(index)] = TileFlags::Nothing;
  FindAnimation(int32_t(layer), index, tile);
  WriteUvs(layer, index, tile, TileFlags::Nothing);
}

// Brings the picture in line with tiles written straight into the state. `shown` holds the tiles
// last drawn by this method, and only places where the two differ are redrawn. Null `indices`
// means the whole layer is compared.
void TileMap::RedrawFromState(int32_t layer, const std::vector<int32_t>* indices,
                              std::vector<int32_t>& shown) {
  if (layer < 0 || size_t(layer) >= State.Layers.size() || size_t(layer) >= _uv.size()) return;
  const std::vector<int32_t>& tiles = State.Layers[size_t(layer)].Tiles;
  const size_t count = tiles.size();
  // A list that was never filled shows nothing it can be trusted with.
  if (shown.size() != count) shown.assign(count, std::numeric_limits<int32_t>::min());
  if (indices) {
    // Indices outside the layer are passed over, and a repeated one finds its place already up to
    // date.
    for (const int32_t i : *indices)
      if (i >= 0 && size_t(i) < count && tiles[size_t(i)] != shown[size_t(i)]) {
        shown[size_t(i)] = tiles[size_t(i)];
        RedrawPlace(size_t(layer), i, tiles[size_t(i)]);
      }
    return;
  }
  // Most of a layer is as it was: equal runs are passed over a block at a time.
  constexpr size_t kBlock = 32;
  for (size_t b = 0; b < count; b += kBlock) {
    // The last block may be short: 70 tiles give blocks at 0, 32 and 64, the last with 6 tiles.
    const size_t n = std::min(kBlock, count - b);
    if (std::equal(tiles.begin() + ptrdiff_t(b), tiles.begin() + ptrdiff_t(b + n),
                   shown.begin() + ptrdiff_t(b)))
      continue;
    for (size_t i = b; i < b + n; ++i)
      if (tiles[i] != shown[i]) {
        shown[i] = tiles[i];
        RedrawPlace(size_t(layer), int32_t(i), tiles[i]);
      }
  }
}

// Gives the tile's four UVs, working them out on first use. The tile must be in 0..kUvCacheSize -
// 1, which WriteUvs makes sure of. The pointer leads into the cache, so it should be read at once
// and not kept.
const Vector2* TileMap::CachedUvs(const TileSheet& sheet, int32_t tile) {
  // The cache holds what TileUvs gives for the sheet it was filled from.
  if (_uvCacheSheet != &sheet ||
      _uvCacheKey != std::make_tuple(sheet.PixelsPerUnit, sheet.Width, sheet.Height)) {
    // The size is part of the key because a sheet's fields can change while its address stays the
    // same; either change makes all entries void.
    _uvCacheSheet = &sheet;
    _uvCacheKey = {sheet.PixelsPerUnit, sheet.Width, sheet.Height};
    _uvCache.assign(size_t(kUvCacheSize) * 4, Vector2(0, 0));
    _uvCached.assign(size_t(kUvCacheSize), 0);
  }
  Vector2* uv = _uvCache.data() + size_t(tile) * 4;
  if (!_uvCached[size_t(tile)]) {
    TileUvs(tile, TileFlags::Nothing, sheet.PixelsPerUnit, sheet.Width, sheet.Height, uv);
    _uvCached[size_t(tile)] = 1;
  }
  return uv;
}

void TileMap::SetTile(int32_t layer, int32_t x, int32_t y, int32_t tile, TileFlags flags,
                      bool commit) {
  SetTile(layer, InsideMap(x, y) ? TileIndex(x, y) : -1, tile, flags, commit, true);
}

void TileMap::SetTile(int32_t layer, int32_t x, int32_t y, int32_t tile, bool commit) {
  const int32_t index = InsideMap(x, y) ? TileIndex(x, y) : -1;
  // Tested before the flags are read, so a bad place gives one warning that names SetTile, not
  // another from GetTileFlags.
  if (!CheckPlace("SetTile", layer, index)) return;
  SetTile(layer, index, tile, GetTileFlags(layer, index), commit, true);
}

void TileMap::SetTile(int32_t layer, int32_t index, int32_t tile, bool commit) {
  if (!CheckPlace("SetTile", layer, index)) return;
  SetTile(layer, index, tile, GetTileFlags(layer, index), commit, true);
}

void TileMap::SetTileFlags(int32_t layer, int32_t x, int32_t y, TileFlags flags) {
  const int32_t index = InsideMap(x, y) ? TileIndex(x, y) : -1;
  if (!CheckPlace("SetTileFlags", layer, index)) return;
  SetTile(layer, index, GetTile(layer, index), flags, true, true);
}

// Uploads at once and leaves _dirty as it is; a lateUpdate that follows finds no changed range and
// passes the layers over.
void TileMap::Commit() {
  for (size_t i = 0; i < _layers.size(); ++i) Commit(static_cast<int32_t>(i));
}

void TileMap::Commit(int32_t layer) {
  if (layer < 0 || size_t(layer) >= _layers.size()) {
    plat::log::warn("TileMap: Commit refused: no layer " + std::to_string(layer));
    return;
  }
  Changed& changed = _changedLayers[size_t(layer)];
  // Takes the range and resets it in one step, so edits made from now on start a new one.
  const Changed was = std::exchange(changed, {});
  plat::MeshRenderer* renderer = _layers[size_t(layer)].get();
  if (!renderer) return;
  // The first upload gives the layer its own mesh; later ones only replace its UVs, and while
  // nobody else changed that mesh, only those of the cells that changed.
  if (!renderer->mesh || renderer->mesh == Mesh) {
    renderer->mesh = Mesh ? std::make_shared<plat::Mesh>(*Mesh) : plat::Mesh::create("TileMapMesh");
  }
  plat::Mesh& mesh = *renderer->mesh;
  const std::vector<Vector2>& uv = _uv[size_t(layer)];
  // The partial upload needs the same mesh as last time with an unchanged version. After a build,
  // or when something else wrote to the mesh, any part may be out of date and the whole list goes
  // up.
  if (was.mesh.lock() == renderer->mesh && was.version == mesh.version() &&
      mesh.uv().size() == uv.size()) {
    // Ranges count tiles and the mesh counts corners: tiles 3 to 5 become 12 UVs starting at 12.
    // Without changes the range is empty.
    const size_t first = was.any() ? size_t(was.first) * 4 : 0;
    const size_t count = was.any() ? size_t(was.last - was.first + 1) * 4 : 0;
    mesh.setUv(first, std::span(uv).subspan(first, count));
  } else {
    mesh.setUv(uv);
  }
  changed.mesh = renderer->mesh;
  // Read after the upload, so that this write is not taken for someone else's next time.
  changed.version = mesh.version();
}

// Row by row from the bottom: (3, 2) at width 10 is 23. The sum is formed in 64 bits so it cannot
// overflow, but the position is not checked; callers use InsideMap for that.
int32_t TileMap::TileIndex(int32_t x, int32_t y, int32_t width) {
  return static_cast<int32_t>(int64_t(x) + int64_t(y) * int64_t(width));
}

int32_t TileMap::TileIndex(Vector2 p, int32_t width) {
  return TileIndex(Truncate(p.x), Truncate(p.y), width);
}

Vector2 TileMap::TilePosition(int32_t index, int32_t width) {
  // Avoids a division by zero. Otherwise this undoes TileIndex: 23 at width 10 gives (3, 2).
  if (width == 0) return {0, 0};
  return {float(index % width), float(index / width)};
}

// `edge` leaves out a border of that many tiles: on a map 10 wide with edge 1, x may be 1 to 8.
// The subtraction is done in 64 bits so it cannot overflow.
bool TileMap::InsideMap(int32_t x, int32_t y, int32_t edge) const {
  return edge <= x && int64_t(x) < int64_t(State.Width) - edge && edge <= y &&
         int64_t(y) < int64_t(State.Height) - edge;
}

bool TileMap::InsideMap(Vector2 p) const { return InsideMap(Truncate(p.x), Truncate(p.y), 0); }
bool TileMap::InsideEdge(Vector2 p) const { return InsideMap(Truncate(p.x), Truncate(p.y), 1); }

// This and the next two each make one draw and give their flag or Nothing, so their results can be
// joined with | into any of the eight flag sets.
TileFlags TileMap::RandomFlipX() {
  return Utility::Random::NextBool() ? TileFlags::FlipX : TileFlags::Nothing;
}
TileFlags TileMap::RandomFlipY() {
  return Utility::Random::NextBool() ? TileFlags::FlipY : TileFlags::Nothing;
}
TileFlags TileMap::RandomRot90() {
  return Utility::Random::NextBool() ? TileFlags::Rot90 : TileFlags::Nothing;
}

void TileMap::TileUvs(int32_t tile, TileFlags flags, float pixelsPerUnit, int32_t texWidth,
                      int32_t texHeight, Vector2 out[4]) {
  // Written as "not greater than 0" so that NaN is caught too. Empty tiles get four equal UVs.
  if (tile < 0 || texWidth <= 0 || texHeight <= 0 || !(pixelsPerUnit > 0)) {
    out[0] = out[1] = out[2] = out[3] = Vector2(0, 0);
    return;
  }
  const float s = pixelsPerUnit;
  const float tw = float(texWidth), th = float(texHeight);
  // A sheet narrower than one tile still has one column.
  const int32_t columns = std::max(1, static_cast<int32_t>(tw / s));
  // Tiles count from the sheet's top left, row by row, while v grows upwards, hence the
  // subtraction from the height. With 16-pixel tiles on a 64 x 32 sheet, tile 5 is column 1, row
  // 1: u runs from 0.25 to 0.5 and v from 0 to 0.5.
  const int32_t col = tile % columns, row = tile / columns;
  const float x0 = s * float(col), y0 = th - s * float(row) - s;
  const float x1 = x0 + s, y1 = y0 + s;
  Vector2 u[4] = {{x0 / tw, y0 / th}, {x1 / tw, y0 / th}, {x0 / tw, y1 / th}, {x1 / tw, y1 / th}};
  // The corners are in the order lower left, lower right, upper left, upper right. Here the lower
  // left takes the picture's upper left, and so on round. The turn has to precede the mirrors:
  // joined with just one of them, the other order gives a different picture.
  if (HasFlag(flags, TileFlags::Rot90)) {
    const Vector2 r[4] = {u[2], u[0], u[3], u[1]};
    std::copy(r, r + 4, u);
  }
  if (HasFlag(flags, TileFlags::FlipX)) {
    const Vector2 r[4] = {u[1], u[0], u[3], u[2]};
    std::copy(r, r + 4, u);
  }
  if (HasFlag(flags, TileFlags::FlipY)) {
    const Vector2 r[4] = {u[2], u[3], u[0], u[1]};
    std::copy(r, r + 4, u);
  }
  std::copy(u, u + 4, out);
}

std::shared_ptr<plat::Mesh> TileMap::MakeGridMesh(int32_t width, int32_t height) {
  const size_t tiles = size_t(std::max(width, 0)) * size_t(std::max(height, 0));
  std::vector<Vector3> vertices;
  std::vector<int32_t> triangles;
  vertices.reserve(tiles * 4);
  triangles.reserve(tiles * 6);
  // The tile with index n gets the vertices 4n to 4n + 3. WriteUvs and Commit rely on this order
  // when they multiply an index by 4.
  for (int32_t y = 0; y < height; ++y) {
    for (int32_t x = 0; x < width; ++x) {
      const auto i = static_cast<int32_t>(vertices.size());
      const auto fx = float(x), fy = float(y);
      vertices.insert(vertices.end(),
                      {{fx, fy, 0}, {fx + 1, fy, 0}, {fx, fy + 1, 0}, {fx + 1, fy + 1, 0}});
      // Two triangles that share the diagonal from lower left to upper right, both running
      // clockwise; the second tile gets 4, 6, 7 and 4, 7, 5.
      triangles.insert(triangles.end(), {i, i + 2, i + 3, i, i + 3, i + 1});
    }
  }
  auto mesh = plat::Mesh::create("TileMapMesh");
  mesh->setVertices(std::move(vertices));
  mesh->setTriangles(std::move(triangles));
  mesh->setUv(std::vector<Vector2>(tiles * 4, Vector2(0, 0)));
  return mesh;
}

Bounds TileMap::MeshBounds() const {
  if (!Mesh) return {};
  const plat::Rect r = Mesh->bounds();
  // Turns corner and size into centre and size: a grid of 10 x 6 tiles at the origin has its
  // centre at (5, 3).
  return Bounds({r.x + r.w * 0.5f, r.y + r.h * 0.5f, 0}, {r.w, r.h, 0});
}

std::shared_ptr<plat::Texture> TileMap::SheetTexture() {
  // Made once and then reused. Without a sheet the result is null and nothing is remembered, so a
  // call after one is set still makes the texture.
  if (_sheetTexture || !Sheet) return _sheetTexture;
  _sheetTexture = plat::Texture::create(Sheet->Width, Sheet->Height, "TileSheet");
  // A sheet that only gives its size (or too few pixels) draws transparent.
  if (Sheet->Width <= 0 || Sheet->Height <= 0 ||
      Sheet->Pixels.size() != size_t(Sheet->Width) * size_t(Sheet->Height) * 4)
    return _sheetTexture;
  for (int32_t y = 0; y < Sheet->Height; ++y)
    for (int32_t x = 0; x < Sheet->Width; ++x) {
      const uint8_t* p = Sheet->Pixel(x, y);
      _sheetTexture->setPixel(x, y, plat::Rgba8{p[0], p[1], p[2], p[3]});
    }
  return _sheetTexture;
}

plat::MeshRenderer* TileMap::GetLayer(int32_t layer) const {
  if (layer < 0 || size_t(layer) >= _layers.size()) return nullptr;
  return _layers[size_t(layer)].get();
}

bool TileMap::IsAnimating(int32_t layer, int32_t index) const {
  if (layer < 0 || size_t(layer) >= _runningAnimations.size()) return false;
  return _runningAnimations[size_t(layer)].count(index) > 0;
}

void TileMap::StopAnimations() {
  for (auto& registry : _runningAnimations)
    for (auto& [index, id] : registry) stopRoutine(id);
  _runningAnimations.clear();
}

void TileMap::FindAnimation(int32_t layer, int32_t index, int32_t tile) {
  if (!_animations || size_t(layer) >= _runningAnimations.size()) return;
  auto& registry = _runningAnimations[size_t(layer)];
  // Nothing runs on the layer and no animation starts with this tile: nothing to stop or start.
  if (registry.empty() && (tile < _animatedMin || tile > _animatedMax)) return;
  // Whatever runs at this place is stopped before the new tile is looked up, so a place never has
  // two routines writing to it.
  if (const auto running = registry.find(index); running != registry.end()) {
    stopRoutine(running->second);
    registry.erase(running);
  }
  const auto found = _animationOf.find(tile);
  if (found == _animationOf.end()) return;
  const plat::RoutineId id = startRoutine(Animate(layer, index, found->second));
  // A routine that did not start has no id and is not registered, so IsAnimating stays false for
  // the place.
  if (id) registry.emplace(index, id);
}

plat::Routine TileMap::Animate(int32_t layer, int32_t index, size_t animation) {
  const Animation& anim = (*_animations)[animation];
  size_t sequence = 0;
  const float step = 1.0f / anim.Fps;
  // Without Sync each place starts at a random frame, so equal tiles side by side do not move in
  // step.
  size_t frame =
      anim.Sync ? 0 : size_t(Utility::Random::Next(static_cast<int32_t>(anim.Frames[0].size())));
  // Keeps the first frame from being written in the middle of the SetTile call that started the
  // animation.
  co_await plat::nextFrame();
  for (;;) {
    // After the last frame, a single sequence starts over; with several, the next one is drawn
    // from all of them, so the same may come twice in a row.
    if (frame >= anim.Frames[sequence].size()) {
      if (anim.Frames.size() >= 2)
        sequence = size_t(Utility::Random::Next(static_cast<int32_t>(anim.Frames.size())));
      frame = 0;
    }
    // Reads the flags anew for each frame, so the tile keeps its current turn and mirrors.
    SetTile(layer, index, anim.Frames[sequence][frame], GetTileFlags(layer, index), true, false);
    ++frame;
    co_await plat::waitSeconds(step);
  }
}

}  // namespace Delve
