#ifndef MARTEN_GEN_HEIGHTPROFILE_H
#define MARTEN_GEN_HEIGHTPROFILE_H

#include <functional>
#include <vector>

// A skyline y = f(x) sampled once per pixel column, so that per-pixel
// shading can look heights up instead of re-evaluating noise.
class HeightProfile {
public:
    HeightProfile(int width, const std::function<float(float x)>& f);

    // Height at x, interpolated between column centres.
    float operator()(float x) const;
    // Signed distance (negative below the skyline) for Canvas::fillShape.
    float below(float x, float y) const;
    // Height change per pixel around x.
    float slope(float x) const;

private:
    std::vector<float> samples;
};

#endif
