#include "digest/sha256_constants.h"
#include "digest/sha_extensions.h"
#include "digest/sha_extensions_target.h"

namespace varnock {

#ifdef VARNOCK_SHA_EXTENSIONS_AVAILABLE

namespace {

// The lanes of an XMM register count from its lowest 32 bits. The message
// words sit in ascending lanes (W[t] in lane 0); the state sits as
// SHA256RNDS2 wants it, in two halves with the first word highest:
// (A, B, E, F) and (C, D, G, H).

// ---- Words ----------------------------------------------------------------

// Four big-endian message words from anywhere in memory.
VARNOCK_FORCE_INLINE VARNOCK_SHA_EXTENSIONS_CODE
__m128i LoadFourWords(const unsigned char* bytes) {
  const __m128i reverseEachWord =
      _mm_setr_epi8(3, 2, 1, 0, 7, 6, 5, 4, 11, 10, 9, 8, 15, 14, 13, 12);
  return _mm_shuffle_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes)),
                          reverseEachWord);
}

// W[t] = SmallSigma1(W[t-2]) + W[t-7] + SmallSigma0(W[t-15]) + W[t-16], four at a
// time: oldest holds W[t-16..t-13], and newest W[t-4..t-1]; oldest is replaced
// by W[t..t+3], which is also returned. SHA256MSG1 gives the W[t-16] +
// SmallSigma0(W[t-15]) terms, the W[t-7] words straddle the two middle groups,
// and SHA256MSG2 adds SmallSigma1 of the words two back, two of them its own.
VARNOCK_FORCE_INLINE VARNOCK_SHA_EXTENSIONS_CODE
__m128i NextWords(__m128i& oldest, __m128i older, __m128i newer, __m128i newest) {
  const __m128i sevenBack = _mm_alignr_epi8(newest, newer, 4);
  const __m128i partial = _mm_add_epi32(_mm_sha256msg1_epu32(oldest, older), sevenBack);
  oldest = _mm_sha256msg2_epu32(partial, newest);
  return oldest;
}

// ---- Four rounds ----------------------------------------------------------

// SHA256RNDS2 runs two rounds on (C, D, G, H) and (A, B, E, F) with W + K of
// both rounds in the low lanes of its third operand, and returns the new
// (A, B, E, F); the old (A, B, E, F) is the new (C, D, G, H). So the halves
// swap places after the first call and swap back after the second.
VARNOCK_FORCE_INLINE VARNOCK_SHA_EXTENSIONS_CODE
void FourRounds(__m128i& abef, __m128i& cdgh, __m128i words, int group) {
  const __m128i constants =
      _mm_load_si128(reinterpret_cast<const __m128i*>(Sha256RoundConstants + 4 * group));
  const __m128i wordsAndConstants = _mm_add_epi32(words, constants);
  cdgh = _mm_sha256rnds2_epu32(cdgh, abef, wordsAndConstants);
  abef = _mm_sha256rnds2_epu32(abef, cdgh, _mm_shuffle_epi32(wordsAndConstants, 0x0E));
}

// ---- The block ----------------------------------------------------------

VARNOCK_FORCE_INLINE VARNOCK_SHA_EXTENSIONS_CODE
void CompressBlock(__m128i& abef, __m128i& cdgh, const unsigned char* block) {
  const __m128i abefBefore = abef;
  const __m128i cdghBefore = cdgh;
  __m128i w0 = LoadFourWords(block);
  __m128i w1 = LoadFourWords(block + 16);
  __m128i w2 = LoadFourWords(block + 32);
  __m128i w3 = LoadFourWords(block + 48);

  FourRounds(abef, cdgh, w0,  0);
  FourRounds(abef, cdgh, w1,  1);
  FourRounds(abef, cdgh, w2,  2);
  FourRounds(abef, cdgh, w3,  3);

  FourRounds(abef, cdgh, NextWords(w0, w1, w2, w3),  4);  // W16 to W19
  FourRounds(abef, cdgh, NextWords(w1, w2, w3, w0),  5);
  FourRounds(abef, cdgh, NextWords(w2, w3, w0, w1),  6);
  FourRounds(abef, cdgh, NextWords(w3, w0, w1, w2),  7);

  FourRounds(abef, cdgh, NextWords(w0, w1, w2, w3),  8);  // W32 to W35
  FourRounds(abef, cdgh, NextWords(w1, w2, w3, w0),  9);
  FourRounds(abef, cdgh, NextWords(w2, w3, w0, w1), 10);
  FourRounds(abef, cdgh, NextWords(w3, w0, w1, w2), 11);

  FourRounds(abef, cdgh, NextWords(w0, w1, w2, w3), 12);  // W48 to W51
  FourRounds(abef, cdgh, NextWords(w1, w2, w3, w0), 13);
  FourRounds(abef, cdgh, NextWords(w2, w3, w0, w1), 14);
  FourRounds(abef, cdgh, NextWords(w3, w0, w1, w2), 15);

  abef = _mm_add_epi32(abef, abefBefore);
  cdgh = _mm_add_epi32(cdgh, cdghBefore);
}

}  // namespace

// ---- The blocks -----------------------------------------------------------

VARNOCK_SHA_EXTENSIONS_CODE VARNOCK_REALIGN_STACK
void Sha256CompressWithExtensions(std::uint32_t* state, const unsigned char* blocks,
                                  std::size_t blockCount) {
  // (H0, H1, H2, H3) and (H4, H5, H6, H7) in ascending lanes, reversed to
  // (H3, H2, H1, H0) and (H7, H6, H5, H4), then paired into the two halves.
  __m128i* const words = reinterpret_cast<__m128i*>(state);
  const __m128i dcba = _mm_shuffle_epi32(_mm_loadu_si128(words), 0x1B);
  const __m128i hgfe = _mm_shuffle_epi32(_mm_loadu_si128(words + 1), 0x1B);
  __m128i abef = _mm_unpackhi_epi64(hgfe, dcba);  // F, E, B, A in ascending lanes
  __m128i cdgh = _mm_unpacklo_epi64(hgfe, dcba);  // H, G, D, C

  for (std::size_t i = 0; i < blockCount; ++i) CompressBlock(abef, cdgh, blocks + 64 * i);

  _mm_storeu_si128(words, _mm_shuffle_epi32(_mm_unpackhi_epi64(cdgh, abef), 0x1B));
  _mm_storeu_si128(words + 1, _mm_shuffle_epi32(_mm_unpacklo_epi64(cdgh, abef), 0x1B));
}

#else

// Not called here: ActiveCpuFeatures() reports no SHA extensions.
void Sha256CompressWithExtensions(std::uint32_t*, const unsigned char*, std::size_t) {}

#endif

}  // namespace varnock
