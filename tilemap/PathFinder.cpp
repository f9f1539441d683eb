/*
 * Searches a node grid built from the tile map and turns the result into a row of pooled markers.
 * ReachableFrom() rebuilds the grid and floods it, and has to come before Find(), which picks its
 * ends with the help of the flood's marks. Find() replaces Path by way of SetStartAndFinish() and
 * Search(); Draw() only shows what Path holds. Nodes refer to each other by raw pointers into one
 * array, so a rebuild drops end points, parents and open list together.
 */
#include "tilemap/PathFinder.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/Log.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Transform.hpp"
#include "tilemap/Indicator.hpp"
#include "tilemap/Manager.hpp"
#include "tilemap/Mob.hpp"
#include "tilemap/Pool.hpp"
#include "tilemap/TileMap.hpp"
#include "tilemap/Utility.hpp"
#include "tilemap/VectorExtensions.hpp"

using Delve::Vector2;

namespace {

int32_t Truncate(float v) { return Delve::Utility::Truncate(v); }

const char* Word(bool b) { return b ? "True" : "False"; }

}  // namespace

std::string PathNode::ToString() const {
  return std::to_string(TileIndex) + " (" + std::to_string(X) + ", " + std::to_string(Y) +
         ") F:" + std::to_string(F) + " H:" + std::to_string(H) + " W:" + Word(Walkable) +
         " R:" + Word(Reachable);
}

// --- PathQueue ----------------------------------------------------------------------------------

PathQueue::PathQueue(int32_t count) : _nodes(size_t(std::max(count, 0)) + 1) {}

void PathQueue::Reset(int32_t count) {
  _nodes.assign(size_t(std::max(count, 0)) + 1, Slot{});
  _used = 0;
  Count = 0;
}

// Nodes keep SortedIndex between searches, so a leftover slot still pointing to its node would
// make Contains() report it as queued.
void PathQueue::Clear() {
  // Only slots written since the last Clear can hold a node.
  std::fill(_nodes.begin() + 1, _nodes.begin() + 1 + _used, Slot{});
  _used = 0;
  Count = 0;
}

// SortedIndex may be stale, so the slot it names must point back to the node. Search() rules out
// closed nodes before asking, which matters because the last node taken from the queue still sits
// in slot 1.
bool PathQueue::Contains(const PathNode* node) const {
  const int32_t i = node->SortedIndex;
  return i > 0 && size_t(i) < _nodes.size() && _nodes[size_t(i)].node == node;
}

void PathQueue::Swap(int32_t a, int32_t b) {
  std::swap(_nodes[size_t(a)], _nodes[size_t(b)]);
  _nodes[size_t(a)].node->SortedIndex = a;
  _nodes[size_t(b)].node->SortedIndex = b;
}

void PathQueue::SiftUp(int32_t v) {
  while (v != 1 && Less(v, v / 2)) {
    Swap(v, v / 2);
    v /= 2;
  }
}

// Ties go to the later slot: with keys 50, 50 and 50 the right child rises. This helps decide
// which of several equally good nodes Search() expands first.
void PathQueue::SiftDown(int32_t v) {
  for (;;) {
    int32_t m = v;
    if (2 * v + 1 <= Count) {
      m = Less(v, 2 * v) ? v : 2 * v;
      if (!Less(m, 2 * v + 1)) m = 2 * v + 1;
    } else if (2 * v <= Count) {
      m = Less(v, 2 * v) ? v : 2 * v;
    }
    if (m == v) return;
    Swap(v, m);
    v = m;
  }
}

void PathQueue::Enqueue(PathNode* node) {
  ++Count;
  if (size_t(Count) >= _nodes.size()) _nodes.resize(size_t(Count) + 1);
  // Dequeue() lowers Count but leaves old entries behind, so this high mark, not Count, tells
  // Clear() how far to wipe.
  _used = std::max(_used, Count);
  _nodes[size_t(Count)] = {Key(*node), node};
  node->SortedIndex = Count;
  SiftUp(Count);
}

PathNode* PathQueue::Dequeue() {
  if (Count == 0) return nullptr;
  PathNode* first = _nodes[1].node;
  if (Count == 1) {
    Count = 0;
    return first;
  }
  // The last node fills the root and sinks from there. The copy in its old slot does not mislead
  // Contains(), as the node's SortedIndex no longer names that slot.
  _nodes[1] = _nodes[size_t(Count)];
  _nodes[1].node->SortedIndex = 1;
  --Count;
  SiftDown(1);
  return first;
}

// The node must be queued and its key must not have grown, since only its parents are compared.
// The stored key is refreshed first because Less() reads slots, not nodes.
void PathQueue::CascadeUp(PathNode* node) {
  _nodes[size_t(node->SortedIndex)].key = Key(*node);
  SiftUp(node->SortedIndex);
}

// --- PathFinder ---------------------------------------------------------------------------------

void PathFinder::describe(plat::Describe<PathFinder>& d) {
  d.field("Limit", &PathFinder::Limit)
      .field("SortingOrder", &PathFinder::SortingOrder)
      .field("Map", &PathFinder::Map);
}

// The pool is taken from the same object, so its copies and the drawn markers share the parent
// that RemovePath() walks.
void PathFinder::awake() { _pool = getComponent<Delve::Pool>(); }

// Without a map, or with a side below 1, both sizes become 0 and Inside() rejects every tile. Node
// pointers obtained earlier must not be used after this call.
void PathFinder::SetupMap() {
  Delve::TileMap* map = Map.get();
  _width = map ? map->State.Width : 0;
  _height = map ? map->State.Height : 0;
  if (_width < 1 || _height < 1) _width = _height = 0;
  const size_t count = size_t(_width) * size_t(_height);
  _map.assign(count, PathNode());
  _closed.assign(count, 0);
  _search = 0;
  _open.Reset(static_cast<int32_t>(count));
  _start = _finish = _current = nullptr;
  for (int32_t y = 0; y < _height; ++y)
    for (int32_t x = 0; x < _width; ++x) {
      PathNode& n = _map[size_t(x) + size_t(y) * size_t(_width)];
      n.X = x;
      n.Y = y;
      n.TileIndex = x + y * _width;
      n.Walkable = !map->Blocked(n.TileIndex);
    }
}

PathNode* PathFinder::Node(int32_t x, int32_t y) {
  if (!Inside(x, y, 0)) return nullptr;
  return &_map[size_t(x) + size_t(y) * size_t(_width)];
}

void PathFinder::ReachableFrom() {
  Delve::Manager* manager = Delve::Manager::Instance();
  Delve::Mob* hero = manager ? manager->Character.get() : nullptr;
  if (!hero) {
    SetupMap();
    return;
  }
  const Delve::Vector3 p = hero->transform().localPosition();
  ReachableFrom(Vector2(p.x, p.y));
}

void PathFinder::ReachableFrom(Vector2 p) {
  SetupMap();
  ReachableClear();
  Delve::TileMap* map = Map.get();
  const int32_t sx = Truncate(p.x), sy = Truncate(p.y);
  if (!map || !Inside(sx, sy, 0)) return;
  // A tile is marked when it is pushed (it is certain to be taken off the stack), so each one is
  // pushed once.
  _stack.clear();
  _stack.push_back(sx + sy * _width);
  // The start tile is marked without testing Walkable, so the flood also runs from a blocked tile.
  _map[size_t(_stack.back())].Reachable = true;
  while (!_stack.empty()) {
    const int32_t index = _stack.back();
    _stack.pop_back();
    const PathNode& n = _map[size_t(index)];
    for (int32_t y = n.Y - 1; y <= n.Y + 1; ++y)
      for (int32_t x = n.X - 1; x <= n.X + 1; ++x) {
        if ((x == n.X && y == n.Y) || !Inside(x, y, 1)) continue;
        const int32_t i = x + y * _width;
        PathNode& m = _map[size_t(i)];
        if (!m.Reachable && m.Walkable && !map->IsDoorShut(i)) {
          m.Reachable = true;
          _stack.push_back(i);
        }
      }
  }
}

void PathFinder::ReachableClear() {
  for (PathNode& n : _map) n.Reachable = false;
}

bool PathFinder::IsReachable(Vector2 p) const {
  const int32_t x = Truncate(p.x), y = Truncate(p.y);
  if (!Inside(x, y, 0)) return false;
  return _map[size_t(x) + size_t(y) * size_t(_width)].Reachable;
}

// Takes the tile itself if it is a shut door, or walkable and reachable. Otherwise the first ring
// with a usable tile wins, and within it the tile nearest the other end, so a candidate at radius
// 1 beats one at radius 2 that lies closer to that end. Gives null for a position off the grid or
// when no ring has a candidate.
PathNode* PathFinder::FindClose(Vector2 start, Vector2 finish) {
  const int32_t x = Truncate(start.x), y = Truncate(start.y);
  PathNode* n = Node(x, y);
  if (!n) return nullptr;
  Delve::TileMap* map = Map.get();
  if (map && map->IsDoorShut(n->TileIndex)) return n;
  if (n->Walkable && n->Reachable) return n;
  PathNode* best = nullptr;
  float bestDistance = 0;
  for (int32_t r = 1; !best && r < Limit; ++r)
    for (int32_t ty = y - r; ty <= y + r; ++ty)
      for (int32_t tx = x - r; tx <= x + r; ++tx) {
        // Skips the inside of the square, already tried at smaller radii: r = 2 leaves 16 of 25
        // tiles.
        if (ty != y - r && ty != y + r && tx != x - r && tx != x + r) continue;
        if (!Inside(tx, ty, 1)) continue;
        PathNode& c = _map[size_t(tx) + size_t(ty) * size_t(_width)];
        if (!c.Walkable || !c.Reachable) continue;
        const float d = std::hypot(float(c.X) - finish.x, float(c.Y) - finish.y);
        if (!best || d < bestDistance) {
          best = &c;
          bestDistance = d;
        }
      }
  return best;
}

void PathFinder::SetStartAndFinish(Vector2 start, Vector2 finish) {
  _start = FindClose(start, finish);
  _finish = FindClose(finish, start);
}

// Needs both end points set. Leaves _current on the finish when it is reached, otherwise on the
// last node expanded; Find() follows the parents from there.
void PathFinder::Search() {
  Delve::TileMap* map = Map.get();
  // A new stamp empties the closed set.
  if (++_search == 0) {
    std::fill(_closed.begin(), _closed.end(), 0);
    _search = 1;
  }
  _open.Clear();
  // Find() ends its walk at the null parent. F and H may be left from an earlier search, but the
  // start is alone in the queue and comes out first whatever its key.
  _start->Parent = nullptr;
  _start->G = 0;
  _open.Enqueue(_start);
  const bool finishIsShutDoor = map && map->IsDoorShut(_finish->TileIndex);
  while (_open.Count > 0) {
    _current = _open.Dequeue();
    _closed[size_t(_current->TileIndex)] = _search;
    if (_current->TileIndex == _finish->TileIndex) return;
    for (int32_t y = _current->Y - 1; y <= _current->Y + 1; ++y)
      for (int32_t x = _current->X - 1; x <= _current->X + 1; ++x) {
        if ((x == _current->X && y == _current->Y) || !Inside(x, y, 1)) continue;
        PathNode* m = &_map[size_t(x) + size_t(y) * size_t(_width)];
        const bool closed = _closed[size_t(m->TileIndex)] == _search;
        // A finish that is a shut door passes without the Walkable test. It cannot be closed yet,
        // because the loop returns as soon as it is taken out.
        if (!(m == _finish && finishIsShutDoor) && (!m->Walkable || closed)) continue;
        const int32_t cost = (x == _current->X || y == _current->Y) ? 10 : 14;
        const int32_t g = _current->G + cost;
        if (_open.Contains(m)) {
          if (g < m->G) {
            m->Parent = _current;
            m->G = g;
            m->F = g + m->H;
            _open.CascadeUp(m);
          }
        } else {
          // With the finish 3 columns and 2 rows from the start, the diagonal neighbour towards it
          // gets F = 14 + 30 = 44 and the one along the row 10 + 40 = 50, so the diagonal is
          // expanded first.
          m->H = 10 * std::abs(m->X - _finish->X) + 10 * std::abs(m->Y - _finish->Y);
          m->G = g;
          m->F = g + m->H;
          m->Parent = _current;
          _open.Enqueue(m);
        }
      }
  }
}

void PathFinder::Find(Vector2 start, Vector2 finish) {
  // Anyone still holding the previous list keeps it unchanged.
  Path = std::make_shared<std::vector<Vector2>>();
  SetStartAndFinish(start, finish);
  if (!_start || !_finish) return;
  Search();
  std::vector<Vector2>& path = *Path;
  // The start has no parent, so the loop stops short of it and it is added below. Equal ends give
  // a path of one tile.
  for (PathNode* n = _current; n && n->Parent; n = n->Parent)
    path.emplace_back(float(n->X), float(n->Y));
  path.emplace_back(float(_start->X), float(_start->Y));
  std::reverse(path.begin(), path.end());
}

// A diagonal step is snapped to the axis along which the whole path extends further: step (1, 1)
// gives 0 for direction (5, 2) and 90 for (2, 5). Equal extents count as horizontal.
float PathFinder::StepAngle(Vector2 step, Vector2 direction) {
  const bool steep = std::fabs(direction.y) > std::fabs(direction.x);
  if (step.y == 0) return step.x > 0 ? 0 : (step.x < 0 ? 180 : 0);
  if (step.x == 0) return step.y > 0 ? 90 : 270;
  if (steep) return step.y > 0 ? 90 : 270;
  return step.x > 0 ? 0 : 180;
}

void PathFinder::Draw(bool) {
  RemovePath();
  const std::vector<Vector2>& path = *Path;
  if (path.empty()) return;
  const auto n = static_cast<int32_t>(path.size());
  // Integer division: 5 tiles give a step of 25 and opacities 64, 89, 114, 139 and 164 out of 255.
  // Beyond 128 tiles the step is 0 and every marker stays at 64.
  _opacityStep = _opacityRange / n;
  Delve::TileMap* map = Map.get();
  const Vector2 last = path.back();
  const Delve::Color color =
      map ? map->GetColor(Truncate(last.x), Truncate(last.y), false) : Delve::Color();
  if (Delve::Manager* manager = Delve::Manager::Instance())
    if (Delve::Indicator* indicator = manager->Indicator.get()) indicator->SetTargetColor(color);
  const Vector2 direction = last - path.front();
  float rotation = 0;
  for (int32_t i = 0; i < n; ++i) {
    // The last tile has no next step and keeps the angle before it.
    if (i + 1 < n) rotation = StepAngle(path[size_t(i + 1)] - path[size_t(i)], direction);
    plat::GameObject* marker = _pool ? _pool->Enter() : nullptr;
    if (!marker) return;
    plat::Transform& t = marker->transform();
    t.setParent(&transform(), false);
    t.setLocalPosition({path[size_t(i)].x, path[size_t(i)].y, 0});
    t.setLocalEulerAngles({0, 0, rotation});
    if (auto* sprite = marker->getComponent<plat::SpriteRenderer>()) {
      sprite->color = {color.r, color.g, color.b, float(i * _opacityStep + _opacityStart) / 255.0f};
      sprite->sortingOrder = SortingOrder;
    }
  }
}

void PathFinder::RemovePath() {
  if (!_pool) return;
  plat::Transform& t = transform();
  // Exit() switches a child off without unparenting it, so the indices hold during the loop.
  for (int i = 0; i < t.childCount(); ++i) _pool->Exit(&t.child(i)->gameObject());
}

void PathFinder::RemovePathAt(Vector2 p) {
  if (!_pool) return;
  plat::Transform& t = transform();
  plat::GameObject* found = nullptr;
  for (int i = 0; i < t.childCount(); ++i) {
    plat::GameObject& child = t.child(i)->gameObject();
    const Delve::Vector3 at = child.transform().localPosition();
    // Idle copies keep their old positions and must be passed over. If several active markers
    // match, the last child is taken.
    if (child.activeInHierarchy() && Delve::VectorExtensions::Approximately(at.x, p.x) &&
        Delve::VectorExtensions::Approximately(at.y, p.y))
      found = &child;
  }
  _pool->Exit(found);
}
