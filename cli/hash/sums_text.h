// A sums file's bytes as UTF-8 text, whatever Windows wrote them as: a
// UTF-8 byte-order mark (Notepad, PowerShell's Out-File -Encoding utf8) is
// skipped, and a file that starts with a UTF-16 one, little- or
// big-endian (PowerShell 5's '>'), is converted as it is read, in bounded
// memory. Anything else passes as it is.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "cli/hash/line_reader.h"

namespace varnock::cli {

class SumsText {
 public:
  enum class Encoding { Bytes, Utf8WithMark, Utf16LittleEndian, Utf16BigEndian };

  explicit SumsText(LineReader::Read raw);

  // As LineReader::Read: up to size bytes of the text, 0 at its end, -1
  // with why in error when reading fails.
  std::ptrdiff_t Read(unsigned char* buffer, std::size_t size, std::string& error);

  // What the first bytes said, once something has been read.
  Encoding encoding() const { return encoding_; }

 private:
  // Reads the first bytes and decides the encoding.
  bool Start(std::string& error);
  // Converts what raw_ gives next into ready_; false at the end or on failure.
  bool Convert(std::string& error, bool& failed);
  void Append(std::uint32_t code);

  LineReader::Read raw_;
  Encoding encoding_ = Encoding::Bytes;
  bool started_ = false;
  std::string ready_;          // text not yet handed out
  std::size_t readyAt_ = 0;
  unsigned char units_[8192];
  std::size_t unitBytes_ = 0;  // bytes in units_, an odd one kept for the next read
  std::uint32_t highSurrogate_ = 0;
};

}  // namespace varnock::cli
