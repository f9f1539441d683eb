/*
 * Steps the context's world by a set time per frame, with no wall clock; a run looks at the quit
 * flag before each frame.
 */
#include "platform/backend/headless/HeadlessBackend.hpp"

#include "platform/context/Context.hpp"
#include "platform/device/Device.hpp"
#include "platform/scene/World.hpp"

namespace plat {

HeadlessBackend::HeadlessBackend(Context& ctx, float frameDelta) : ctx_(ctx), dt_(frameDelta) {}

void HeadlessBackend::frame() { ctx_.world().runFrame(dt_); }

int HeadlessBackend::run(int n) {
  int i = 0;
  for (; i < n && !ctx_.device().quitRequested; ++i) frame();
  return i;
}

bool HeadlessBackend::runUntil(const std::function<bool()>& stop, int maxFrames) {
  for (int i = 0; i < maxFrames; ++i) {
    if (stop()) return true;
    if (ctx_.device().quitRequested) return false;
    frame();
  }
  // The last frame may have made it true, and with `maxFrames` 0 this is the one time it is asked.
  return stop();
}

}  // namespace plat
