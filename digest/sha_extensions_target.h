// What the SHA-extension code asks of the compiler. The instructions are
// enabled per function, never per file, so that the compiler cannot use
// them anywhere a processor without them might run.
#pragma once

#if defined(__i386__) || defined(__x86_64__) || defined(_M_IX86) || defined(_M_X64)
#define VARNOCK_SHA_EXTENSIONS_AVAILABLE 1
#include <immintrin.h>
#endif

// MSVC accepts the intrinsics anywhere; GCC and clang (clang-cl too) need
// the instruction sets named on every function that uses them.
#if defined(_MSC_VER) && !defined(__clang__)
#define VARNOCK_SHA_EXTENSIONS_CODE
#else
#define VARNOCK_SHA_EXTENSIONS_CODE __attribute__((target("sha,sse4.1,ssse3")))
#endif

// 32-bit Windows keeps the stack only 4-byte aligned, while GCC spills
// XMM registers with aligned moves: the entry points realign it.
#if defined(__i386__) && (defined(__GNUC__) || defined(__clang__))
#define VARNOCK_REALIGN_STACK __attribute__((force_align_arg_pointer))
#else
#define VARNOCK_REALIGN_STACK
#endif
