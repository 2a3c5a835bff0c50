// The digests and CRCs choose their code by the processor's features at run
// time; tests run each check on every path in one run, turning the
// features off for the portable one.
#pragma once

#include <gtest/gtest.h>

#include "base/cpu_features.h"

// While it lives, only the portable code runs.
class OnlyPortableCode {
 public:
  OnlyPortableCode() { varnock::LimitCpuFeatures({}); }
  ~OnlyPortableCode() { varnock::LimitCpuFeatures({true, true}); }
  OnlyPortableCode(const OnlyPortableCode&) = delete;
  OnlyPortableCode& operator=(const OnlyPortableCode&) = delete;
};

// Runs check with the processor's own features, then with portable code only.
template <typename Check>
void OnEveryCpuPath(Check check) {
  {
    SCOPED_TRACE("with the processor's features");
    check();
  }
  {
    SCOPED_TRACE("with portable code only");
    OnlyPortableCode portable;
    check();
  }
}
