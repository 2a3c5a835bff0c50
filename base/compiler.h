// What differs between compilers, in one place: forcing a function inline,
// enabling an instruction set for one function, and realigning the stack
// on entry to code that keeps SSE values on it.
#pragma once

#if defined(__i386__) || defined(__x86_64__) || defined(_M_IX86) || defined(_M_X64)
#define VARNOCK_X86 1
#endif

#if defined(_MSC_VER) && !defined(__clang__)
#define VARNOCK_FORCE_INLINE __forceinline
#define VARNOCK_FORCE_INLINE_LAMBDA
// MSVC accepts the intrinsics of any instruction set in any function.
#define VARNOCK_TARGET(features)
#else
#define VARNOCK_FORCE_INLINE [[gnu::always_inline]] inline
// Written between a lambda's parameters and its body.
#define VARNOCK_FORCE_INLINE_LAMBDA __attribute__((always_inline))
// GCC and clang need the instruction sets named on each function that uses
// them; enabling them per function, never per file, keeps them out of code
// that a processor without them runs.
#define VARNOCK_TARGET(features) __attribute__((target(features)))
#endif

// 32-bit Windows keeps the stack only 4-byte aligned, while GCC and clang
// spill XMM registers with aligned moves.
#if defined(__i386__) && (defined(__GNUC__) || defined(__clang__))
#define VARNOCK_REALIGN_STACK __attribute__((force_align_arg_pointer))
#else
#define VARNOCK_REALIGN_STACK
#endif
