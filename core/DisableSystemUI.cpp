/*
 * Passes the switch to immersive mode on to the current context's device; nothing here switches it
 * back.
 */
#include "core/DisableSystemUI.hpp"

#include "platform/context/Context.hpp"
#include "platform/device/Device.hpp"

void DisableSystemUI::DisableNavUI() { plat::device().setImmersive(true); }
