#include "sculpt/libmeshtools/AnalysisTools/OrientationSearch.h"

#include "sculpt/libgeometry/base/ProgressMonitor.h"
#include "sculpt/libgeometry/mesh/GSurface.h"
#include "sculpt/libgeometry/mesh/VFTriangleMesh.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace px {

using Vector3f = Wm4::Vector3<float>;

namespace {

constexpr unsigned kCandidateSeed = 66600049u;

Vector3f NormalizedOrZero(Vector3f v)
{
    const float fLength = v.Length();
    return fLength > 1e-6f ? v / fLength : Vector3f(0, 0, 0);
}

} // namespace

OrientationSampler::OrientationSampler(unsigned nSeed) : m_nState(nSeed) {}

// splitmix64: small, fully specified, and the same on every platform.
double OrientationSampler::Uniform01()
{
    unsigned long long z = (m_nState += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    return double(z >> 11) * (1.0 / 9007199254740992.0);
}

Vector3f OrientationSampler::UnitRandom()
{
    const double u = 2.0 * Uniform01() - 1.0;
    const double phi = 2.0 * std::numbers::pi * Uniform01();
    const double r = std::sqrt(std::abs(1.0 - u * u));
    return Vector3f(float(u), float(r * std::cos(phi)), float(r * std::sin(phi)));
}

void SampleUnitSphere(OrientationSampler& sampler, float fRadius, float fMinDistance, std::vector<Vector3f>& vPoints,
                      int nFailureLimit)
{
    const float fMinSquared = fMinDistance * fMinDistance;
    int nRejected = 0;
    while (nRejected < nFailureLimit) {
        const Vector3f p = NormalizedOrZero(sampler.UnitRandom()) * fRadius;
        const bool bFree = std::none_of(vPoints.begin(), vPoints.end(),
                                        [&](const Vector3f& q) { return (p - q).SquaredLength() < fMinSquared; });
        if (bFree) {
            vPoints.push_back(p);
            nRejected = 0;
        } else {
            ++nRejected;
        }
    }
}

void MakeOrientationCandidates(std::vector<Vector3f>& vCandidates)
{
    vCandidates.clear();
    OrientationSampler sampler(kCandidateSeed);
    SampleUnitSphere(sampler, 1.0f, 0.05f, vCandidates, 200);
    const Vector3f axes[6] = {Vector3f(1, 0, 0),  Vector3f(-1, 0, 0), Vector3f(0, 1, 0),
                              Vector3f(0, -1, 0), Vector3f(0, 0, 1),  Vector3f(0, 0, -1)};
    vCandidates.insert(vCandidates.end(), std::begin(axes), std::end(axes));
    for (Vector3f& v : vCandidates)
        v = NormalizedOrZero(v);
}

void ComputeOverhangVolumes(const gsk::GSurface& surface, const std::vector<Vector3f>& vDirections,
                            std::vector<float>& vMetrics, float fAngleDegrees, gsk::ProgressMonitor* pProgress)
{
    const gsk::VFTriangleMesh& mesh = surface.Mesh();
    const float fCos = std::cos(fAngleDegrees * (float(std::numbers::pi) / 180.0f));
    const std::size_t nDirections = vDirections.size();
    vMetrics.assign(nDirections, 0.0f);

    std::vector<float> vBase(nDirections, 3.4028235e38f);
    for (unsigned v : mesh.Vertices()) {
        Vector3f p;
        mesh.GetVertex(v, p);
        for (std::size_t k = 0; k < nDirections; ++k)
            vBase[k] = std::min(vBase[k], vDirections[k].Dot(p));
    }

    const int nTriangles = int(mesh.GetMaxTriangleID());
    for (unsigned t : mesh.Triangles()) {
        if (pProgress && t % 25 == 0)
            pProgress->SetProgress(int(t), nTriangles, "Analyzing...");
        const Vector3f n = NormalizedOrZero(mesh.GetTriNormal(t));
        Vector3f p[3];
        mesh.GetTriVertices(t, p);
        for (std::size_t k = 0; k < nDirections; ++k) {
            const Vector3f& d = vDirections[k];
            if (!((-d).Dot(n) > fCos))
                continue;
            // Heights above the base plane, and the triangle flattened onto it.
            float h[3];
            Vector3f q[3];
            for (int i = 0; i < 3; ++i) {
                h[i] = (p[i] - d * vBase[k]).Dot(d);
                q[i] = p[i] - d * h[i];
            }
            const float fArea = 0.5f * (q[1] - q[0]).Cross(q[2] - q[0]).Length();
            const float fLow = std::min({h[0], h[1], h[2]});
            const float fHigh = std::max({h[0], h[1], h[2]});
            vMetrics[k] += fArea * fLow + 0.5f * fArea * (fHigh - fLow);
        }
    }
}

void SelectOptimalDirections(const std::vector<Vector3f>& vDirections, const std::vector<float>& vMetrics,
                             std::vector<Vector3f>& vChosen, std::vector<float>& vChosenMetrics,
                             float fMinSeparation, int nCount)
{
    const std::size_t nPairs = std::min(vDirections.size(), vMetrics.size());
    std::vector<std::size_t> vOrder(nPairs);
    for (std::size_t i = 0; i < nPairs; ++i)
        vOrder[i] = i;
    std::stable_sort(vOrder.begin(), vOrder.end(),
                     [&](std::size_t a, std::size_t b) { return vMetrics[a] < vMetrics[b]; });

    const std::size_t nBestTenth = nPairs / 10;
    const float fMinSquared = fMinSeparation * fMinSeparation;
    for (std::size_t i = 0; i < nPairs; ++i) {
        if (!(i < nBestTenth || int(vChosen.size()) < nCount))
            break;
        const Vector3f& d = vDirections[vOrder[i]];
        const bool bSeparated = std::all_of(vChosen.begin(), vChosen.end(),
                                            [&](const Vector3f& c) { return (d - c).SquaredLength() >= fMinSquared; });
        if (bSeparated) {
            vChosen.push_back(d);
            vChosenMetrics.push_back(vMetrics[vOrder[i]]);
        }
    }
}

Wm4::Matrix3<double> RotationTurningUpTo(const Vector3f& d)
{
    const Wm4::Vector3<double> up(0, 1, 0);
    const Wm4::Vector3<double> dir(d.X(), d.Y(), d.Z());
    const double fLength = dir.Length();
    Wm4::Matrix3<double> rotation(false);
    if (!(fLength > 0))
        return rotation;
    Wm4::Vector3<double> axis = up.Cross(dir);
    if (axis.SquaredLength() <= 2.220446049250313e-16) {
        if (up.Dot(dir) < 0)
            rotation.FromAxisAngle(Wm4::Vector3<double>(1, 0, 0), std::numbers::pi);
        return rotation;
    }
    axis.Normalize();
    const double fAngle = std::acos(std::clamp(up.Dot(dir) / fLength, -1.0, 1.0));
    rotation.FromAxisAngle(axis, fAngle);
    return rotation;
}

} // namespace px
