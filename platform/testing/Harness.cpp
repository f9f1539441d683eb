#include "platform/core/Log.hpp"
