#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/base/object.h"
#include "engine/math/vector3.h"
#include "engine/scene/component.h"

namespace Engine {

/// The second-order spherical harmonics of one probe: 9 coefficients for each of red, green and blue, in the usual
/// band order (constant, then y, z, x, then the five second-band terms).
struct SphericalHarmonicsL2 {
    static void Reflect(TypeBuilder<SphericalHarmonicsL2>& type);

    static constexpr int coefficientCount = 9;

    std::array<float, 27> values{};  ///< Channel-major: red 0..8, green 9..17, blue 18..26.

    /// Throws for a channel outside 0..2 or a coefficient outside 0..8.
    float Get(int channel, int coefficient) const;
    void Set(int channel, int coefficient, float value);
    /// The light arriving from `direction` (unit length), per channel.
    Vector3 Evaluate(const Vector3& direction) const;
    bool operator==(const SphericalHarmonicsL2&) const = default;
};

/// The baked light probes of the loaded scenes: world positions and their coefficients. Renderers take the
/// coefficients of the probe nearest their bounds' centre (no blending between probes) and hand them to shaders as
/// `_ProbeSH` (9 vectors, rgb per coefficient) with `_ProbeOn` 1.
class LightProbes final : public Object {
public:
    static void Reflect(TypeBuilder<LightProbes>& type);

    /// Probes at `positions`, all coefficients zero.
    explicit LightProbes(std::vector<Vector3> positions = {});

    int count() const { return int(_positions.size()); }
    const std::vector<Vector3>& positions() const { return _positions; }
    /// A copy; write changes back with `SetBakedProbes`.
    std::vector<SphericalHarmonicsL2> bakedProbes() const { return _probes; }
    /// Throws unless there is one entry per position.
    void SetBakedProbes(std::vector<SphericalHarmonicsL2> probes);
    const SphericalHarmonicsL2& probe(int index) const { return _probes[size_t(index)]; }
    /// The index of the probe nearest `point`, or -1 without probes.
    int Nearest(const Vector3& point) const;
    /// Changes with every change of the coefficients.
    uint32_t version() const { return _version; }

private:
    std::vector<Vector3> _positions;
    std::vector<SphericalHarmonicsL2> _probes;
    uint32_t _version = 1;
};

/// Probe positions in its object's space, from which baked probes were made.
class LightProbeGroup final : public Behaviour {
public:
    static void Reflect(TypeBuilder<LightProbeGroup>& type);

    std::vector<Vector3> probePositions;
};

}  // namespace Engine
