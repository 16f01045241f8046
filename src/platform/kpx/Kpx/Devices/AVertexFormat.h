#pragma once

#include "platform/kpx/Kpx/Objects/ARefCounted.h"
#include "platform/kpx/Kpx/Objects/Enums.h"

#include <cstdint>

namespace Kpx::Devices {

// The layout of one vertex: which elements it holds and where, in floats.
// Absent elements have offset −1.
class AVertexFormat : public Objects::ARefCounted {
public:
    explicit AVertexFormat(std::uint32_t code);

    std::uint32_t Code() const { return mCode; }
    bool Has(Objects::EVertexFormat element) const { return (mCode & element) != 0; }
    int Stride() const { return mStride; }
    int PositionOffset() const { return mPosition; }
    int NormalOffset() const { return mNormal; }
    int ColorOffset() const { return mColor; }
    int TexCoordOffset(int set = 0) const { return set == 0 ? mTexCoord : -1; }
    // Codes made only of the elements above are valid.
    static bool IsSupported(std::uint32_t code);

private:
    std::uint32_t mCode;
    int mStride = 0;
    int mPosition = -1, mNormal = -1, mColor = -1, mTexCoord = -1;
};

} // namespace Kpx::Devices
