#include "TweenFakes.hpp"

namespace tweentest {
PLAT_REGISTER(FakeSprite)
PLAT_REGISTER(FakeGroup)
PLAT_REGISTER(FakeImage)
}  // namespace tweentest
