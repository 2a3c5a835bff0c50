#include "cli/hash/sums_file.h"

#include <utility>

#include "base/ascii_case.h"

namespace varnock::cli {

namespace {

// The file a sums file of only a digest stands for: its own name without
// the extension ("dir/kubectl" for "dir/kubectl.sha256"); empty for none.
std::string FileBeside(std::string_view sumsFile) {
  if (sumsFile == "-") return {};
  const std::size_t folder = sumsFile.find_last_of("/\\");
  const std::size_t dot = sumsFile.rfind('.');
  const std::size_t nameStart = folder == std::string_view::npos ? 0 : folder + 1;
  if (dot == std::string_view::npos || dot <= nameStart) return {};
  return std::string(sumsFile.substr(0, dot));
}

// Whether digits could be a digest: whole bytes, up to SHA-512's and
// BLAKE2b's 64 (BLAKE2b's shorter answers take every length below).
bool IsDigestLength(std::size_t digits) { return digits % 2 == 0 && digits >= 2 && digits <= 128; }

// gpg --print-md's first line of an entry, "NAME: HEX HEX ..." or "NAME:"
// when the name is long and the digest starts below.
bool ReadPrintedStart(std::string_view line, ParsedSumLine& parsed) {
  std::size_t colon = line.rfind(": ");
  std::string_view rest;
  if (!line.empty() && line.back() == ':') {
    colon = line.size() - 1;
  } else if (colon == std::string_view::npos) {
    return false;
  } else {
    rest = line.substr(colon + 2);
  }
  if (colon == 0) return false;
  parsed = ParsedSumLine{};
  parsed.name = line.substr(0, colon);
  return rest.find_first_not_of(" \t") == std::string_view::npos || ReadDigestGroups(rest, true, parsed.digest);
}

}  // namespace

SumsFileReader::SumsFileReader(LineReader::Read raw, std::string_view fileName, char end, bool sfv)
    : text_(std::move(raw)),
      lines_([this](unsigned char* buffer, std::size_t size, std::string& error) {
        return text_.Read(buffer, size, error);
      }, end),
      standsFor_(FileBeside(fileName)) {
  if (sfv || EndsWithIgnoringCase(fileName, ".sfv")) form_ = Form::Sfv;
}

SumsFileReader::Result SumsFileReader::Next(Entry& entry) {
  std::string line;
  while (ready_.empty()) {
    const LineReader::Result result = lines_.Next(line);
    if (result == LineReader::Result::Failed) return Result::Failed;
    if (result == LineReader::Result::End) {
      Release(true);
      if (ready_.empty()) return Result::End;
      break;
    }
    ++number_;
    if (result == LineReader::Result::TooLong) {
      Release(false);
      Push(Entry::Kind::TooLong, number_);
    } else {
      Take(line);
    }
  }
  entry = std::move(ready_.front());
  ready_.pop_front();
  return Result::Entry;
}

void SumsFileReader::Push(Entry::Kind kind, std::size_t number, ParsedSumLine sum, bool digestOnly) {
  Entry entry;
  entry.kind = kind;
  entry.line = number;
  entry.sum = std::move(sum);
  entry.digestOnly = digestOnly;
  ready_.push_back(std::move(entry));
}

void SumsFileReader::Take(std::string_view line) {
  switch (armour_) {
    case Armour::None:
      if (number_ == 1 && line == "-----BEGIN PGP SIGNED MESSAGE-----") {
        armour_ = Armour::Headers;
        return;
      }
      break;
    case Armour::Headers:  // "Hash: SHA256", up to a blank line
      if (line.empty()) armour_ = Armour::Signed;
      return;
    case Armour::Signed:
      if (line == "-----BEGIN PGP SIGNATURE-----") {
        armour_ = Armour::Signature;
        Release(true);
        return;
      }
      if (line.substr(0, 2) == "- ") line.remove_prefix(2);  // dash-escaped
      break;
    case Armour::Signature:
      if (line == "-----END PGP SIGNATURE-----") armour_ = Armour::After;
      return;
    case Armour::After:
      // Not signed, though the signature above still verifies: no sum.
      if (line.find_first_not_of(" \t") != std::string_view::npos) Push(Entry::Kind::Improper, number_);
      return;
  }
  TakeContent(line);
}

void SumsFileReader::TakeContent(std::string_view line) {
  const std::size_t text = line.find_first_not_of(" \t");
  if (text == std::string_view::npos || line[text] == '#') return;  // blank, or a comment

  if (form_ == Form::Sfv) {
    if (line[text] == ';') return;
    ParsedSumLine parsed;
    const bool sum = ParseSfvLine(line, parsed);
    Push(sum ? Entry::Kind::Sum : Entry::Kind::Improper, number_, std::move(parsed));
    return;
  }

  std::string digits;
  if (form_ == Form::PrintMd) {
    // A line of digits only goes on with the entry above.
    if (printHeld_ && ReadDigestGroups(line, true, digits)) {
      printed_.digest += digits;
      return;
    }
    Release(false);
    if (ReadPrintedStart(line, printed_)) {
      printHeld_ = true;
      heldNumber_ = number_;
      return;
    }
    Parsed(line, number_);
    return;
  }

  if (form_ == Form::Undecided) {
    // A first line of digits alone may be all the file holds.
    if (!standsFor_.empty() && ReadDigestGroups(line, false, digits)) {
      digestHeld_ = true;
      heldLine_ = line;
      heldNumber_ = number_;
      form_ = Form::Sums;
      return;
    }
    ParsedSumLine parsed;
    UntaggedForm untagged = untagged_;
    const bool sum = ParseSumLine(line, parsed, untagged);
    // A gpg --print-md name that starts with hexadecimal digits and a blank
    // ("cafe menu.pdf: DDAF35A1 ...") reads as md5 -r's form too: the
    // reading with the longer digest is the one meant.
    const bool reversed = sum && parsed.algorithm == nullptr && untagged == UntaggedForm::Reversed;
    if ((!sum || reversed) && ReadPrintedStart(line, printed_) &&
        (!sum || printed_.digest.size() > parsed.digest.size())) {
      form_ = Form::PrintMd;
      printHeld_ = true;
      heldNumber_ = number_;
      return;
    }
  }
  Release(false);
  Parsed(line, number_);
  if (ready_.back().kind == Entry::Kind::Sum) form_ = Form::Sums;
}

void SumsFileReader::Parsed(std::string_view line, std::size_t number) {
  ParsedSumLine parsed;
  const bool sum = ParseSumLine(line, parsed, untagged_);
  Push(sum ? Entry::Kind::Sum : Entry::Kind::Improper, number, std::move(parsed));
}

void SumsFileReader::Release(bool last) {
  if (printHeld_) {
    printHeld_ = false;
    const bool whole = !printed_.digest.empty();
    Push(whole ? Entry::Kind::Sum : Entry::Kind::Improper, heldNumber_, std::move(printed_));
    printed_ = ParsedSumLine{};
  }
  if (digestHeld_) {
    digestHeld_ = false;
    ParsedSumLine parsed;
    if (last && ReadDigestGroups(heldLine_, false, parsed.digest) && IsDigestLength(parsed.digest.size())) {
      parsed.name = standsFor_;
      Push(Entry::Kind::Sum, heldNumber_, std::move(parsed), true);
    } else {
      Parsed(heldLine_, heldNumber_);
    }
  }
}

}  // namespace varnock::cli
