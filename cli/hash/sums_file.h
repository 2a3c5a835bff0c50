// The sums that a sums file lists, in every form the tools people check
// sums with write, and as download pages publish them:
//   - the lines of cli/hash/sum_lines.h, coreutils' untagged form or the
//     reversed one as the file's first untagged line decides;
//   - SFV files ("NAME CRC32", ';' comments), by their name (*.sfv) or when
//     asked for;
//   - gpg --print-md's "NAME: HEX HEX ...", continued on the lines below;
//   - a file that holds only a digest (kubectl.sha256), which stands for
//     the file of its own name without the extension, beside it;
//   - any of these in a clear-signed message: the signed lines are read,
//     dash-escapes undone, and the armour is skipped (but not trusted: the
//     signature is not verified here); a line after the signature, which
//     was never signed, is no sum line;
//   - in UTF-8 with or without a byte-order mark, or in UTF-16 with one.
// Blank lines and '#' comments are skipped. Every line is looked at once,
// in bounded memory.
#pragma once

#include <cstddef>
#include <deque>
#include <string>
#include <string_view>

#include "cli/hash/line_reader.h"
#include "cli/hash/sum_lines.h"
#include "cli/hash/sums_text.h"

namespace varnock::cli {

class SumsFileReader {
 public:
  struct Entry {
    enum class Kind { Sum, Improper, TooLong };
    Kind kind = Kind::Sum;
    std::size_t line = 0;  // the number of its (first) line
    ParsedSumLine sum;     // for a Sum
    bool digestOnly = false;  // the file held only this digest; sum.name is the file it stands for
  };

  // fileName: the sums file as named, "-" for standard input. end: '\n', or
  // '\0' for NUL-ended lines. sfv: an SFV file whatever its name.
  SumsFileReader(LineReader::Read raw, std::string_view fileName, char end, bool sfv);

  enum class Result { Entry, End, Failed };
  Result Next(Entry& entry);
  const std::string& failure() const { return lines_.failure(); }

  // Whether the file was a clear-signed message.
  bool clearSigned() const { return armour_ != Armour::None; }

 private:
  enum class Armour { None, Headers, Signed, Signature, After };
  enum class Form { Undecided, Sums, PrintMd, Sfv };

  void Take(std::string_view line);
  void TakeContent(std::string_view line);
  // The lines held to see what follows them, as entries; last: nothing
  // follows, so a first line of digits alone was the file's only digest.
  void Release(bool last);
  void Parsed(std::string_view line, std::size_t number);
  void Push(Entry::Kind kind, std::size_t number, ParsedSumLine sum = {}, bool digestOnly = false);

  SumsText text_;
  LineReader lines_;
  std::string standsFor_;  // the file a digest-only sums file stands for; empty: none
  std::size_t number_ = 0;
  Armour armour_ = Armour::None;
  Form form_ = Form::Undecided;
  UntaggedForm untagged_ = UntaggedForm::Undecided;
  // A first line that may be the file's only digest.
  bool digestHeld_ = false;
  std::string heldLine_;
  std::size_t heldNumber_ = 0;
  // A gpg --print-md entry that may go on below.
  bool printHeld_ = false;
  ParsedSumLine printed_;
  std::deque<Entry> ready_;
};

}  // namespace varnock::cli
