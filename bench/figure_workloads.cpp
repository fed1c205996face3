// Figure clocks for the benchmarks.
#include "bench/figure_workloads.h"

namespace bench {

float figure_clock(int i) { return 43200.0F + 0.05F * static_cast<float>(i); }

}  // namespace bench
