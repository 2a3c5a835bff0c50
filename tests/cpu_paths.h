// The digests and CRCs choose their code by the processor's features at run
// time; tests run each check on every path in one run, turning features off
// one level at a time down to the portable code.
#pragma once

#include <gtest/gtest.h>

#include "base/cpu_features.h"

// While it lives, only the features allowed run.
class LimitedCpuFeatures {
 public:
  explicit LimitedCpuFeatures(varnock::CpuFeatures allowed) { varnock::LimitCpuFeatures(allowed); }
  ~LimitedCpuFeatures() { varnock::LimitCpuFeatures(varnock::AllCpuFeatures); }
  LimitedCpuFeatures(const LimitedCpuFeatures&) = delete;
  LimitedCpuFeatures& operator=(const LimitedCpuFeatures&) = delete;
};

// While it lives, only the portable code runs.
class OnlyPortableCode : public LimitedCpuFeatures {
 public:
  OnlyPortableCode() : LimitedCpuFeatures({}) {}
};

// The levels of code a processor may run, widest first: everything it has;
// no AVX-512; no AVX2 either (SSE4.1, the SHA extensions and PCLMULQDQ);
// portable code only.
struct CpuPath {
  const char* name;
  varnock::CpuFeatures allowed;
};
inline constexpr CpuPath CpuPaths[] = {
    {"with the processor's features", varnock::AllCpuFeatures},
    {"without AVX-512", {true, true, true, true, false, false}},
    {"without AVX2 and AVX-512", {true, true, true, false, false, false}},
    {"with portable code only", {}},
};

// The features that run under allowed on this processor.
inline varnock::CpuFeatures EffectiveCpuFeatures(const varnock::CpuFeatures& allowed) {
  const varnock::CpuFeatures d = varnock::DetectedCpuFeatures();
  return {d.shaExtensions && allowed.shaExtensions, d.carrylessMultiply && allowed.carrylessMultiply,
          d.sse41 && allowed.sse41, d.avx2 && allowed.avx2, d.avx512 && allowed.avx512,
          d.avx512Vbmi && allowed.avx512Vbmi};
}

inline bool SameCpuFeatures(const varnock::CpuFeatures& a, const varnock::CpuFeatures& b) {
  return a.shaExtensions == b.shaExtensions && a.carrylessMultiply == b.carrylessMultiply &&
         a.sse41 == b.sse41 && a.avx2 == b.avx2 && a.avx512 == b.avx512 &&
         a.avx512Vbmi == b.avx512Vbmi;
}

// Runs check on every path this processor has: a level that turns off
// nothing it has is the same path as the one above it, and is left out.
template <typename Check>
void OnEveryCpuPath(Check check) {
  bool first = true;
  varnock::CpuFeatures last;
  for (const CpuPath& path : CpuPaths) {
    const varnock::CpuFeatures effective = EffectiveCpuFeatures(path.allowed);
    if (!first && SameCpuFeatures(effective, last)) continue;
    first = false;
    last = effective;
    SCOPED_TRACE(path.name);
    LimitedCpuFeatures limited(path.allowed);
    check();
  }
}
