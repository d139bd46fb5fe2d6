// SPDX-License-Identifier: MIT
#include "Explore.h"
