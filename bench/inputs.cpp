#include "bench/inputs.h"

#include "base/cpu_features.h"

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

std::vector<unsigned char> WholeInputMessage() {
  // Any bytes do: the digests and CRCs take the same time for every content.
  std::vector<unsigned char> message(WholeInputSize);
  for (std::size_t i = 0; i < message.size(); ++i) {
    message[i] = static_cast<unsigned char>(i * 167 + (i >> 8));
  }
  return message;
}

bool HasProcessorPath(std::string_view name) {
  for (std::string_view own :
       {"sha1", "sha256", "crc16", "crc32", "crc32b", "sha224", "sha384", "sha512", "sha512-224",
        "sha512-256", "sha3-224", "sha3-256", "sha3-384", "sha3-512", "blake3"}) {
    if (name == own) return true;
  }
  return false;
}

CodePath::CodePath(bool portableOnly) : portableOnly_(portableOnly) {
  if (portableOnly_) LimitCpuFeatures({});
}

CodePath::~CodePath() {
  if (portableOnly_) LimitCpuFeatures(AllCpuFeatures);
}
