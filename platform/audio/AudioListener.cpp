/*
 * Puts a listener on the mixer's list while it is enabled, and takes it off afterwards.
 */
#include "platform/audio/AudioListener.hpp"

#include "platform/audio/Mixer.hpp"

namespace plat {

void AudioListener::onEnable() { Mixer::get().addListener(*this); }
void AudioListener::onDisable() { Mixer::get().removeListener(*this); }

}  // namespace plat
