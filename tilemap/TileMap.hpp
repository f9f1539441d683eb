#pragma once
// The base component of every tile map: owns the map state, draws each layer as one mesh of unit
// squares cut from the tile sheet, runs tile animations, uploads changed layers once at the end of
// a frame, and answers per-tile questions through virtual operations that concrete maps override.
//
// Tile (x, y) covers the square (x, y)..(x + 1, y + 1) of the map object's local space, y upwards;
// its index is x + y * Width. Points are turned into tiles by truncating toward zero.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "platform/render/Material.hpp"
#include "platform/render/Mesh.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/render/Texture.hpp"
#include "platform/scene/Component.hpp"
#include "tilemap/Bounds.hpp"
#include "tilemap/StateMap.hpp"
#include "tilemap/TileFlags.hpp"
#include "tilemap/TileSheet.hpp"

namespace Delve {

class TileMap : public plat::Component {
  PLAT_COMPONENT_NAMED(TileMap, "Delve.TileMap")
 public:
  // A tile animation: frame sequences of tile ids; the first also identifies the animation.
  struct Animation {
    float Fps = 0;
    std::vector<std::vector<int32_t>> Frames;
    bool Sync = false;  // start at the first frame instead of a random one
  };

  static void describe(plat::Describe<TileMap>& d) {
    d.field("SheetName", &TileMap::SheetName)
        .field("LayerOffset", &TileMap::LayerOffset)
        .field("LayerNames", &TileMap::LayerNames);
  }

  // Set in the scene: the sheet itself, or the name of a sheet description under assets/maps/
  // that is drawn when the map wakes without a sheet.
  std::shared_ptr<const TileSheet> Sheet;
  std::string SheetName;
  float LayerOffset = 0.1f;
  std::vector<std::string> LayerNames;
  // One entry serves every layer; with two or more, layer i takes entry i. With none, the layers
  // share one material showing the sheet.
  std::vector<std::shared_ptr<plat::Material>> LayerMaterials;

  // The grid "TileMapMesh" made by the last Build (its bounds give the map's extent).
  std::shared_ptr<plat::Mesh> Mesh;
  StateMap State;

  TileMap() = default;
  // A copy (an instantiated map) takes the scene-set fields and the state, not the original's layer
  // objects, UVs or animations: it draws once it is built.
  TileMap(const TileMap& o);
  TileMap& operator=(const TileMap&) = delete;

  void awake() override;
  void lateUpdate() override;

  // Takes `map` as the state and rebuilds layers and mesh; draws nothing. A state that breaks the
  // invariants is refused with an error line and false, and the map keeps what it had.
  virtual bool Build(StateMap map);
  // Loads a TMX text (start tile (4, 4)). Malformed or invalid text is refused with an error line
  // and false (and `error`, when given), and the map keeps what it had.
  virtual bool LoadTmx(std::string_view text, std::string* error = nullptr);

  virtual bool Blocked(int32_t index);
  virtual bool IsDoor(int32_t index);
  virtual bool IsDoorOpen(int32_t index);
  virtual bool IsDoorShut(int32_t index);
  virtual void ToggleDoor(Vector2 p);
  virtual bool IsStairDown(int32_t index);
  virtual bool IsStairUp(int32_t index);
  // Called once per game turn by the map manager.
  virtual void Turn();
  virtual Color GetMapColor(int32_t x, int32_t y, bool screen = false);
  virtual Color GetColor(int32_t x, int32_t y, bool screen = false);

  // A new state of the given size: one layer per layer name, every tile -1 with no flags.
  bool Build(int32_t width, int32_t height, int32_t x = 0, int32_t y = 0);
  bool Build();
  // Rebuilds at the state's current size, keeping every tile at its (x, y) where it still fits;
  // the start tile becomes (0, 0).
  bool Rebuild();
  // Copies the tiles of `map`, laid out `oldWidth` wide, into the current state and uploads.
  void Apply(const StateMap& map, int32_t oldWidth);
  // Draws the whole state.
  void Load();
  // Sets every tile of every layer to -1 with no flags and uploads.
  void Clear();
  // Reads a JSON map state into State (keys present replace their fields), builds and draws it.
  // Malformed or invalid text is refused like LoadTmx's.
  bool LoadJson(std::string_view text, std::string* error = nullptr);

  // Out-of-range places are refused with a warning line: -1 and Nothing.
  int32_t GetTile(int32_t layer, int32_t index) const;
  int32_t GetTile(int32_t layer, int32_t x, int32_t y) const;
  int32_t GetTile(int32_t layer, Vector2 p) const;
  TileFlags GetTileFlags(int32_t layer, int32_t index) const;
  TileFlags GetTileFlags(int32_t layer, int32_t x, int32_t y) const;
  TileFlags GetTileFlags(int32_t layer, Vector2 p) const;

  // Stores the tile and its flags, rewrites its four UVs, (re)starts the place's animation when
  // `find`, and marks the layer for the end-of-frame upload when `commit`. Out-of-range places
  // are refused with a warning line.
  void SetTile(int32_t layer, int32_t index, int32_t tile, TileFlags flags, bool commit = true,
               bool find = true);
  void SetTile(int32_t layer, int32_t x, int32_t y, int32_t tile, TileFlags flags,
               bool commit = true);
  void SetTile(int32_t layer, int32_t x, int32_t y, int32_t tile, bool commit = true);
  void SetTile(int32_t layer, int32_t index, int32_t tile, bool commit = true);
  void SetTileFlags(int32_t layer, int32_t x, int32_t y, TileFlags flags);

  // Uploads every layer's UVs to its mesh, or one layer's.
  void Commit();
  void Commit(int32_t layer);

  int32_t TileIndex(int32_t x, int32_t y) const { return TileIndex(x, y, State.Width); }
  static int32_t TileIndex(int32_t x, int32_t y, int32_t width);
  int32_t TileIndex(Vector2 p) const { return TileIndex(p, State.Width); }
  static int32_t TileIndex(Vector2 p, int32_t width);
  Vector2 TilePosition(int32_t index) const { return TilePosition(index, State.Width); }
  static Vector2 TilePosition(int32_t index, int32_t width);
  bool InsideMap(int32_t x, int32_t y, int32_t edge = 0) const;
  bool InsideMap(Vector2 p) const;
  bool InsideEdge(int32_t x, int32_t y) const { return InsideMap(x, y, 1); }
  bool InsideEdge(Vector2 p) const;

  bool Blocked(int32_t x, int32_t y) { return Blocked(TileIndex(x, y)); }
  bool Blocked(Vector2 p) { return Blocked(TileIndex(p)); }
  bool IsDoor(int32_t x, int32_t y) { return IsDoor(TileIndex(x, y)); }
  bool IsDoor(Vector2 p) { return IsDoor(TileIndex(p)); }
  bool IsDoorOpen(int32_t x, int32_t y) { return IsDoorOpen(TileIndex(x, y)); }
  bool IsDoorOpen(Vector2 p) { return IsDoorOpen(TileIndex(p)); }
  bool IsDoorShut(int32_t x, int32_t y) { return IsDoorShut(TileIndex(x, y)); }
  bool IsDoorShut(Vector2 p) { return IsDoorShut(TileIndex(p)); }
  bool IsStairDown(int32_t x, int32_t y) { return IsStairDown(TileIndex(x, y)); }
  bool IsStairDown(Vector2 p) { return IsStairDown(TileIndex(p)); }
  bool IsStairUp(int32_t x, int32_t y) { return IsStairUp(TileIndex(x, y)); }
  bool IsStairUp(Vector2 p) { return IsStairUp(TileIndex(p)); }
  bool IsStair(int32_t index) { return IsStairDown(index) || IsStairUp(index); }
  bool IsStair(int32_t x, int32_t y) { return IsStair(TileIndex(x, y)); }
  bool IsStair(Vector2 p) { return IsStair(TileIndex(p)); }
  Color GetMapColor(Vector2 p);
  Color GetColor(Vector2 p);

  // FlipX, FlipY or Rot90 respectively, or Nothing, with even chance.
  static TileFlags RandomFlipX();
  static TileFlags RandomFlipY();
  static TileFlags RandomRot90();

  // The four UVs of tile id `tile` cut from a sheet of texWidth x texHeight pixels with
  // pixelsPerUnit-pixel tiles, turned and mirrored by `flags`. Negative ids give four (0, 0).
  static void TileUvs(int32_t tile, TileFlags flags, float pixelsPerUnit, int32_t texWidth,
                      int32_t texHeight, Vector2 out[4]);

  // The grid for width x height tiles: the tile with index i at (x, y) has vertices 4i..4i+3 at
  // (x, y), (x+1, y), (x, y+1), (x+1, y+1) with z 0, triangles (4i, 4i+2, 4i+3) and
  // (4i, 4i+3, 4i+1), and every UV at (0, 0), so it shows nothing. (Every normal would be
  // (0, 0, 1): the renderer draws unlit and keeps none.)
  static std::shared_ptr<plat::Mesh> MakeGridMesh(int32_t width, int32_t height);
  // The map's extent: the box of the last Build's grid (none before it).
  Bounds MeshBounds() const;
  // The texture drawn from the sheet, made on first use (none without a sheet).
  std::shared_ptr<plat::Texture> SheetTexture();

  // Layer renderers of the last Build, in layer order (absent when destroyed from outside). A
  // layer shows the shared grid until its first upload gives it its own mesh.
  plat::MeshRenderer* GetLayer(int32_t layer) const;
  // The registered animation routine of a place (for tests and tools).
  bool IsAnimating(int32_t layer, int32_t index) const;

 protected:
  // The map's tile animations; none by default.
  virtual std::optional<std::vector<Animation>> GetAnimations();
  // Told of every tile SetTile stores (after its UVs are written) while `_watchTiles` is set.
  virtual void TileChanged(int32_t /*layer*/, int32_t /*index*/, int32_t /*tile*/) {}
  // Redraws the places of `layer` (the listed ones, or all) whose state differs from `shown`,
  // the tile each place's UVs show, as SetTile with no flags would; `shown` then matches the
  // state there. The layer goes up with its next upload.
  void RedrawFromState(int32_t layer, const std::vector<int32_t>* indices,
                       std::vector<int32_t>& shown);

  plat::Transform* _t = nullptr;
  std::vector<plat::Ref<plat::MeshRenderer>> _layers;
  std::vector<std::vector<Vector2>> _uv;
  std::optional<std::vector<Animation>> _animations;
  std::vector<std::unordered_map<int32_t, plat::RoutineId>> _runningAnimations;
  bool _dirty = false;
  bool _watchTiles = false;

 private:
  void RedrawPlace(size_t layer, int32_t index, int32_t tile);
  void WriteUvs(size_t layer, int32_t index, int32_t tile, TileFlags flags);
  bool CheckPlace(const char* what, int32_t layer, int32_t index) const;
  bool Refuse(const std::string& error, std::string* out) const;
  void FindAnimation(int32_t layer, int32_t index, int32_t tile);
  void StopAnimations();
  plat::Routine Animate(int32_t layer, int32_t index, size_t animation);

  // Per layer, the cells whose UVs changed since its last upload (first to last), and the mesh
  // and version that upload left: while the layer's mesh is still that, only the changed cells
  // go up.
  struct Changed {
    int32_t first = INT32_MAX, last = -1;
    std::weak_ptr<const plat::Mesh> mesh;
    uint64_t version = 0;
    bool any() const { return first <= last; }
  };
  std::vector<Changed> _changedLayers;
  std::shared_ptr<plat::Texture> _sheetTexture;
  std::shared_ptr<plat::Material> _sheetMaterial;
  // First animation whose first sequence holds a tile id.
  std::unordered_map<int32_t, size_t> _animationOf;
  // UVs of unflipped tiles 0 .. kUvCacheSize - 1, filled on first use from the sheet they were
  // cut from (a changed sheet empties the cache).
  static constexpr int32_t kUvCacheSize = 4096;
  const Vector2* CachedUvs(const TileSheet& sheet, int32_t tile);
  std::vector<Vector2> _uvCache;
  std::vector<char> _uvCached;
  const TileSheet* _uvCacheSheet = nullptr;
  std::tuple<float, int32_t, int32_t> _uvCacheKey;
  // The range of the tile ids that start an animation (empty when min > max).
  int32_t _animatedMin = INT32_MAX, _animatedMax = INT32_MIN;
};

}  // namespace Delve
