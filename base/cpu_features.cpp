#include "base/cpu_features.h"

#if defined(_MSC_VER) && (defined(_M_IX86) || defined(_M_X64))
#include <intrin.h>
#define VARNOCK_X86 1
#elif defined(__i386__) || defined(__x86_64__)
#include <cpuid.h>
#define VARNOCK_X86 1
#endif

namespace varnock {

namespace {

// CPUID is slow (a virtual machine traps it), so its answer is kept. A
// program with threads asks once before it starts them, so that the
// threads only read what is kept.
struct Cache {
  bool known = false;
  CpuFeatures detected;
  CpuFeatures active;
};
Cache Features;

#ifdef VARNOCK_X86
struct Registers {
  unsigned eax = 0, ebx = 0, ecx = 0, edx = 0;
};

Registers Cpuid(unsigned leaf) {
  Registers r;
#ifdef _MSC_VER
  int out[4];
  __cpuidex(out, static_cast<int>(leaf), 0);
  r = {static_cast<unsigned>(out[0]), static_cast<unsigned>(out[1]),
       static_cast<unsigned>(out[2]), static_cast<unsigned>(out[3])};
#else
  __cpuid_count(leaf, 0, r.eax, r.ebx, r.ecx, r.edx);
#endif
  return r;
}

CpuFeatures AskProcessor() {
  CpuFeatures features;
  const unsigned highestLeaf = Cpuid(0).eax;
  if (highestLeaf < 1) return features;
  const Registers leaf1 = Cpuid(1);
  const bool ssse3 = (leaf1.ecx >> 9 & 1) != 0;
  const bool sse41 = (leaf1.ecx >> 19 & 1) != 0;
  const bool pclmul = (leaf1.ecx >> 1 & 1) != 0;
  const bool sha = highestLeaf >= 7 && (Cpuid(7).ebx >> 29 & 1) != 0;
  features.shaExtensions = sha && ssse3 && sse41;
  features.carrylessMultiply = pclmul && ssse3 && sse41;
  return features;
}
#else
CpuFeatures AskProcessor() { return {}; }
#endif

Cache& Known() {
  if (!Features.known) {
    Features.detected = AskProcessor();
    Features.active = Features.detected;
    Features.known = true;
  }
  return Features;
}

}  // namespace

CpuFeatures DetectedCpuFeatures() { return Known().detected; }

CpuFeatures ActiveCpuFeatures() { return Known().active; }

void LimitCpuFeatures(CpuFeatures allowed) {
  Cache& cache = Known();
  cache.active.shaExtensions = cache.detected.shaExtensions && allowed.shaExtensions;
  cache.active.carrylessMultiply = cache.detected.carrylessMultiply && allowed.carrylessMultiply;
}

}  // namespace varnock
