/*
 * Fetches the current touch list from the input context.
 */
#include "battle/InputHelper.hpp"

#include "platform/context/Context.hpp"

std::vector<plat::Touch> InputHelper::GetTouches() { return plat::input().touches(); }
