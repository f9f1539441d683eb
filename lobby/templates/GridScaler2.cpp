#include "lobby/templates/GridScaler2.hpp"
