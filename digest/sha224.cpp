// SHA-224 (FIPS 180-4) is SHA-256 from other initial words; in a file of its
// own, so that the window, which links SHA-256, does not carry them.
#include <cstring>

#include "digest/digest_support.h"
#include "digest/sha256.h"

namespace varnock {

namespace {

// The second 32 bits of the fractional parts of the square roots of the
// ninth to the sixteenth primes.
constexpr Word InitialState[8] = {0xc1059ed8, 0x367cd507, 0x3070dd17, 0xf70e5939,
                                  0xffc00b31, 0x68581511, 0x64f98fa7, 0xbefa4fa4};

}  // namespace

void Sha224Init(Sha256Context& context) {
  std::memcpy(context.state, InitialState, sizeof context.state);
}

}  // namespace varnock
