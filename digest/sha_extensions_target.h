// What the SHA-extension code asks of the compiler: the instruction sets
// on every function that uses them (base/compiler.h says why per function).
#pragma once

#include "base/compiler.h"

#ifdef VARNOCK_X86
#define VARNOCK_SHA_EXTENSIONS_AVAILABLE 1
#include <immintrin.h>
#endif

#define VARNOCK_SHA_EXTENSIONS_CODE VARNOCK_TARGET("sha,sse4.1,ssse3")
