// The step between two of the table's phases, interpolated; the table itself is generated.
#include "frontend/common/blep_kernel.h"

namespace blep {

void blep_taps(double frac, std::array<float, TAPS>& taps) {
    const double pos = frac * PHASES;
    int p = static_cast<int>(pos);
    if (p < 0) p = 0;
    if (p >= PHASES) p = PHASES - 1;
    const float w = static_cast<float>(pos - p);
    const auto& a = PHASE_TABLE[p];
    const auto& b = PHASE_TABLE[p + 1];
    for (int j = 0; j < TAPS; ++j) taps[j] = a[j] + w * (b[j] - a[j]);
}

}  // namespace blep
