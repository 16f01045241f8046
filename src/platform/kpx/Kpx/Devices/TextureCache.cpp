#include "platform/kpx/Kpx/Devices/TextureCache.h"

#include "platform/kpx/Kpx/Devices/ATarget.h"
#include "platform/kpx/Kpx/Devices/Sys.h"
#include "platform/kpx/Kpx/Objects/UString.h"

#include <vector>

namespace Kpx::Devices {

using namespace Objects;

namespace {
// RGBA pixels of a description's pixels; empty for a bad description.
std::vector<std::uint8_t> toRGBA(const ImageDescription& d, const void* pixels)
{
    if (!pixels || d.width <= 0 || d.height <= 0 || !IsCopyableFormat(d.format)) return {};
    const auto* in = static_cast<const std::uint8_t*>(pixels);
    std::vector<std::uint8_t> out(in, in + static_cast<std::size_t>(d.GetBytesPerRow()) * d.height);
    if (!IsRGBAOrder(d.format))
        for (std::size_t i = 0; i < out.size(); i += 4) std::swap(out[i], out[i + 2]);
    return out;
}

// Nearest-texel resampling to another size.
std::vector<std::uint8_t> resample(const std::vector<std::uint8_t>& rgba, int w, int h, int nw, int nh)
{
    std::vector<std::uint8_t> out(static_cast<std::size_t>(nw) * nh * 4);
    for (int y = 0; y < nh; ++y)
        for (int x = 0; x < nw; ++x) {
            const int sx = x * w / nw, sy = y * h / nh;
            for (int c = 0; c < 4; ++c)
                out[(static_cast<std::size_t>(y) * nw + x) * 4 + c] = rgba[(static_cast<std::size_t>(sy) * w + sx) * 4 + c];
        }
    return out;
}
} // namespace

int TextureCache::Acquire(const wchar_t* file, int width, int height, int, TextureInstance*& out)
{
    if (!file) return eUnreadable;
    const UString* key = Intern(file);
    if (Acquire(key, out) == eOK && (width < 0 || out->Width() == width) && (height < 0 || out->Height() == height))
        return eOK;
    AImageHandler* handler = Sys::ImageHandler();
    if (!handler) return eNoImageHandler;
    ImageDescription d;
    d.format = eFormatRGBA;
    std::string pixels;
    if (!handler->Load(file, d, pixels) ||
        pixels.size() < static_cast<std::size_t>(d.GetBytesPerRow()) * static_cast<std::size_t>(d.height))
        return eUnreadable;
    std::vector<std::uint8_t> rgba = toRGBA(d, pixels.data());
    if (rgba.empty()) return eBadImage;
    int w = d.width, h = d.height;
    if ((width > 0 && width != w) || (height > 0 && height != h)) {
        const int nw = width > 0 ? width : w, nh = height > 0 ? height : h;
        rgba = resample(rgba, w, h, nw, nh);
        w = nw;
        h = nh;
    }
    AutoPtr<TextureInstance> texture(new TextureInstance(w, h, rgba.data()));
    std::lock_guard<std::mutex> guard(mLock);
    mTextures[key] = texture;
    out = texture.get();
    return eOK;
}

int TextureCache::Acquire(const UString* name, int attribute, const ImageDescription& description,
                          const void* pixels, TextureInstance*& out)
{
    if (!name) return Acquire(attribute, description, pixels, out);
    TextureInstance* made = nullptr;
    const int result = Acquire(attribute, description, pixels, made);
    if (result != eOK) return result;
    std::lock_guard<std::mutex> guard(mLock);
    mTextures[name] = made;
    out = made;
    return eOK;
}

int TextureCache::Acquire(int, const ImageDescription& description, const void* pixels, TextureInstance*& out)
{
    const std::vector<std::uint8_t> rgba = toRGBA(description, pixels);
    if (rgba.empty()) return eBadImage;
    out = new TextureInstance(description.width, description.height, rgba.data());
    return eOK;
}

int TextureCache::Acquire(const UString* name, TextureInstance*& out)
{
    std::lock_guard<std::mutex> guard(mLock);
    auto it = mTextures.find(name);
    if (it == mTextures.end()) return eUnknownName;
    out = it->second.get();
    return eOK;
}

void TextureCache::Release(const UString* name)
{
    std::lock_guard<std::mutex> guard(mLock);
    mTextures.erase(name);
}

int TextureCache::Count() const
{
    std::lock_guard<std::mutex> guard(mLock);
    return static_cast<int>(mTextures.size());
}

} // namespace Kpx::Devices
