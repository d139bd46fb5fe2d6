// SPDX-License-Identifier: MIT
#include "TestCases.h"
