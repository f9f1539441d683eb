/*
 * Registers the two test components with the platform, so scene texts can name them by type.
 */
#include "UiProbe.hpp"

void registerUiProbes() {
  plat::registerType<UiProbe>();
  plat::registerType<EventJournal>();
}
