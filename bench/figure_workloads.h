// The figure workloads the benchmarks draw: a size, how many figures, and their clock values.
#ifndef BENCH_FIGURE_WORKLOADS_H_
#define BENCH_FIGURE_WORKLOADS_H_

#include <array>

namespace bench {

struct Workload {
  const char* name;
  float size;
  int figures;
  // Of the "Overflow" figure only every n-th ring is drawn by the slowest drawers; 1 elsewhere.
  int sdl_ring_step;
};

inline constexpr std::array<Workload, 5> kWorkloads = {{{"size1", 1.0F, 2000, 1},
                                                        {"size10", 10.0F, 400, 1},
                                                        {"size100", 100.0F, 20, 1},
                                                        {"size500", 500.0F, 2, 1},
                                                        {"overflow", 2.5F, 1, 64}}};

// The clock value of figure i: one twentieth of a second apart from noon.
float figure_clock(int i);

}  // namespace bench

#endif  // BENCH_FIGURE_WORKLOADS_H_
