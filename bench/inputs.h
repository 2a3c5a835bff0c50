// The Input texts the benchmarks run on: for each operation a text of
// exactly its read limit (the accepted maximum for "Hex > Dec"), made of
// what the operation is meant to read.
#pragma once

#include <string>

#include "core/command_table.h"

std::string InputAtReadLimit(const varnock::CommandRow& row);
