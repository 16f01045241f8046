#include "platform/converter_algo/ModelPlacement.h"

#include <algorithm>
#include <cmath>
#include <cwctype>

namespace ConverterAlgo {

using Morvik::Objects::Matrix4;
using Morvik::Objects::Vector3;

Matrix4<float> ModelPlacement::upRotation(const std::array<float, 3>& up)
{
    const double length = std::sqrt(double(up[0]) * up[0] + double(up[1]) * up[1] + double(up[2]) * up[2]);
    const Vector3<float> unitUp(float(up[0] / length), float(up[1] / length), float(up[2] / length));
    const Vector3<float> axis(unitUp.y, -unitUp.x, 0.0f); // unitUp × +Z
    const float cosine = std::clamp(unitUp.z, -1.0f, 1.0f);
    if (axis.isZeroLength()) {
        if (cosine > 0.0f) return Matrix4<float>();
        // Upside down: a half turn about X keeps the handedness.
        return Matrix4<float>::Rotation(Vector3<float>(1.0f, 0.0f, 0.0f), float(M_PI));
    }
    return Matrix4<float>::Rotation(axis, std::acos(cosine));
}

Matrix4<float> ModelPlacement::worldMatrix() const
{
    const Vector3<float> factors(millimetresPerUnit, millimetresPerUnit, millimetresPerUnit);
    return Matrix4<float>::Scale(factors, Vector3<float>(0.0f, 0.0f, 0.0f)) * upRotation(upVector);
}

void ModelPlacement::applyTo(Morvik::Objects::Model& model) const
{
    if (keepModelScale) {
        model.worldMatrix = model.worldMatrix * upRotation(upVector);
    } else {
        model.worldMatrix = worldMatrix() * model.worldMatrix;
        model.units = static_cast<std::uint32_t>(unitType);
    }
    if (!targetCS.empty()) {
        model.geographicCS = targetCS;
        model.originInGeographicCS = Vector3<double>(origin[0], origin[1], origin[2]);
    }
    if (source != 0) model.source = source;
}

std::uint32_t sourceKindOfExtension(const std::wstring& extension)
{
    std::wstring lower = extension;
    std::transform(lower.begin(), lower.end(), lower.begin(), [](wchar_t c) { return wchar_t(std::towlower(c)); });
    if (lower == L"obj") return SourceObj;
    if (lower == L"stl" || lower == L"stla" || lower == L"stlb") return SourceStl;
    if (lower == L"ply") return SourcePly;
    if (lower == L"fbx") return SourceFbx;
    return 0;
}

} // namespace ConverterAlgo
