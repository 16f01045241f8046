#include "platform/kpx/Kpx/Devices/TextureInstance.h"

#include <algorithm>

namespace Kpx::Devices {

TextureInstance::TextureInstance(int width, int height, const std::uint8_t* rgba)
    : mWidth(std::max(0, width)), mHeight(std::max(0, height))
{
    if (mWidth == 0 || mHeight == 0) {
        mWidth = mHeight = 0;
        return;
    }
    mPixels.assign(static_cast<std::size_t>(mWidth) * static_cast<std::size_t>(mHeight) * 4u, 0);
    if (rgba) std::copy(rgba, rgba + mPixels.size(), mPixels.begin());
}

void TextureInstance::SetPixels(const std::uint8_t* rgba)
{
    if (!rgba || mPixels.empty()) return;
    std::copy(rgba, rgba + mPixels.size(), mPixels.begin());
    mDirty = true;
    mRevision.fetch_add(1);
}

} // namespace Kpx::Devices
