#include "battle/InputHelper.hpp"

#include "platform/core/Context.hpp"

std::vector<plat::Touch> InputHelper::GetTouches() { return plat::input().touches(); }
