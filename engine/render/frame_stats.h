#pragma once
#include <vector>

namespace tg {

// What one drawn frame cost.
struct FrameStats {
  double frameMs = 0;    // wall time from the end of the previous frame to the end of this one
  double cpuMs = 0;      // time inside the frontend's render and gui calls (GL submission included)
  double prepareMs = 0;  // CPU time of this thread spent gathering, sorting and laying out draws
  int drawCalls = 0;
  long triangles = 0;
};

struct Percentiles {
  double median = 0, p95 = 0, p99 = 0;
};

// CPU time this thread has used, milliseconds: what preparing a frame costs, without the
// time the renderer's worker threads take the processor away.
double threadCpuMs();

// Nearest-rank percentiles; zeros for no samples.
Percentiles percentiles(std::vector<double> samples);

}  // namespace tg
