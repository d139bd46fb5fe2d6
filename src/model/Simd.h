// SPDX-License-Identifier: MIT
#pragma once

// The hand-written SSE2 scans are taken where the processor has SSE2 and the build did not ask
// for the portable paths (ORVIK_SIMD=OFF), which every scan keeps beside its SSE2 form and which
// must give the same results: .ci/run builds and tests that setting too.
#if defined(__SSE2__) && !defined(ORVIK_NO_SIMD)
#define ORVIK_USE_SSE2 1
#include <emmintrin.h>
#endif
