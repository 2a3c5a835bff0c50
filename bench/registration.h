// Each benchmark file registers its rows when main asks: OpenSSL cannot
// fetch its digests yet while static objects are being constructed.
#pragma once

void RegisterDispatchBenchmarks();
void RegisterWholeInputBenchmarks();
void RegisterLanesBenchmarks();
