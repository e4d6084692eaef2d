#pragma once

// The stall meter, measureUntil and median live with the other shared pieces of the benchmarks in
// support/bench_support.h; this header names them for the benchmarks that use them unqualified.

#include "support/bench_support.h"

using bench::measureUntil;
using bench::median;
using bench::StallMeter;
