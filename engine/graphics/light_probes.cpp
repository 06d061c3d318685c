/*
 * Stores baked light as spherical harmonics and finds it by position. A caller takes an index from
 * Nearest, reads that probe and evaluates it for a direction, while SetBakedProbes swaps all
 * coefficients at once and raises the version.
 */
#include "engine/graphics/light_probes.h"

#include "engine/base/error.h"

namespace Engine {
namespace {

// Maps a pair to the flat array, 9 values per channel: (1, 2) gives 1 * 9 + 2 = 11.
size_t Slot(int channel, int coefficient) {
    if (channel < 0 || channel > 2 || coefficient < 0 || coefficient >= SphericalHarmonicsL2::coefficientCount)
        throw Error("spherical harmonics have channels 0 to 2 and coefficients 0 to 8, not [{}, {}]", channel,
                    coefficient);
    return size_t(channel * SphericalHarmonicsL2::coefficientCount + coefficient);
}

}  // namespace

float SphericalHarmonicsL2::Get(int channel, int coefficient) const { return values[Slot(channel, coefficient)]; }
void SphericalHarmonicsL2::Set(int channel, int coefficient, float value) {
    values[Slot(channel, coefficient)] = value;
}

// For d = (0, 0, 1) the basis is 1, 0, 1, 0, 0, 0, 2, 0, 0, so a channel yields values[0] +
// values[2] + 2 * values[6] of its nine. The sum is not clamped and can be negative.
Vector3 SphericalHarmonicsL2::Evaluate(const Vector3& d) const {
    // The basis functions' constants folded in, so that a constant term c lights every direction with c.
    const float basis[coefficientCount] = {
        1, d.y, d.z, d.x, d.x * d.y, d.y * d.z, 3 * d.z * d.z - 1, d.x * d.z, d.x * d.x - d.y * d.y};
    float out[3] = {0, 0, 0};
    for (int c = 0; c < 3; ++c)
        for (int k = 0; k < coefficientCount; ++k) out[c] += values[size_t(c * coefficientCount + k)] * basis[k];
    return {out[0], out[1], out[2]};
}

// _probes is sized from the member, as the parameter has been moved from by then; this relies on
// _positions being declared first.
LightProbes::LightProbes(std::vector<Vector3> positions)
    : _positions(std::move(positions)), _probes(_positions.size()) {}

void LightProbes::SetBakedProbes(std::vector<SphericalHarmonicsL2> probes) {
    if (probes.size() != _positions.size())
        throw Error("the light probes take {} coefficient sets, not {}", _positions.size(), probes.size());
    _probes = std::move(probes);
    ++_version;
}

int LightProbes::Nearest(const Vector3& point) const {
    int best = -1;
    float bestDistance = 0;
    for (size_t i = 0; i < _positions.size(); ++i) {
        const float distance = (_positions[i] - point).sqrMagnitude();
        // The strict comparison keeps the lower index when two probes are equally near.
        if (best < 0 || distance < bestDistance) best = int(i), bestDistance = distance;
    }
    return best;
}

}  // namespace Engine
