#pragma once
// The frontends compiled into this build; the build picks the one file that defines this.
#include <vector>

#include "frontend/common/frontend_start.h"

std::vector<Frontend> built_frontends();
