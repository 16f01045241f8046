// The scene's world units, grid increment and scene transform.

#include "sculpt/libmeshtools/SceneGraph/SceneUnits.h"

#include "sculpt/libgeometry/base/lgAssert.h"
#include "sculpt/libmeshtools/SceneGraph/Scene.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdlib>

namespace {
// The double epsilon under the name the transform check reports.
namespace Wml {
struct Mathd {
    static constexpr double EPSILON = 2.220446049250313e-16;
};
} // namespace Wml
} // namespace

namespace px {
namespace {

constexpr const char* lgAssertSourcePath = "Src/libmeshtools/SceneGraph/Scene";

// Millimeters per unit; 0 for codes that are not length units.
double Millimeters(int nUnits)
{
    switch (nUnits) {
    case 1: return 10.0;
    case 2: return 25.4;
    case 3: return 1.0;
    default: return 0.0;
    }
}

} // namespace

namespace SceneUnits {

std::string Name(int nUnits)
{
    switch (nUnits) {
    case 1: return "centimeters";
    case 2: return "inches";
    case 3: return "millimeters";
    default: return "??";
    }
}

int Parse(const std::string& sText)
{
    if (sText == "centimeters" || sText == "cm")
        return 1;
    if (sText == "inches" || sText == "in")
        return 2;
    if (sText == "millimeters" || sText == "mm")
        return 3;
    return 0;
}

double ConversionFactor(int nFrom, int nTo)
{
    const double dFrom = Millimeters(nFrom);
    const double dTo = Millimeters(nTo);
    if (dFrom == 0.0 || dTo == 0.0)
        return 1.0;
    return dTo / dFrom;
}

} // namespace SceneUnits

void Scene::SetSceneTransform(const gsk::MeshFileTransform& transform)
{
    RecordTransformChanged(m_sceneTransform, transform);
    m_sceneTransform = transform;
    const auto unit = transform.TransformVector({1.0, 1.0, 1.0});
    // A scene transform is meant to scale uniformly; any other one is
    // reported and kept.
    // clang-format off
    lgASSERT(fabs(unit[0]-unit[1]) < Wml::Mathd::EPSILON && fabs(unit[1]-unit[2]) < Wml::Mathd::EPSILON && fabs(unit[0]-unit[2]) < Wml::Mathd::EPSILON);
    // clang-format on
    m_sigTransformChanged();
}

double Scene::GetSceneScale() const
{
    const auto v = m_sceneTransform.TransformVector({1.0, 1.0, 1.0});
    return std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]) / std::sqrt(3.0);
}

double Scene::GetInverseSceneScale() const { return 1.0 / GetSceneScale(); }

double Scene::GetScaledWorldUnitIncrement() const
{
    return m_sceneTransform.TransformVector({m_dWorldUnitIncrement, 0.0, 0.0})[0];
}

void Scene::SetWorldUnits(int eUnits, bool bRescale)
{
    if (eUnits == m_eWorldUnits)
        return;
    if (bRescale) {
        const auto p0 = m_sceneTransform.TransformPoint({0.0, 0.0, 0.0});
        const double f = SceneUnits::ConversionFactor(m_eWorldUnits, eUnits);
        for (double& s : m_sceneTransform.vScale)
            s *= f;
        const auto p1 = m_sceneTransform.TransformPoint({0.0, 0.0, 0.0});
        // The image of the origin stays where it was.
        for (int k = 0; k < 3; ++k)
            m_sceneTransform.vTranslation[k] += p0[k] - p1[k];
    }
    m_eWorldUnits = eUnits;
    m_sigTransformChanged();
}

void Scene::SetWorldUnitIncrement(double dIncrement)
{
    m_dWorldUnitIncrement = dIncrement;
    m_sigTransformChanged();
}

void Scene::UpdateWorldUnitIncrement(float fThreshold)
{
    const Wm4::AxisAlignedBox3<float> box = GetBounds(true);
    const auto e = m_sceneTransform.Inverse().TransformVectorf(
        {box.Max[0] - box.Min[0], box.Max[1] - box.Min[1], box.Max[2] - box.Min[2]});
    const double dExtent = e[0] >= e[2] ? e[0] : e[2];
    const double dIncrement = ComputeWorldUnitIncrement(dExtent);
    const double dLarger = std::max(dIncrement, m_dWorldUnitIncrement);
    const double dSmaller = std::min(dIncrement, m_dWorldUnitIncrement);
    if (dLarger / dSmaller > double(fThreshold)) {
        m_dWorldUnitIncrement = dIncrement;
        m_sigTransformChanged();
    }
}

double Scene::ComputeWorldUnitIncrement(double dExtent)
{
    static const double kDivisors[] = {1, 4, 10, 25, 50, 100, 250, 500, 1000, 2500, 5000, 10000};
    gsk::lgDebugPrint("Extent: %f   Increment: %f   Div: %f\n", dExtent, 1.0, dExtent);
    // About eight grid steps across the extent.
    const int n = int(dExtent);
    const bool bSmall = n < 8;
    const auto Error = [&](double d) {
        const double dSteps = bSmall ? std::trunc(dExtent * d) : std::trunc(dExtent / d);
        return std::fabs(dSteps - 8.0);
    };
    double dBest = 1.0;
    double dBestError = std::fabs(double(n) - 8.0);
    for (double d : kDivisors) {
        const double dError = Error(d);
        if (dError < dBestError) {
            dBest = d;
            dBestError = dError;
        }
    }
    const double dIncrement = bSmall ? 1.0 / dBest : dBest;
    gsk::lgDebugPrint("Extent: %f   Increment: %f   Div: %f\n", dExtent, dIncrement, dExtent / dIncrement);
    return dIncrement;
}

} // namespace px
