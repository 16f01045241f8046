#pragma once
// The search for print orientations that need little support: candidate up
// directions spread evenly over the unit sphere, each scored by the volume
// between its overhanging triangles and the base plane under the model, and
// the best well-separated few kept.

#include "platform/wildmagic4/Wm4/Wm4Matrix3.h"
#include "platform/wildmagic4/Wm4/Wm4Vector3.h"

#include <vector>

namespace gsk {
class GSurface;
class ProgressMonitor;
} // namespace gsk

namespace px {

// Points on a sphere of the given radius, drawn uniformly and kept when at
// least fMinDistance from every point kept before; stops after nFailureLimit
// rejections in a row. The draws come from a generator seeded by the caller
// (see MakeOrientationCandidates), so equal seeds give equal point sets.
class OrientationSampler
{
public:
    explicit OrientationSampler(unsigned nSeed);
    Wm4::Vector3<float> UnitRandom();

private:
    double Uniform01();
    unsigned long long m_nState;
};

void SampleUnitSphere(OrientationSampler& sampler, float fRadius, float fMinDistance,
                      std::vector<Wm4::Vector3<float>>& vPoints, int nFailureLimit);

// The candidate set of one search: the sphere samples of a generator seeded
// with 66600049, then +X, -X, +Y, -Y, +Z, -Z, all unit length.
void MakeOrientationCandidates(std::vector<Wm4::Vector3<float>>& vCandidates);

// One support-volume estimate per direction (lower is better): for each
// triangle whose normal lies within fAngleDegrees of -d, the prism between it
// and the base plane through the lowest vertex along d.
void ComputeOverhangVolumes(const gsk::GSurface& surface, const std::vector<Wm4::Vector3<float>>& vDirections,
                            std::vector<float>& vMetrics, float fAngleDegrees, gsk::ProgressMonitor* pProgress);

// The separated directions among the best tenth, topped up in metric order
// until nCount are chosen or the candidates run out.
void SelectOptimalDirections(const std::vector<Wm4::Vector3<float>>& vDirections, const std::vector<float>& vMetrics,
                             std::vector<Wm4::Vector3<float>>& vChosen, std::vector<float>& vChosenMetrics,
                             float fMinSeparation, int nCount);

// The rotation that turns +Y onto the direction d (about their common
// perpendicular); the identity for d along +Y and a half turn about +X for d
// along -Y.
Wm4::Matrix3<double> RotationTurningUpTo(const Wm4::Vector3<float>& d);

} // namespace px
