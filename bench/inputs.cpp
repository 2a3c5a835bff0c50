#include "bench/inputs.h"

using namespace varnock;

namespace {

std::string Cycle(const std::string& pattern, std::size_t length) {
  std::string text;
  while (text.size() < length) text += pattern;
  text.resize(length);
  return text;
}

}  // namespace

std::string InputAtReadLimit(const CommandRow& row) {
  const std::size_t length = row.maxLength;
  switch (row.id) {
    case IDC_DEC_TO_HEX:
      return std::string(length - 20, '0') + "18446744073709551615";
    case IDC_HEX_TO_DEC:
      return "123456789ABCDEF0";
    case IDC_HEX_TO_CHARS:
      return Cycle("48,65,6C,6C,6F,", length);
    case IDC_DEC_TO_CHARS:
      return Cycle("72,101,108,108,111,", length);
    case IDC_BASE64_DEC:
      return Cycle("VGhlIHF1aWNrIGJyb3duIGZveCA=", length);
    default:
      return Cycle("The quick brown fox jumps over the lazy dog. ", length);
  }
}
