#include "platform/ui/VerticalLayoutGroup.hpp"

namespace plat {

}  // namespace plat
