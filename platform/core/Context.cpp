/*
 * Holds the parts of a running game behind one current-context pointer, with a store that lives in
 * memory until another is set. The constructor links the new context to the previous one and hooks
 * input into the world's frame. The destructor makes its own context current while objects and
 * singletons go, then puts the right one back.
 */
#include "platform/core/Context.hpp"

#include <map>

#include "platform/core/Random.hpp"
#include "platform/device/Device.hpp"
#include "platform/input/Input.hpp"
#include "platform/prefs/Prefs.hpp"
#include "platform/scene/World.hpp"
#include "platform/services/GameServices.hpp"

namespace plat {

namespace {
Context* g_current = nullptr;

// Until a store is chosen the context keeps values in memory only.
class VolatilePrefs : public Prefs {
 public:
  // A key last set as text gives the default: after setString("a", "5"), getInt("a", 1) is 1.
  int32_t getInt(std::string_view k, int32_t d) override {
    auto it = ints_.find(std::string(k));
    return it == ints_.end() ? d : it->second;
  }
  std::string getString(std::string_view k, std::string_view d) override {
    auto it = strs_.find(std::string(k));
    return it == strs_.end() ? std::string(d) : it->second;
  }
  void setInt(std::string_view k, int32_t v) override {
    // A key lives in one map at a time, so a new value of the other type replaces the old one.
    strs_.erase(std::string(k));
    ints_[std::string(k)] = v;
  }
  void setString(std::string_view k, std::string_view v) override {
    ints_.erase(std::string(k));
    strs_[std::string(k)] = std::string(v);
  }
  bool hasKey(std::string_view k) override {
    return ints_.count(std::string(k)) || strs_.count(std::string(k));
  }
  void deleteKey(std::string_view k) override {
    ints_.erase(std::string(k));
    strs_.erase(std::string(k));
  }
  void deleteAll() override {
    ints_.clear();
    strs_.clear();
  }
  void flush() override {}
  // Numbers become decimal text, and the merged map gives the pairs in key order.
  std::vector<std::pair<std::string, std::string>> entries() override {
    std::map<std::string, std::string> all;
    for (auto& [k, v] : ints_) all[k] = std::to_string(v);
    for (auto& [k, v] : strs_) all[k] = v;
    return {all.begin(), all.end()};
  }

 private:
  std::map<std::string, int32_t> ints_;
  std::map<std::string, std::string> strs_;
};
}  // namespace

Context::Context()
    : prefs_(std::make_unique<VolatilePrefs>()),
      device_(std::make_unique<Device>()),
      random_(std::make_unique<Random>()),
      input_(std::make_unique<Input>()),
      services_(std::make_unique<LocalGameServices>()),
      ads_(std::make_unique<LocalAds>()) {
  previous_ = g_current;
  g_current = this;
  world_ = std::make_unique<World>();
  world_->addSystem(Phase::Input, [this] { input_->beginFrame(); });
}

Context::~Context() {
  Context* saved = g_current;
  // Destructors run below may ask for the current context and must get this one, even when another
  // is in use.
  g_current = this;
  world_->clear();
  while (!singles_.empty()) singles_.pop_back();
  world_.reset();
  g_current = saved == this ? previous_ : saved;
}

Context& Context::current() {
  if (!g_current) {
    // The constructor sets g_current itself, so the pointer kept here need not be read.
    static Context* fallback = new Context();  // the game's own, lives to process end
    (void)fallback;
  }
  return *g_current;
}

bool Context::exists() { return g_current != nullptr; }

// The replaced store is destroyed here at once; a reference taken earlier from prefs() must not be
// used afterwards.
void Context::setPrefs(std::unique_ptr<Prefs> p) { prefs_ = std::move(p); }
void Context::setGameServices(std::unique_ptr<GameServices> s) { services_ = std::move(s); }
void Context::setAds(std::unique_ptr<Ads> a) { ads_ = std::move(a); }

Prefs& prefs() { return Context::current().prefs(); }
Device& device() { return Context::current().device(); }
Random& random() { return Context::current().random(); }
Input& input() { return Context::current().input(); }

}  // namespace plat
