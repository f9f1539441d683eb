/*
 * Smooths the unscaled frame time on each update and draws it as a label on each GUI pass.
 */
#include "devtools/FrameCheck.hpp"

#include <cstdio>

#include "platform/context/Context.hpp"
#include "platform/device/Device.hpp"
#include "platform/gui/Gui.hpp"
#include "platform/scene/World.hpp"

void FrameCheck::describe(plat::Describe<FrameCheck>& d) {
  d.field("deltaTime", &FrameCheck::deltaTime);
}

std::string FrameCheck::Label(float dt) {
  // Written this way round so that NaN gives the dash too, and zero is never divided by.
  if (!(dt > 0)) return "\u2013";
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.1f ms (%.0f fps)", double(dt) * 1000.0, 1.0 / double(dt));
  return buf;
}

void FrameCheck::update() {
  // Moves a tenth of the way to the newest frame: from 0, frames of 20 ms give 2 ms, then 3.8 ms.
  deltaTime += (plat::world().time().unscaledDeltaTime - deltaTime) * 0.1f;
}

void FrameCheck::onGui() {
  const plat::Device& device = plat::ctx().device();
  const int size = (device.screenHeight * 2) / 45;
  plat::GuiTextStyle style;
  style.fontSize = size;
  style.color = plat::Color(0, 0, 1, 1);
  plat::gui::screenLabel(plat::Rect{0, 0, float(device.screenWidth), float(size)},
                         Label(deltaTime), style);
}
