#include "cli/hash/hash_options.h"

#include <algorithm>

#include "base/ascii_case.h"
#include "cli/hash/algorithm_choice.h"
#include "cli/output/quote.h"
#include "cli/system/platform.h"

namespace varnock::cli {

const char HashUsage[] =
    "usage: varnock-cli hash [OPTION...] [FILE...]\n"
    "       varnock-cli hash -c [OPTION...] [SUMFILE...]\n"
    "       varnock-cli hash --list\n";

namespace {

// Where the descriptions of --help start, and how wide its lines run.
constexpr std::size_t DescriptionColumn = 19;
constexpr std::size_t LineWidth = 73;

// text filled into lines of at most LineWidth that start with indent
// spaces; two spaces in a row ("DIGEST  FILE") stay, and on one line.
std::string Filled(std::string_view text, std::size_t indent) {
  std::string filled;
  std::string line;
  while (!text.empty()) {
    std::size_t end = text.find(' ');
    while (end != std::string_view::npos && end + 1 < text.size() && text[end + 1] == ' ') {
      end = text.find(' ', end + 2);
    }
    const std::string_view word = text.substr(0, end);
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    if (!line.empty() && indent + line.size() + 1 + word.size() > LineWidth) {
      filled += std::string(indent, ' ') + line + "\n";
      line.clear();
    }
    if (!line.empty()) line += ' ';
    line += word;
  }
  return filled + std::string(indent, ' ') + line + "\n";
}

std::string AlgorithmNameList() {
  std::string list;
  for (const HashAlgorithmInfo& info : HashAlgorithms) list += std::string(" ") + info.name;
  return list;
}

// "crc16, crc32, md5, sha1 or sha256 for 4, 8, 32, 40 or 64 digits".
std::string UsualAlgorithms() {
  Algorithms usual;
  for (const HashAlgorithmInfo& info : HashAlgorithms) {
    if (info.usualForLength) usual.push_back(&info);
  }
  std::stable_sort(usual.begin(), usual.end(), [](const HashAlgorithmInfo* a, const HashAlgorithmInfo* b) {
    return a->answerLength < b->answerLength;
  });
  std::string lengths;
  for (std::size_t i = 0; i < usual.size(); ++i) {
    if (i > 0) lengths += i + 1 == usual.size() ? " or " : ", ";
    lengths += std::to_string(usual[i]->answerLength);
  }
  return AlgorithmList(usual, " or ") + " for " + lengths + " digits";
}

}  // namespace

std::string HashHelp() {
  return "Whole inputs: 'hash' prints the digests or checksums of each FILE, or of\n"
         "standard input for '-' or no FILE, of any length and content.\n"
         "  -a, --algorithm=ALGORITHMS\n" +
         Filled(AlgorithmNameList().substr(1) +
                    ", several separated by commas, or all (every one); sha256 when not given",
                DescriptionColumn) +
         "  -l, --length=BITS\n"
         "                   BLAKE2b's length in bits for -a blake2b, as b2sum -l\n"
         "                   takes it: a multiple of 8 up to 512\n"
         "  -r, --recursive  hash every regular file under each FILE that is a\n"
         "                   folder, at any depth, in the order of their names\n"
         "                   (by their bytes; on Windows as dir lists them,\n"
         "                   without regard to case); links are not followed\n"
         "      --tag        'NAME (FILE) = DIGEST' lines, as for several\n"
         "                   algorithms, also for one ('DIGEST  FILE')\n"
         "  -b, --binary     'DIGEST *FILE' lines, as sha256sum -b writes them\n"
         "  -t, --text       'DIGEST  FILE' lines (the default); files are always\n"
         "                   read as they are\n"
         "  -z, --zero       end each output line with a zero byte, not a line\n"
         "                   feed, and write names without escapes; with -c, read\n"
         "                   lines that end so\n"
         "  -c, --check      check the sums that each FILE lists\n"
         "  -j, --jobs=N     hash on N threads (1 to 64): several inputs at once,\n"
         "                   and a large input read on one thread while others\n"
         "                   hash it, its algorithms shared out; -j 1 for one\n"
         "                   thread; by default as many as the processors, up to 8\n"
         "      --portable   names with '/' between folders, as other systems read\n"
         "                   them (on Windows; elsewhere they have it already)\n"
         "      --sfv        an SFV file: a ';' comment, then 'FILE CRC32' lines;\n"
         "                   with -c, read each SUMFILE as one (as any *.sfv is)\n"
         "      --expect=DIGEST\n"
         "                   check the one FILE against DIGEST, as pasted from a\n"
         "                   page: in either case, in groups ('DD AF 35', 'dd:af')\n"
         "                   or not, with the algorithm in front ('sha256:...') or\n"
         "                   not; 'FILE: OK' or 'FILE: FAILED', statuses as -c\n"
         "      --from-explorer\n"
         "                   as the verbs of --register run it: the one FILE (or\n"
         "                   SUMFILE) from its own folder, a folder's files\n"
         "                   walked as -r does\n"
         "      --list       list the algorithms: name, digits, tags read\n"
         "  -h, --help       show this help\n"
         "\n" +
         Filled("Checking: each line of a sums file, in coreutils' forms, the BSD and OpenSSL "
                "forms or RHash's, gives 'FILE: OK' or 'FILE: FAILED'. A line without a tag "
                "('DIGEST  FILE') is checked with the algorithm of -a whose digests have its "
                "length; without -a, with " +
                    UsualAlgorithms() + ".",
                0) +
         "      --ignore-missing  don't fail or report status for missing files\n"
         "      --quiet      don't print OK for each file that checks\n"
         "      --status     don't print anything; the exit status tells\n"
         "      --strict     exit with status 1 for lines that cannot be checked\n"
         "  -w, --warn       warn about each line that cannot be checked\n";
}

std::string AlgorithmTable() {
  std::string table;
  for (const HashAlgorithmInfo& info : HashAlgorithms) {
    std::string line = info.name;
    const std::string digits = std::to_string(info.answerLength);
    line += std::string(15 - std::min<std::size_t>(14, line.size() + digits.size()), ' ') + digits;
    std::vector<std::string_view> tags;
    for (const char* tag : {info.tag, info.opensslTag, info.rhashTag}) {
      bool seen = false;
      for (std::string_view kept : tags) seen = seen || kept == tag;
      if (!seen) tags.emplace_back(tag);
    }
    for (std::string_view tag : tags) line += " " + std::string(tag);
    table += line + "\n";
  }
  return table;
}

namespace {

// "md5,sha1" or "all" into algorithms, each once, in the order given.
bool ParseAlgorithms(std::string_view list, Algorithms& algorithms, std::string_view& unknown) {
  for (;;) {
    const std::size_t comma = list.find(',');
    const std::string_view word = list.substr(0, comma);
    if (SameIgnoringCase(word, "all")) {
      for (const HashAlgorithmInfo& info : HashAlgorithms) algorithms.push_back(&info);
    } else if (const HashAlgorithmInfo* info = FindHashAlgorithm(word)) {
      algorithms.push_back(info);
    } else {
      unknown = word;
      return false;
    }
    if (comma == std::string_view::npos) break;
    list.remove_prefix(comma + 1);
  }
  Algorithms once;
  for (const HashAlgorithmInfo* info : algorithms) {
    bool seen = false;
    for (const HashAlgorithmInfo* kept : once) seen = seen || kept == info;
    if (!seen) once.push_back(info);
  }
  algorithms = once;
  return true;
}

// The options that take no value, by their spellings.
struct Flag {
  const char* shortName;  // "" for none
  const char* longName;
  bool HashOptions::*field;
};
constexpr Flag Flags[] = {
    {"-c", "--check", &HashOptions::check},
    {"-r", "--recursive", &HashOptions::recursive},
    {"", "--tag", &HashOptions::tagged},
    {"-b", "--binary", &HashOptions::binary},
    {"-z", "--zero", &HashOptions::zero},
    {"", "--quiet", &HashOptions::quiet},
    {"", "--status", &HashOptions::status},
    {"", "--strict", &HashOptions::strict},
    {"-w", "--warn", &HashOptions::warn},
    {"", "--ignore-missing", &HashOptions::ignoreMissing},
    {"-h", "--help", &HashOptions::help},
    {"", "--list", &HashOptions::list},
    {"", "--sfv", &HashOptions::sfv},
    {"", "--portable", &HashOptions::portable},
    {"", "--from-explorer", &HashOptions::fromExplorer},
};

const Flag* FindFlag(std::string_view word) {
  for (const Flag& flag : Flags) {
    if (word == flag.shortName || word == flag.longName) return &flag;
  }
  return nullptr;
}

bool ParseThreads(std::string_view text, unsigned& threads) {
  if (text.empty() || text.size() > 2) return false;
  unsigned value = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + static_cast<unsigned>(c - '0');
  }
  if (value < 1 || value > 64) return false;
  threads = value;
  return true;
}

// What the options asked for together, where some cannot go together; empty
// when they can.
std::string Combination(const HashOptions& options, bool text) {
  if (options.sfv) {
    if (options.tagged || options.binary) return "--sfv writes its own lines: not with --tag or -b";
    if (options.expect) return "--sfv and --expect cannot be used together";
    const bool crc32 = options.algorithms.empty() ||
                       (options.algorithms.size() == 1 && options.algorithms[0]->algorithm == HashAlgorithm::Crc32);
    if (!options.check && !crc32) return "--sfv files hold crc32 sums only";
  }
  if (options.portable && (options.check || options.expect)) return "--portable is for writing sums";
  if (options.fromExplorer && options.names.size() != 1) return "--from-explorer takes one FILE";
  if (options.expect) {
    if (options.check) return "--expect checks one FILE against its digest: not with -c";
    if (options.recursive) return "--expect checks one FILE, not folders";
    if (options.tagged || options.binary || text) return "--expect writes no sums: not with --tag, -b or -t";
    if (options.names.size() > 1) return "--expect checks one FILE, not " + std::to_string(options.names.size());
    return {};
  }
  if (options.check) {
    if (options.tagged) return "--tag cannot be used with -c (it writes sums, -c reads them)";
    if (options.binary || text) return "-b and -t mean nothing when checking sums";
    if (options.recursive) return "-r cannot be used with -c (the sums files name the files to check)";
  } else {
    const struct {
      bool set;
      const char* name;
    } checkingOnly[] = {{options.quiet, "--quiet"},
                        {options.status, "--status"},
                        {options.strict, "--strict"},
                        {options.warn, "--warn"},
                        {options.ignoreMissing, "--ignore-missing"}};
    for (const auto& option : checkingOnly) {
      if (option.set) return std::string(option.name) + " is for checking sums, with -c";
    }
    if (options.tagged && options.binary) return "--tag and -b cannot be used together";
  }
  return {};
}

bool IsValued(std::string_view name) {
  return name == "-a" || name == "--algorithm" || name == "-j" || name == "--jobs" || name == "--expect" ||
         name == "-l" || name == "--length";
}

// -l BITS, as b2sum takes it: BLAKE2b of that length in place of -a's blake2b.
bool SetLength(std::string_view bits, Algorithms& algorithms, std::string& error) {
  unsigned value = 0;
  const bool number = !bits.empty() && bits.size() <= 3 &&
                      bits.find_first_not_of("0123456789") == std::string_view::npos;
  for (const char c : bits) value = value * 10 + static_cast<unsigned>(c - '0');
  const HashAlgorithmInfo* sized = number ? Blake2bOfLength(value) : nullptr;
  if (sized == nullptr) {
    error = "-l takes BLAKE2b's length in bits, a multiple of 8 up to 512, not " + QuotedWord(bits);
    return false;
  }
  bool found = false;
  for (const HashAlgorithmInfo*& info : algorithms) {
    if (info->algorithm != HashAlgorithm::Blake2b) continue;
    info = sized;
    found = true;
  }
  if (!found) error = "-l sets the length of blake2b: name it with -a";
  return found;
}

// --expect's DIGEST: "[ALGORITHM:]HEX", the digits in groups or not; its
// algorithm is then checked against the digits, -a and the table.
bool ReadExpected(std::string_view text, const Algorithms& fromOptions, ParsedSumLine& expected,
                  std::string& error) {
  const std::size_t colon = text.find(':');
  if (colon != std::string_view::npos) {
    expected.algorithm = FindHashAlgorithm(text.substr(0, colon));
    if (expected.algorithm != nullptr) text.remove_prefix(colon + 1);
  }
  if (!ReadDigestGroups(text, true, expected.digest)) {
    error = "--expect takes a digest (hexadecimal digits, in groups or not, 'sha256:' in front or not), "
            "not " + QuotedWord(text);
    return false;
  }
  const AlgorithmChoice choice = ChooseAlgorithm(expected.algorithm, expected.digest.size(), fromOptions, "");
  if (choice.algorithm == nullptr) {
    error = "--expect: " + choice.problem;
    return false;
  }
  return true;
}

}  // namespace

bool ParseHashOptions(std::span<const std::string_view> words, HashOptions& options,
                      std::string& error) {
  bool optionsEnd = false;
  bool text = false;
  bool algorithmsGiven = false;
  std::string_view algorithmList;
  const auto fail = [&error](const std::string& what) {
    error = "hash: " + what;
    return false;
  };

  // -a ALGORITHMS and -j N: the value is kept in the word ("-amd5",
  // "--jobs=2") or taken from the next one.
  std::size_t i = 0;
  std::string_view expected;
  std::string_view length;
  const auto takeValue = [&](std::string_view name, std::string_view inWord, bool hasValue) {
    const bool algorithms = name == "-a" || name == "--algorithm";
    const bool expect = name == "--expect";
    const bool bits = name == "-l" || name == "--length";
    std::string_view value = inWord;
    if (!hasValue) {
      if (++i == words.size()) {
        return fail("option " + QuotedWord(name) +
                    (algorithms ? " needs ALGORITHMS" : expect ? " needs a DIGEST" : " needs a number"));
      }
      value = words[i];
    }
    if (algorithms) {
      algorithmList = value;
      algorithmsGiven = true;
    } else if (expect) {
      options.expect = true;
      expected = value;
    } else if (bits) {
      length = value;
    } else if (!ParseThreads(value, options.threads)) {
      return fail("-j takes a number from 1 to 64, not " + QuotedWord(value));
    }
    return true;
  };

  for (; i < words.size(); ++i) {
    const std::string_view word = words[i];
    if (optionsEnd || word == "-" || word.empty() || (word[0] != '-' && !(SlashQuestionIsHelp && word == "/?"))) {
      options.names.push_back(word);
    } else if (word == "--") {
      optionsEnd = true;
    } else if (word == "/?") {
      options.help = true;
    } else if (const Flag* flag = FindFlag(word)) {
      options.*(flag->field) = true;
    } else if (word == "--text") {
      text = true;
    } else if (word[1] == '-') {
      const std::size_t equals = word.find('=');
      const std::string_view name = word.substr(0, equals);
      if (!IsValued(name)) return fail("unknown option " + QuotedWord(word));
      const bool inWord = equals != std::string_view::npos;
      if (!takeValue(name, inWord ? word.substr(equals + 1) : "", inWord)) return false;
    } else {
      // Short options, several in one word ("-cw"); -a and -j take the rest
      // of the word or the next one.
      for (std::size_t at = 1; at < word.size(); ++at) {
        const std::string letter = std::string("-") + word[at];
        if (IsValued(letter)) {
          if (!takeValue(letter, word.substr(at + 1), at + 1 < word.size())) return false;
          break;
        }
        if (letter == "-t") {
          text = true;
        } else if (const Flag* shortFlag = FindFlag(letter); shortFlag != nullptr) {
          options.*(shortFlag->field) = true;
        } else {
          return fail("unknown option " + QuotedWord(letter) +
                      (word.size() > 2 ? " in " + QuotedWord(word) : ""));
        }
      }
    }
  }
  if (options.help) return true;
  if (options.list) {
    if (!options.names.empty()) return fail(QuotedWord(options.names[0]) + " after --list");
    return true;
  }
  if (algorithmsGiven) {
    if (algorithmList.empty()) return fail("-a names no algorithm (one of" + AlgorithmNameList() + ", or all)");
    std::string_view unknown;
    if (!ParseAlgorithms(algorithmList, options.algorithms, unknown)) {
      return fail("unknown algorithm " + QuotedWord(unknown) + " (one of" + AlgorithmNameList() + ", or all)");
    }
  }
  if (!length.empty() && !SetLength(length, options.algorithms, error)) return fail(error);
  if (const std::string wrong = Combination(options, text); !wrong.empty()) return fail(wrong);
  if (options.expect && !ReadExpected(expected, options.algorithms, options.expected, error)) {
    return fail(error);
  }
  if (options.names.empty()) options.names.emplace_back("-");
  return true;
}

Algorithms AlgorithmsToHash(const HashOptions& options) {
  if (!options.algorithms.empty()) return options.algorithms;
  return {&InfoOf(HashAlgorithm::Sha256)};
}

std::string AlgorithmList(const Algorithms& algorithms, const char* lastJoin) {
  std::string list;
  for (std::size_t i = 0; i < algorithms.size(); ++i) {
    if (i > 0) list += i + 1 == algorithms.size() ? lastJoin : ", ";
    list += algorithms[i]->name;
  }
  return list;
}

}  // namespace varnock::cli
