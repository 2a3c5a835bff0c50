#include "cli/hash_options.h"

#include <string_view>

#include "cli/exit_status.h"
#include "cli/operations.h"
#include "cli/platform.h"
#include "cli/quote.h"

namespace varnock::cli {

const char HashUsage[] =
    "usage: varnock-cli hash [OPTION...] [FILE...]\n"
    "       varnock-cli hash -c [OPTION...] [SUMFILE...]\n";

const char HashHelp[] =
    "Whole inputs: 'hash' prints the digests or checksums of each FILE, or of\n"
    "standard input for '-' or no FILE, of any length and content.\n"
    "  -a, --algorithm=ALGORITHMS\n"
    "                   md2 md4 md5 sha0 sha1 sha256 ripemd128 ripemd160\n"
    "                   ripemd256 crc16 crc32 crc32b, several separated by\n"
    "                   commas, or all; sha256 when not given\n"
    "  -r, --recursive  hash every regular file under each FILE that is a\n"
    "                   folder, in the order of their names; links are not\n"
    "                   followed\n"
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
    "  -h, --help       show this help\n"
    "\n"
    "Checking: each line of a sums file, in coreutils' forms, the BSD and\n"
    "OpenSSL forms or RHash's, gives 'FILE: OK' or 'FILE: FAILED'. A line\n"
    "without a tag ('DIGEST  FILE') is checked with the algorithm of -a whose\n"
    "digests have its length; without -a, with crc16, crc32, md5, sha1 or\n"
    "sha256 for 4, 8, 32, 40 or 64 digits.\n"
    "      --ignore-missing  don't fail or report status for missing files\n"
    "      --quiet      don't print OK for each file that checks\n"
    "      --status     don't print anything; the exit status tells\n"
    "      --strict     exit with status 1 for lines that cannot be checked\n"
    "  -w, --warn       warn about each line that cannot be checked\n";

namespace {

// "md5,sha1" or "all" into algorithms, each once, in the order given.
bool ParseAlgorithms(std::string_view list, Algorithms& algorithms, std::string& unknown) {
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

std::string AlgorithmNames() {
  std::string names;
  for (const HashAlgorithmInfo& info : HashAlgorithms) names += std::string(" ") + info.name;
  return names;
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

int Usage(const std::string& what) { return UsageError("hash: " + what); }

// What the options asked for together, where some cannot go together.
int CheckCombination(const HashOptions& options, bool text) {
  if (options.check) {
    if (options.tagged) return Usage("--tag cannot be used with -c (it writes sums, -c reads them)");
    if (options.binary || text) return Usage("-b and -t mean nothing when checking sums");
    if (options.recursive) return Usage("-r cannot be used with -c (the sums files name the files to check)");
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
      if (option.set) return Usage(std::string(option.name) + " is for checking sums, with -c");
    }
    if (options.tagged && options.binary) return Usage("--tag and -b cannot be used together");
  }
  return ExitSuccess;
}

}  // namespace

int ParseHashOptions(const std::vector<std::string>& words, HashOptions& options) {
  bool optionsEnd = false;
  bool text = false;
  bool algorithmsGiven = false;
  std::string algorithmList;

  // -a ALGORITHMS and -j N: the value is kept in the word ("-amd5",
  // "--jobs=2") or taken from the next one.
  std::size_t i = 0;
  const auto takeValue = [&](const std::string& name, std::string_view inWord, bool hasValue,
                             std::string& value) {
    const bool algorithms = name == "-a" || name == "--algorithm";
    if (hasValue) {
      value = inWord;
    } else if (++i == words.size()) {
      Usage("option " + QuotedWord(name) + (algorithms ? " needs ALGORITHMS" : " needs a number"));
      return false;
    } else {
      value = words[i];
    }
    if (algorithms) {
      algorithmList = value;
      algorithmsGiven = true;
    } else if (!ParseThreads(value, options.threads)) {
      Usage("-j takes a number from 1 to 64, not " + QuotedWord(value));
      return false;
    }
    return true;
  };
  const auto isValued = [](std::string_view name) {
    return name == "-a" || name == "--algorithm" || name == "-j" || name == "--jobs";
  };

  for (; i < words.size(); ++i) {
    const std::string& word = words[i];
    std::string value;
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
      const std::string name = word.substr(0, equals);
      if (!isValued(name)) return Usage("unknown option " + QuotedWord(word));
      const bool inWord = equals != std::string::npos;
      if (!takeValue(name, inWord ? std::string_view(word).substr(equals + 1) : "", inWord, value)) {
        return ExitUsage;
      }
    } else {
      // Short options, several in one word ("-cw"); -a and -j take the rest
      // of the word or the next one.
      for (std::size_t at = 1; at < word.size(); ++at) {
        const std::string letter = std::string("-") + word[at];
        if (isValued(letter)) {
          if (!takeValue(letter, std::string_view(word).substr(at + 1), at + 1 < word.size(), value)) {
            return ExitUsage;
          }
          break;
        }
        if (letter == "-t") {
          text = true;
        } else if (const Flag* shortFlag = FindFlag(letter); shortFlag != nullptr) {
          options.*(shortFlag->field) = true;
        } else {
          return Usage("unknown option " + QuotedWord(letter) + (word.size() > 2 ? " in " + QuotedWord(word) : ""));
        }
      }
    }
  }
  if (options.help) return ExitSuccess;
  if (algorithmsGiven) {
    if (algorithmList.empty()) return Usage("-a names no algorithm (one of" + AlgorithmNames() + ", or all)");
    std::string unknown;
    if (!ParseAlgorithms(algorithmList, options.algorithms, unknown)) {
      return Usage("unknown algorithm " + QuotedWord(unknown) + " (one of" + AlgorithmNames() + ", or all)");
    }
  }
  if (const int status = CheckCombination(options, text); status != ExitSuccess) return status;
  if (options.names.empty()) options.names.push_back("-");
  return ExitSuccess;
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
