#include "platform/ui/HorizontalLayoutGroup.hpp"

namespace plat {

}  // namespace plat
