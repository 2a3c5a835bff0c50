#include "base/cpu_features.h"

#if defined(_MSC_VER) && (defined(_M_IX86) || defined(_M_X64))
#include <intrin.h>
#define VARNOCK_X86 1
#elif defined(__i386__) || defined(__x86_64__)
#include <cpuid.h>
#define VARNOCK_X86 1
#endif

#include <cstddef>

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

// The register state that the system saves on a thread switch (XCR0): the
// wide registers may be used only where it saves them.
unsigned long long SavedRegisterState() {
#ifdef _MSC_VER
  return _xgetbv(0);
#else
  unsigned eax = 0, edx = 0;
  __asm__ volatile("xgetbv" : "=a"(eax), "=d"(edx) : "c"(0));
  return (static_cast<unsigned long long>(edx) << 32) | eax;
#endif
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
  features.sse41 = ssse3 && sse41;

  const bool osxsave = (leaf1.ecx >> 27 & 1) != 0;
  const bool avx = (leaf1.ecx >> 28 & 1) != 0;
  if (!osxsave || !avx || highestLeaf < 7) return features;
  const unsigned long long saved = SavedRegisterState();
  const bool ymmSaved = (saved & 0x6) == 0x6;     // XMM and YMM
  const bool zmmSaved = (saved & 0xE6) == 0xE6;   // and the opmasks and ZMM
  const Registers leaf7 = Cpuid(7);
  const bool avx2 = (leaf7.ebx >> 5 & 1) != 0;
  const bool bmi1 = (leaf7.ebx >> 3 & 1) != 0;
  const bool bmi2 = (leaf7.ebx >> 8 & 1) != 0;
  const bool avx512f = (leaf7.ebx >> 16 & 1) != 0;
  const bool avx512dq = (leaf7.ebx >> 17 & 1) != 0;
  const bool avx512bw = (leaf7.ebx >> 30 & 1) != 0;
  const bool avx512vl = (leaf7.ebx >> 31 & 1) != 0;
  const bool avx512vbmi = (leaf7.ecx >> 1 & 1) != 0;
  features.avx2 = ymmSaved && avx2 && bmi1 && bmi2 && features.sse41;
  features.avx512 = zmmSaved && features.avx2 && avx512f && avx512dq && avx512bw && avx512vl;
  features.avx512Vbmi = features.avx512 && avx512vbmi;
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
  // Every field is a bool: the active set is the two sets' bytes ANDed.
  Cache& cache = Known();
  const auto* detected = reinterpret_cast<const unsigned char*>(&cache.detected);
  const auto* allowedBytes = reinterpret_cast<const unsigned char*>(&allowed);
  auto* active = reinterpret_cast<unsigned char*>(&cache.active);
  for (std::size_t i = 0; i < sizeof(CpuFeatures); ++i) {
    active[i] = static_cast<unsigned char>(detected[i] & allowedBytes[i]);
  }
}

}  // namespace varnock
