#include "convert/char_lists.h"

#include "base/text.h"
#include "base/work_areas.h"

namespace varnock {

namespace {

using ElementReader = std::uint32_t (*)(const char* begin, const char* end);
using ElementFormatter = char* (*)(char* out, unsigned char code);

unsigned char Byte(char c) { return static_cast<unsigned char>(c); }

void StartAnswer() {
  ClearText(ResultText);
  ClearText(ElementText);
}

// Appends the code of every character, each formatted and followed by a comma.
void CharsToCodes(const char* text, ElementFormatter format) {
  StartAnswer();
  char* end = ResultText;
  for (const char* c = text; *c != '\0'; ++c) {
    char* element = format(ElementText, Byte(*c));
    element[0] = ',';
    element[1] = '\0';
    CopyText(end, ElementText);
    end += element + 1 - ElementText;
  }
}

char* FormatCodeHex(char* out, unsigned char code) { return FormatHexUpper(out, code); }
char* FormatCodeDec(char* out, unsigned char code) { return FormatUnsigned(out, code); }

// Reads one list element. An element that fits ElementDigits is copied
// there and read alone; a longer one is read in full where it lies.
std::uint32_t ReadElement(const char* begin, const char* end, ElementReader read) {
  const auto length = static_cast<std::size_t>(end - begin);
  if (length <= ElementDigitsCapacity) {
    for (std::size_t i = 0; i < length; ++i) ElementDigits[i] = begin[i];
    ElementDigits[length] = '\0';
    return read(ElementDigits, ElementDigits + length);
  }
  return read(begin, end);
}

void CodesToChars(const char* text, ElementReader read) {
  StartAnswer();
  char* end = ResultText;
  const char* element = text;
  while (*element != '\0') {
    const char* elementEnd = element;
    while (*elementEnd != '\0' && *elementEnd != ',') ++elementEnd;
    // "%c" of a zero byte is an empty text, so such an element adds nothing.
    const auto code = static_cast<char>(ReadElement(element, elementEnd, read) & 0xFF);
    ElementText[0] = code;
    ElementText[1] = '\0';
    if (code != '\0') *end++ = code;
    // A comma ends an element; a comma at the very end begins none.
    element = *elementEnd == ',' ? elementEnd + 1 : elementEnd;
  }
  *end = '\0';
}

}  // namespace

std::uint32_t HexDigitsToValue(const char* begin, const char* end) {
  std::uint32_t value = 0;
  for (const char* c = begin; c != end; ++c) {
    const unsigned code = Byte(*c);
    // "0"-"9" and "A"-"F"/"a"-"f" give their digit; anything else some digit.
    const unsigned digit = code < 'A' ? code % 16 : (code + 9) % 16;
    value = value * 16 + digit;
  }
  return value;
}

std::uint32_t DecDigitsToValue(const char* begin, const char* end) {
  const bool negative = begin != end && *begin == '-';
  if (negative) ++begin;
  std::uint32_t value = 0;
  for (const char* c = begin; c != end; ++c) {
    value = value * 10 + ((Byte(*c) - 48u) & 0xFFu);
  }
  return negative ? 0u - value : value;
}

std::uint32_t HexTextToValue(const char* text) {
  return HexDigitsToValue(text, text + TextLength(text));
}

std::uint32_t DecTextToValue(const char* text) {
  return DecDigitsToValue(text, text + TextLength(text));
}

void CharsToHex(const char* text) { CharsToCodes(text, FormatCodeHex); }
void CharsToDec(const char* text) { CharsToCodes(text, FormatCodeDec); }
void HexToChars(const char* text) { CodesToChars(text, HexDigitsToValue); }
void DecToChars(const char* text) { CodesToChars(text, DecDigitsToValue); }

}  // namespace varnock
