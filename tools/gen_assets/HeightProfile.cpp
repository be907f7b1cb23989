#include "HeightProfile.h"

#include <algorithm>
#include <cmath>

HeightProfile::HeightProfile(int width, const std::function<float(float x)>& f) {
    // One sample past each end so slopes at the borders still see neighbours.
    samples.resize(static_cast<std::size_t>(std::max(1, width + 2)));
    for (std::size_t i = 0; i < samples.size(); ++i) samples[i] = f(static_cast<float>(i) - 0.5f);
}

float HeightProfile::operator()(float x) const {
    float pos = x + 0.5f; // index of the column centre at x
    float fi = std::floor(pos);
    float t = pos - fi;
    auto last = static_cast<long>(samples.size()) - 1;
    long i0 = std::clamp(static_cast<long>(fi), 0L, last);
    long i1 = std::clamp(static_cast<long>(fi) + 1, 0L, last);
    return samples[static_cast<std::size_t>(i0)] * (1.0f - t) + samples[static_cast<std::size_t>(i1)] * t;
}

float HeightProfile::slope(float x) const { return 0.5f * ((*this)(x + 1.0f) - (*this)(x - 1.0f)); }

float HeightProfile::below(float x, float y) const {
    float s = slope(x);
    return ((*this)(x)-y) / std::sqrt(1.0f + s * s);
}
