// varnock-cli: runs the operations of the program from a shell, giving
// the same bytes that the window's Result field would show.
#include <cstdio>
#include <cstring>
#include <iostream>
#include <iterator>
#include <string>

#include "core/dispatch.h"

using namespace varnock;

namespace {

constexpr int UsageError = 2;

void PrintUsage(std::FILE* to) {
  std::fputs(
      "usage: varnock-cli COMMAND [TEXT]\n"
      "       varnock-cli all [TEXT]\n"
      "       varnock-cli --list | --help\n"
      "\n"
      "Runs one operation (by name or id, see --list) on TEXT and prints its reply.\n"
      "TEXT is taken byte for byte, even when it starts with '-'. Without TEXT,\n"
      "standard input is read to its end and one trailing line ending is dropped.\n"
      "'all' prints 'NAME: REPLY' for each of the twenty operations.\n",
      to);
}

int Usage() {
  PrintUsage(stderr);
  return UsageError;
}

bool SameIgnoringCase(const char* a, const char* b) {
  for (; *a != '\0' && *b != '\0'; ++a, ++b) {
    const auto lowerA = static_cast<unsigned char>(*a) | 0x20u;
    const auto lowerB = static_cast<unsigned char>(*b) | 0x20u;
    const bool letter = lowerA >= 'a' && lowerA <= 'z';
    if ((letter ? lowerA != lowerB : *a != *b)) return false;
  }
  return *a == *b;
}

const CommandRow* FindOperation(const char* word) {
  for (const CommandRow& row : CommandTable) {
    if (row.kind != CommandKind::Operation) continue;
    if (SameIgnoringCase(word, row.name) || std::to_string(row.id) == word) return &row;
  }
  return nullptr;
}

std::string ReadStandardInput() {
  std::string text{std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>()};
  if (!text.empty() && text.back() == '\n') {
    text.pop_back();
    if (!text.empty() && text.back() == '\r') text.pop_back();
  }
  return text;
}

void PrintReply(const CommandRow& row, const std::string& text, bool withName) {
  const char* reply = DispatchCommand(row.id, text.c_str());
  if (withName) std::printf("%s: ", row.name);
  std::fwrite(reply, 1, std::strlen(reply), stdout);
  std::fputc('\n', stdout);
}

void PrintList() {
  for (const CommandRow& row : CommandTable) {
    if (row.kind == CommandKind::Operation) {
      std::printf("%u %-12s %s\n", static_cast<unsigned>(row.id), row.name, row.label);
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return Usage();
  const char* command = argv[1];
  if (argc == 2 && std::strcmp(command, "--help") == 0) {
    PrintUsage(stdout);
    return 0;
  }
  if (argc == 2 && std::strcmp(command, "--list") == 0) {
    PrintList();
    return 0;
  }
  if (argc > 3) return Usage();

  const bool all = SameIgnoringCase(command, "all");
  const CommandRow* row = all ? nullptr : FindOperation(command);
  if (!all && row == nullptr) {
    std::fprintf(stderr, "varnock-cli: unknown command '%s'\n", command);
    return Usage();
  }
  const std::string text = argc == 3 ? std::string(argv[2]) : ReadStandardInput();

  if (all) {
    for (const CommandRow& each : CommandTable) {
      if (each.kind == CommandKind::Operation) PrintReply(each, text, true);
    }
  } else {
    PrintReply(*row, text, false);
  }
  return 0;
}
