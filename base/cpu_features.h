// The processor's optional instructions that the digests and checksums can
// use. CPUID is asked once; the portable code is used where an instruction
// set is missing, and tests can turn a set off to run the code beneath it
// on a processor that has it.
#pragma once

namespace varnock {

struct CpuFeatures {
  bool shaExtensions = false;      // SHA-1 and SHA-256 rounds, with SSSE3 and SSE4.1
  bool carrylessMultiply = false;  // PCLMULQDQ, with SSSE3 and SSE4.1
  bool sse41 = false;              // SSE4.1, with SSSE3
  bool avx2 = false;               // AVX2, BMI1 and BMI2, with the system saving the YMM registers
  bool avx512 = false;             // AVX-512 F, VL, BW and DQ, with the system saving ZMM
  bool avx512Vbmi = false;         // AVX-512 VBMI's byte permutes, with avx512
};

// Every feature, for LimitCpuFeatures: allows all that are detected.
inline constexpr CpuFeatures AllCpuFeatures{true, true, true, true, true, true};

// What this processor offers.
CpuFeatures DetectedCpuFeatures();

// What the digests and checksums use: the detected features less those
// turned off by LimitCpuFeatures.
CpuFeatures ActiveCpuFeatures();

// Keeps only the features that are both detected and allowed; allowing
// everything again restores the detected set.
void LimitCpuFeatures(CpuFeatures allowed);

}  // namespace varnock
