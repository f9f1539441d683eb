/*
 * Polls the screen size in update() and runs a shared list of callbacks when it changes. start()
 * records the size and raises once, so callbacks subscribed before it get an initial call.
 * Trigger() records the new size before calling out, which keeps one change from raising again on
 * size.
 */
#include "tilemap/Orientation.hpp"

#include "platform/context/Context.hpp"
#include "platform/device/Device.hpp"
#include "tilemap/VectorExtensions.hpp"

namespace Delve {

Orientation::Subscribers& Orientation::subscribers() { return plat::ctx().single<Subscribers>(); }

int Orientation::Subscribe(std::function<void()> callback) {
  Subscribers& all = subscribers();
  // The first token is 1, and numbers are not reused after Unsubscribe().
  const int token = ++all.nextToken_;
  all.OnChanged.push_back({token, std::move(callback)});
  return token;
}

void Orientation::Unsubscribe(int token) {
  std::erase_if(subscribers().OnChanged, [&](const Subscriber& s) { return s.token == token; });
}

void Orientation::start() {
  _width = float(plat::device().screenWidth);
  _height = float(plat::device().screenHeight);
  _wide = _width > _height;
  Trigger();
}

void Orientation::update() {
  const float width = float(plat::device().screenWidth);
  const float height = float(plat::device().screenHeight);
  if (!VectorExtensions::Approximately(_width, width) ||
      !VectorExtensions::Approximately(_height, height)) {
    // Trigger() takes over the new size but leaves _wide alone: going from 800x600 to 600x800
    // raises here, and the next update() then finds wide false against _wide true.
    Trigger();
    return;
  }
  const bool wide = width > height;
  const bool changed = wide != _wide;
  _wide = wide;
  if (changed) Trigger();
}

void Orientation::Trigger() {
  _width = float(plat::device().screenWidth);
  _height = float(plat::device().screenHeight);
  // A subscriber may unsubscribe itself while being called: call a copy of the list.
  const std::vector<Subscriber> list = subscribers().OnChanged;
  for (const Subscriber& s : list) s.callback();
}

}  // namespace Delve
