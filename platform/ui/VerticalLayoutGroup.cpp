#include "platform/ui/VerticalLayoutGroup.hpp"

namespace plat {

PLAT_REGISTER(VerticalLayoutGroup)

}  // namespace plat
