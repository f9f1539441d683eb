#include "platform/ui/HorizontalLayoutGroup.hpp"

namespace plat {

PLAT_REGISTER(HorizontalLayoutGroup)

}  // namespace plat
