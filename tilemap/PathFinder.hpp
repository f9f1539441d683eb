#pragma once
// Moves actors across the tile map: a grid of nodes mirroring the map (one per tile), the area the
// hero can reach (a flood from its tile), eight-way A* between two tiles with the nearest
// reachable tile standing in for an end that cannot be entered, and the found path shown as a
// row of fading markers from the pool on the same object.
//
// Costs: 10 a straight step, 14 a diagonal one; the estimate is the Manhattan distance times 10,
// so the search is greedy and a path is not always the cheapest. Diagonal steps may pass between
// two blocked tiles. Searches and the flood stay off the map's outermost ring (only their own
// start may lie there). A shut door is never entered, except as the very end of a path.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/scene/Component.hpp"
#include "tilemap/Bounds.hpp"

namespace Delve {
class TileMap;
class Pool;
}  // namespace Delve

class PathNode {
 public:
  int32_t X = 0, Y = 0;
  bool Walkable = false;
  bool Reachable = false;
  PathNode* Parent = nullptr;
  int32_t TileIndex = 0;
  int32_t SortedIndex = 0;  // slot in the open list while queued; 0 when never queued
  int32_t F = 0, G = 0, H = 0;

  // By F, then by H; equal F and H compare equal.
  int CompareTo(const PathNode& b) const {
    if (F != b.F) return F < b.F ? -1 : 1;
    if (H != b.H) return H < b.H ? -1 : 1;
    return 0;
  }
  std::string ToString() const;
};

// The open list: a min-heap in an array whose slot 0 stays empty; nodes carry their slot. Each
// slot keeps its node's key (F, then H) beside it, so ordering never reads the nodes.
class PathQueue {
 public:
  explicit PathQueue(int32_t count = 0);
  int32_t Count = 0;

  void Clear();
  // Empty, with room for `count` nodes (keeping the storage it has).
  void Reset(int32_t count);
  bool Contains(const PathNode* node) const;
  void Enqueue(PathNode* node);
  PathNode* Dequeue();
  // Re-sifts a node whose key dropped.
  void CascadeUp(PathNode* node);
  // Slot i (1-based; for tests).
  PathNode* At(int32_t slot) const { return _nodes[size_t(slot)].node; }

 private:
  struct Slot {
    uint64_t key = 0;  // F in the high half, H in the low: ordered as CompareTo orders
    PathNode* node = nullptr;
  };
  static uint64_t Key(const PathNode& n) {
    return uint64_t(uint32_t(n.F)) << 32 | uint64_t(uint32_t(n.H));
  }
  void SiftUp(int32_t v);
  void SiftDown(int32_t v);
  void Swap(int32_t a, int32_t b);
  bool Less(int32_t a, int32_t b) const { return _nodes[size_t(a)].key < _nodes[size_t(b)].key; }
  std::vector<Slot> _nodes;
  int32_t _used = 0;  // highest slot written since the last Clear
};

class PathFinder : public plat::Component {
  PLAT_COMPONENT_NAMED(PathFinder, "PathFinder")
 public:
  static void describe(plat::Describe<PathFinder>& d);

  int32_t Limit = 10;  // ring radii 1 .. Limit - 1 are tried for a stand-in end
  int32_t SortingOrder = 1;
  plat::Ref<Delve::TileMap> Map;
  // The last path found, start first; a new list for every Find.
  std::shared_ptr<std::vector<Delve::Vector2>> Path =
      std::make_shared<std::vector<Delve::Vector2>>();

  void awake() override;

  // A fresh node grid, closed set and open list from the map.
  void SetupMap();
  // SetupMap, then the flood from the hero's tile (or from p).
  void ReachableFrom();
  void ReachableFrom(Delve::Vector2 p);
  void ReachableClear();
  bool IsReachable(Delve::Vector2 p) const;

  // Replaces Path with the path from start to finish; draws nothing. Ends outside the map give
  // an empty path.
  void Find(Delve::Vector2 start, Delve::Vector2 finish);
  // Sets the search's end points as Find does, without searching.
  void SetStartAndFinish(Delve::Vector2 start, Delve::Vector2 finish);
  // Removes every marker, then shows one on every tile of Path.
  void Draw(bool update = false);
  void RemovePath();
  void RemovePathAt(Delve::Vector2 p);

  // The node of a tile (none outside the grid); the search's end points and last node.
  PathNode* Node(int32_t x, int32_t y);
  PathNode* Start() const { return _start; }
  PathNode* Finish() const { return _finish; }
  PathNode* Current() const { return _current; }
  int32_t Width() const { return _width; }
  int32_t Height() const { return _height; }

  // The marker angle of a step on a path whose overall direction is `direction`.
  static float StepAngle(Delve::Vector2 step, Delve::Vector2 direction);

 private:
  PathNode* FindClose(Delve::Vector2 start, Delve::Vector2 finish);
  void Search();
  bool Inside(int32_t x, int32_t y, int32_t edge) const {
    return x >= edge && x < _width - edge && y >= edge && y < _height - edge;
  }

  static constexpr int32_t _opacityStart = 64, _opacityRange = 128, _opacityEnd = 192;

  std::vector<PathNode> _map;
  // The closed set: a node is closed when its stamp is the running search's.
  std::vector<uint32_t> _closed;
  uint32_t _search = 0;
  PathQueue _open;
  std::vector<int32_t> _stack;
  PathNode* _start = nullptr;
  PathNode* _finish = nullptr;
  PathNode* _current = nullptr;
  Delve::Pool* _pool = nullptr;
  int32_t _opacityStep = 0;
  int32_t _width = 0, _height = 0;
};
