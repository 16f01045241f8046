#include "platform/kpx/Kpx/Devices/AVertexFormat.h"

namespace Kpx::Devices {

using namespace Objects;

AVertexFormat::AVertexFormat(std::uint32_t code) : mCode(code)
{
    auto place = [this](bool present, int floats, int& offset) {
        if (!present) return;
        offset = mStride;
        mStride += floats;
    };
    place(code & eVFPosition, 3, mPosition);
    place(code & eVFNormal, 3, mNormal);
    place(code & eVFColor, 1, mColor);
    place(code & eVFTexCoord0, 2, mTexCoord);
}

bool AVertexFormat::IsSupported(std::uint32_t code)
{
    const std::uint32_t known = eVFPosition | eVFNormal | eVFColor | eVFTexCoord0;
    return code != 0 && (code & ~known) == 0;
}

} // namespace Kpx::Devices
