#pragma once
// The long sweeps (every day of many centuries, hundreds of thousands of random values,
// the largest square) run in a build configured with -DVELMORA_EXHAUSTIVE_TESTS=ON, as
// CI's is; an everyday `make test` skips them and keeps their anchor cases.

#include <gtest/gtest.h>

#define SKIP_UNLESS_EXHAUSTIVE()                                       \
  if (!VELMORA_EXHAUSTIVE_TESTS)                                       \
  GTEST_SKIP() << "a long sweep: configure with -DVELMORA_EXHAUSTIVE_TESTS=ON to run it"
