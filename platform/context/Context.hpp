#pragma once
// The process context: everything that lives for the whole run of the game (the scene world,
// the preferences store, device facade, services, the coroutine frame list, the game's own
// singletons such as GameData). The game has exactly one; each test harness makes a fresh one,
// so no state leaks between tests. It sits above the floors it holds: nothing in platform/core,
// platform/routine or platform/scene includes it.
#include <cassert>
#include <memory>
#include <utility>
#include <vector>

namespace plat {

class World;
class Prefs;
class Device;
class Random;
class Input;
class GameServices;
class Ads;
class RoutineFrames;

class Context {
 public:
  Context();
  ~Context();
  Context(const Context&) = delete;
  Context& operator=(const Context&) = delete;

  // The context in use; created on first call when none was made explicitly.
  static Context& current();
  static bool exists();

  World& world() { return *world_; }
  Prefs& prefs() { return *prefs_; }
  Device& device() { return *device_; }
  Random& random() { return *random_; }
  Input& input() { return *input_; }
  GameServices& gameServices() { return *services_; }
  Ads& ads() { return *ads_; }
  RoutineFrames& routineFrames() { return *frames_; }

  // Swaps in another store (tests: in-memory; the game: SQLite at the data directory) and
  // hands back the one it replaces.
  std::unique_ptr<Prefs> setPrefs(std::unique_ptr<Prefs> prefs);
  void setGameServices(std::unique_ptr<GameServices> s);
  void setAds(std::unique_ptr<Ads> a);

  // Process-lifetime singleton of type T, created on first use with T's default constructor
  // and destroyed with the context (in reverse order of creation, after the world's objects).
  template <class T>
  T& single() {
    const void* key = &Key<T>::id;
    for (auto& e : singles_)
      if (e.key == key) return *static_cast<T*>(e.ptr.get());
    T* obj = new T();
    singles_.push_back({key, Holder(obj, [](void* p) { delete static_cast<T*>(p); })});
    return *obj;
  }
  template <class T>
  T* findSingle() {
    const void* key = &Key<T>::id;
    for (auto& e : singles_)
      if (e.key == key) return static_cast<T*>(e.ptr.get());
    return nullptr;
  }

 private:
  template <class T>
  struct Key {
    static inline char id = 0;
  };
  using Holder = std::unique_ptr<void, void (*)(void*)>;
  struct Entry {
    const void* key;
    Holder ptr;
  };
  friend class ContextScope;
  // First, so it goes last: every coroutine frame of the world returns to it first.
  std::unique_ptr<RoutineFrames> frames_;
  std::vector<Entry> singles_;
  std::unique_ptr<Prefs> prefs_;
  std::unique_ptr<Device> device_;
  std::unique_ptr<Random> random_;
  std::unique_ptr<Input> input_;
  std::unique_ptr<GameServices> services_;
  std::unique_ptr<Ads> ads_;
  std::unique_ptr<World> world_;
  Context* previous_ = nullptr;
};

// Shorthands for the current context's parts.
inline Context& ctx() { return Context::current(); }
World& world();
Prefs& prefs();
Device& device();
Random& random();
Input& input();

}  // namespace plat
