#pragma once
// How a converted model is placed: the size of its coordinate unit, the
// direction that is up, the unit it is shown in, the coordinate system it
// belongs to and where it came from. The vertices are left as read; the
// placement goes into the model's world matrix and header fields, so that a
// model package keeps the input's numbers exactly.

#include "common/objects/Matrix4.h"
#include "common/objects/Model.h"
#include "platform/nvl/common/UnitType.h"

#include <array>
#include <cstdint>
#include <string>

namespace ConverterAlgo {

struct ModelPlacement {
    Norvel::Esmira::Common::UnitType unitType = Norvel::Esmira::Common::UNIT_METER;
    float millimetresPerUnit = 1000.0f;
    std::array<float, 3> upVector{0.0f, 0.0f, 1.0f};
    std::array<double, 3> origin{0.0, 0.0, 0.0};
    std::wstring targetCS;
    std::uint32_t source = 0;
    // A model read from a package already states what its coordinates mean:
    // its scale and unit are kept and only the up rotation is added.
    bool keepModelScale = false;

    // The rotation that turns the (non-zero) up vector onto +Z.
    static Morvik::Objects::Matrix4<float> upRotation(const std::array<float, 3>& up);
    // Scale to millimetres after the up rotation.
    Morvik::Objects::Matrix4<float> worldMatrix() const;
    void applyTo(Morvik::Objects::Model& model) const;
};

// Source kinds the model package records.
inline constexpr std::uint32_t SourceCloudReconstruction = 1;
inline constexpr std::uint32_t SourceObj = 3;
inline constexpr std::uint32_t SourceStl = 4;
inline constexpr std::uint32_t SourcePly = 5;
inline constexpr std::uint32_t SourceFbx = 6;

// The source kind of a file read from this extension (any case); 0 for one
// the package has no kind for.
std::uint32_t sourceKindOfExtension(const std::wstring& extension);

} // namespace ConverterAlgo
