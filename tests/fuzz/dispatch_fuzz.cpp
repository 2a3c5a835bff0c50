// libFuzzer target: arbitrary bytes as the Input text of every operation,
// and as a whole input hashed in pieces. Besides what the sanitizers catch
// (a write past a work area), it checks that each reply is a terminated
// text inside its area, that running a command again on the same text
// gives the same reply, that each digest's reply is what the loop-based
// reference digests say of the text it read, and that every digest and
// checksum of the bytes fed in pieces whose sizes the bytes themselves
// choose is the answer of the bytes fed at once.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <algorithm>

#include "base/work_areas.h"
#include "codec/base64.h"
#include "core/dispatch.h"
#include "reference_digests.h"
#include "stream/whole_input.h"

using namespace varnock;

namespace {

char InputText[InputBufferSize];
char FirstReply[InputBufferSize];

void Require(bool condition, const char* what, CommandId id) {
  if (!condition) {
    std::fprintf(stderr, "command %u: %s\n", static_cast<unsigned>(id), what);
    std::abort();
  }
}

// The area a reply lies in, or 0 when it is none of the work areas.
std::size_t AreaSize(const char* reply) {
  if (reply == RefusalText) return std::strlen(RefusalText) + 1;
  if (reply == ResultText) return sizeof ResultText;
  if (reply == InputBuffer) return sizeof InputBuffer;
  return 0;
}

using ReferenceDigest = std::string (*)(std::string_view message);

// The loop-based digest of each digest command; null for the others.
ReferenceDigest ReferenceFor(CommandId id) {
  switch (id) {
    case IDC_MD2: return reference::Md2;
    case IDC_MD4: return reference::Md4;
    case IDC_MD5: return reference::Md5;
    case IDC_SHA0: return reference::Sha0;
    case IDC_SHA1: return reference::Sha1;
    case IDC_SHA256: return reference::Sha256;
    case IDC_RIPEMD128: return reference::Ripemd128;
    case IDC_RIPEMD160: return reference::Ripemd160;
    case IDC_RIPEMD256: return reference::Ripemd256;
    default: return nullptr;
  }
}

std::string WholeInputAnswer(HashAlgorithm algorithm, const std::uint8_t* data,
                             std::size_t size, bool inPieces) {
  const auto hash = StartHash(InfoOf(algorithm));
  std::size_t at = 0;
  // Byte i gives the size of piece i, empty pieces included; whatever is
  // left after one piece per byte goes in last.
  for (std::size_t i = 0; inPieces && i < size && at < size; ++i) {
    const std::size_t piece = std::min<std::size_t>(data[i] % 131, size - at);
    hash->Add(data + at, piece);
    at += piece;
  }
  hash->Add(data + at, size - at);
  char answer[MaxAnswerSize];
  hash->Finish(answer);
  return answer;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The window's Input field holds a terminated text: the bytes up to the
  // first zero, of any length. Longer texts than the read limits add nothing.
  const std::size_t length = size < sizeof InputText - 1 ? size : sizeof InputText - 1;
  std::memcpy(InputText, data, length);
  InputText[length] = '\0';

  for (CommandId id = IDC_FIRST_OPERATION; id <= IDC_LAST_OPERATION; ++id) {
    const char* reply = DispatchCommand(id, InputText);
    Require(reply != nullptr, "no reply", id);
    const std::size_t area = AreaSize(reply);
    Require(area != 0, "reply outside the work areas", id);
    Require(std::memchr(reply, '\0', area) != nullptr, "reply not terminated in its area", id);
    std::strcpy(FirstReply, reply);

    const std::size_t read = std::min<std::size_t>(std::strlen(InputText), FindCommand(id)->readLimit);
    if (const ReferenceDigest digest = ReferenceFor(id); digest != nullptr && read > 0) {
      Require(digest(std::string_view(InputText, read)) == reply, "digest differs from the reference",
              id);
    }

    const char* again = DispatchCommand(id, InputText);
    Require(again == reply && std::strcmp(again, FirstReply) == 0, "second run differs", id);
  }

  for (const HashAlgorithmInfo& info : HashAlgorithms) {
    const std::string atOnce = WholeInputAnswer(info.algorithm, data, size, false);
    Require(atOnce.size() == info.answerLength, "whole-input answer of the wrong length", 0);
    Require(WholeInputAnswer(info.algorithm, data, size, true) == atOnce,
            "whole input in pieces differs from all at once", 0);
  }
  return 0;
}
