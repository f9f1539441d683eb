#include "core/DisableSystemUI.hpp"

#include "platform/core/Context.hpp"
#include "platform/device/Device.hpp"

void DisableSystemUI::DisableNavUI() { plat::device().setImmersive(true); }
