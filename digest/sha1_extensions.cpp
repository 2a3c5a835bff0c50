#include "digest/sha_extensions.h"
#include "digest/sha_extensions_target.h"

namespace varnock {

#ifdef VARNOCK_SHA_EXTENSIONS_AVAILABLE

namespace {

// The lanes of an XMM register count from its lowest 32 bits. SHA1RNDS4
// wants the words with the first one highest: (A, B, C, D) with A in lane
// 3, and W[t..t+3] with W[t] in lane 3. E travels alone in lane 3 of its
// own register, the other lanes zero.

// SHA1RNDS4's immediate picks the Boolean function and constant of rounds
// 0-19, 20-39, 40-59 or 60-79.
enum RoundFunction { ChRounds = 0, ParityRounds = 1, MajRounds = 2, LastParityRounds = 3 };

// ---- Words ----------------------------------------------------------------

// Four big-endian message words from anywhere in memory.
VARNOCK_FORCE_INLINE VARNOCK_SHA_EXTENSIONS_CODE
__m128i LoadFourWords(const unsigned char* bytes) {
  const __m128i reverseAllBytes =
      _mm_setr_epi8(15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0);
  return _mm_shuffle_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes)),
                          reverseAllBytes);
}

// W[t] = rotl(W[t-3] ^ W[t-8] ^ W[t-14] ^ W[t-16], 1), four at a time: oldest
// holds W[t-16..t-13], and newest W[t-4..t-1]; oldest is replaced by
// W[t..t+3], which is also returned. SHA1MSG1 gives W[t-16] ^ W[t-14], and
// SHA1MSG2 adds the words three back, one of them its own, and rotates.
VARNOCK_FORCE_INLINE VARNOCK_SHA_EXTENSIONS_CODE
__m128i NextWords(__m128i& oldest, __m128i older, __m128i newer, __m128i newest) {
  const __m128i partial = _mm_xor_si128(_mm_sha1msg1_epu32(oldest, older), newer);
  oldest = _mm_sha1msg2_epu32(partial, newest);
  return oldest;
}

// ---- Four rounds ----------------------------------------------------------

// SHA1RNDS4 takes E already added to W[t]. After four rounds E is
// rotl(A, 30) of the (A, B, C, D) four rounds back, kept in previous, and
// SHA1NEXTE makes that sum from it.
template <RoundFunction function>
VARNOCK_FORCE_INLINE VARNOCK_SHA_EXTENSIONS_CODE
void FourRounds(__m128i& abcd, __m128i& previous, __m128i words) {
  const __m128i eAndWords = _mm_sha1nexte_epu32(previous, words);
  previous = abcd;
  abcd = _mm_sha1rnds4_epu32(abcd, eAndWords, function);
}

// ---- The block ----------------------------------------------------------

VARNOCK_FORCE_INLINE VARNOCK_SHA_EXTENSIONS_CODE
void CompressBlock(__m128i& abcd, __m128i& e, const unsigned char* block) {
  const __m128i abcdBefore = abcd;
  const __m128i eBefore = e;
  __m128i w0 = LoadFourWords(block);
  __m128i w1 = LoadFourWords(block + 16);
  __m128i w2 = LoadFourWords(block + 32);
  __m128i w3 = LoadFourWords(block + 48);

  // The first four rounds take E as it is; there is no earlier (A, B, C, D).
  __m128i previous = abcd;
  abcd = _mm_sha1rnds4_epu32(abcd, _mm_add_epi32(e, w0), ChRounds);
  FourRounds<ChRounds>(abcd, previous, w1);
  FourRounds<ChRounds>(abcd, previous, w2);
  FourRounds<ChRounds>(abcd, previous, w3);
  FourRounds<ChRounds>(abcd, previous, NextWords(w0, w1, w2, w3));          // W16 to W19

  FourRounds<ParityRounds>(abcd, previous, NextWords(w1, w2, w3, w0));      // W20 to W23
  FourRounds<ParityRounds>(abcd, previous, NextWords(w2, w3, w0, w1));
  FourRounds<ParityRounds>(abcd, previous, NextWords(w3, w0, w1, w2));
  FourRounds<ParityRounds>(abcd, previous, NextWords(w0, w1, w2, w3));
  FourRounds<ParityRounds>(abcd, previous, NextWords(w1, w2, w3, w0));

  FourRounds<MajRounds>(abcd, previous, NextWords(w2, w3, w0, w1));         // W40 to W43
  FourRounds<MajRounds>(abcd, previous, NextWords(w3, w0, w1, w2));
  FourRounds<MajRounds>(abcd, previous, NextWords(w0, w1, w2, w3));
  FourRounds<MajRounds>(abcd, previous, NextWords(w1, w2, w3, w0));
  FourRounds<MajRounds>(abcd, previous, NextWords(w2, w3, w0, w1));

  FourRounds<LastParityRounds>(abcd, previous, NextWords(w3, w0, w1, w2));  // W60 to W63
  FourRounds<LastParityRounds>(abcd, previous, NextWords(w0, w1, w2, w3));
  FourRounds<LastParityRounds>(abcd, previous, NextWords(w1, w2, w3, w0));
  FourRounds<LastParityRounds>(abcd, previous, NextWords(w2, w3, w0, w1));
  FourRounds<LastParityRounds>(abcd, previous, NextWords(w3, w0, w1, w2));

  // E after the last round, added to E before the first, as for the
  // other four words.
  e = _mm_sha1nexte_epu32(previous, eBefore);
  abcd = _mm_add_epi32(abcd, abcdBefore);
}

}  // namespace

// ---- The blocks -----------------------------------------------------------

VARNOCK_SHA_EXTENSIONS_CODE VARNOCK_REALIGN_STACK
void Sha1CompressWithExtensions(std::uint32_t* state, const unsigned char* blocks,
                                std::size_t blockCount) {
  __m128i* const words = reinterpret_cast<__m128i*>(state);
  __m128i abcd = _mm_shuffle_epi32(_mm_loadu_si128(words), 0x1B);
  __m128i e = _mm_insert_epi32(_mm_setzero_si128(), static_cast<int>(state[4]), 3);

  for (std::size_t i = 0; i < blockCount; ++i) CompressBlock(abcd, e, blocks + 64 * i);

  _mm_storeu_si128(words, _mm_shuffle_epi32(abcd, 0x1B));
  state[4] = static_cast<std::uint32_t>(_mm_extract_epi32(e, 3));
}

#else

// Not called here: ActiveCpuFeatures() reports no SHA extensions.
void Sha1CompressWithExtensions(std::uint32_t*, const unsigned char*, std::size_t) {}

#endif

}  // namespace varnock
