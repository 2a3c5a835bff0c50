// libFuzzer target: arbitrary bytes as the Input text of every operation.
// Besides what the sanitizers catch (a write past a work area), it checks
// that each reply is a terminated text inside its area, and that running a
// command again on the same text gives the same reply.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "codec/base64.h"
#include "core/dispatch.h"
#include "core/work_areas.h"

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

    const char* again = DispatchCommand(id, InputText);
    Require(again == reply && std::strcmp(again, FirstReply) == 0, "second run differs", id);
  }
  return 0;
}
