// Kaiser-windowed sinc, integrated into a step table at start-up.
#include "frontend/common/blep_kernel.h"

#include <cmath>
#include <numbers>
#include <vector>

namespace blep {
namespace {

constexpr double CUTOFF = 9500.0 / 48000.0;  // in cycles per sample
constexpr double KAISER_BETA = 6.0;
constexpr int STEPS_PER_SAMPLE = PHASES * 16;  // integration grid

double bessel_i0(double x) {
    double sum = 1.0, term = 1.0;
    for (int k = 1; k < 40; ++k) {
        term *= (x / (2.0 * k)) * (x / (2.0 * k));
        sum += term;
    }
    return sum;
}

// Impulse at x samples from the kernel's start; support [0, WIDTH].
double impulse(double x) {
    const double u = (x - HALF_WIDTH) / HALF_WIDTH;
    if (u <= -1.0 || u >= 1.0) return 0.0;
    const double window = bessel_i0(KAISER_BETA * std::sqrt(1.0 - u * u)) / bessel_i0(KAISER_BETA);
    const double arg = 2.0 * CUTOFF * (x - HALF_WIDTH);
    const double sinc =
        arg == 0.0 ? 1.0 : std::sin(std::numbers::pi * arg) / (std::numbers::pi * arg);
    return window * 2.0 * CUTOFF * sinc;
}

struct Table {
    // step[i] = integral of the impulse over [0, i / STEPS_PER_SAMPLE], scaled to end at 1.
    std::vector<double> step;
    std::vector<std::array<float, TAPS>> phases;

    Table() {
        const int n = (WIDTH + 1) * STEPS_PER_SAMPLE;
        step.assign(n + 1, 0.0);
        const double h = 1.0 / STEPS_PER_SAMPLE;
        for (int i = 1; i <= n; ++i) {
            const double a = (i - 1) * h;
            // Simpson over each grid cell.
            step[i] =
                step[i - 1] + h / 6.0 * (impulse(a) + 4.0 * impulse(a + h / 2) + impulse(a + h));
        }
        const double total = step[n];
        for (double& s : step) s /= total;
        phases.resize(PHASES + 1);
        for (int p = 0; p <= PHASES; ++p) fill_phase(p, phases[p]);
    }

    double step_at(int grid) const {
        if (grid <= 0) return 0.0;
        if (grid >= static_cast<int>(step.size())) return 1.0;
        return step[grid];
    }

    // Tap j of a step frac = p / PHASES before tap 0: S(j + frac) - S(j - 1 + frac).
    void fill_phase(int p, std::array<float, TAPS>& taps) const {
        const int offset = p * (STEPS_PER_SAMPLE / PHASES);
        for (int j = 0; j < TAPS; ++j) {
            const int hi = j * STEPS_PER_SAMPLE + offset;
            taps[j] = static_cast<float>(step_at(hi) - step_at(hi - STEPS_PER_SAMPLE));
        }
    }
};

const Table& table() {
    static const Table t;
    return t;
}

}  // namespace

void blep_taps(double frac, std::array<float, TAPS>& taps) {
    const auto& ph = table().phases;
    const double pos = frac * PHASES;
    int p = static_cast<int>(pos);
    if (p < 0) p = 0;
    if (p >= PHASES) p = PHASES - 1;
    const float w = static_cast<float>(pos - p);
    const auto& a = ph[p];
    const auto& b = ph[p + 1];
    for (int j = 0; j < TAPS; ++j) taps[j] = a[j] + w * (b[j] - a[j]);
}

}  // namespace blep
