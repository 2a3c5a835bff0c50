// The C library's memory routines, for varnock.exe alone: it links no C
// runtime, yet the core calls memchr and memmove, and GCC may call memcpy,
// memmove, memset and memcmp for copies, fills and comparisons it does not
// inline. Plain byte loops: the texts are short and the exe's size counts.
//
// This file is built with -fno-builtin -fno-tree-loop-distribute-patterns
// (win/CMakeLists.txt); otherwise GCC would see each loop as the routine it
// implements and compile it into a call to itself.
#include <cstddef>
#include <cstdint>

namespace {

using Byte = unsigned char;

void CopyForward(Byte* d, const Byte* s, std::size_t n) {
  for (std::size_t i = 0; i < n; ++i) d[i] = s[i];
}

}  // namespace

extern "C" {

void* memcpy(void* destination, const void* source, std::size_t n) {
  CopyForward(static_cast<Byte*>(destination), static_cast<const Byte*>(source), n);
  return destination;
}

// Only a destination that starts inside the source must be copied from the
// end; the unsigned difference tells that in one comparison.
void* memmove(void* destination, const void* source, std::size_t n) {
  auto* d = static_cast<Byte*>(destination);
  const auto* s = static_cast<const Byte*>(source);
  if (reinterpret_cast<std::uintptr_t>(d) - reinterpret_cast<std::uintptr_t>(s) >= n) {
    CopyForward(d, s, n);
  } else {
    while (n != 0) {
      --n;
      d[n] = s[n];
    }
  }
  return destination;
}

void* memset(void* destination, int value, std::size_t n) {
  auto* d = static_cast<Byte*>(destination);
  for (std::size_t i = 0; i < n; ++i) d[i] = static_cast<Byte>(value);
  return destination;
}

int memcmp(const void* left, const void* right, std::size_t n) {
  const auto* a = static_cast<const Byte*>(left);
  const auto* b = static_cast<const Byte*>(right);
  for (std::size_t i = 0; i < n; ++i) {
    if (a[i] != b[i]) return a[i] < b[i] ? -1 : 1;
  }
  return 0;
}

// Returns a pointer into a const object as void*, as the C library does.
void* memchr(const void* memory, int value, std::size_t n) {
  const auto* m = static_cast<const Byte*>(memory);
  for (std::size_t i = 0; i < n; ++i) {
    if (m[i] == static_cast<Byte>(value)) return const_cast<Byte*>(m + i);
  }
  return nullptr;
}

}  // extern "C"
