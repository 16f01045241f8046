#pragma once

#include "platform/kpx/Kpx/Devices/Services.h"
#include "platform/kpx/Kpx/Devices/TextureInstance.h"
#include "platform/kpx/Kpx/Objects/AutoPtr.h"

#include <map>
#include <mutex>

namespace Kpx::Objects {
class UString;
}

namespace Kpx::Devices {

// Textures of a device, by file or by name. Every form answers a result
// code (0 success) and, on success, the texture in out; the cache keeps
// its own reference to named and file textures, and the caller takes its
// own.
class TextureCache {
public:
    enum EResult { eOK = 0, eNoImageHandler = 1, eUnreadable = 2, eBadImage = 3, eUnknownName = 4 };

    // An image file, at its own size (width and height −1) or resampled to
    // the given size; format is the one asked for (46), kept for callers.
    int Acquire(const wchar_t* file, int width, int height, int format, TextureInstance*& out);
    // Pixels of a description (format 46/54 or 52/53), kept under a name.
    int Acquire(const Objects::UString* name, int attribute, const ImageDescription& description, const void* pixels,
                TextureInstance*& out);
    // Pixels without a name: a new texture, not kept.
    int Acquire(int attribute, const ImageDescription& description, const void* pixels, TextureInstance*& out);
    // A texture kept under a name (or file path).
    int Acquire(const Objects::UString* name, TextureInstance*& out);
    void Release(const Objects::UString* name);
    int Count() const;

private:
    mutable std::mutex mLock;
    std::map<const Objects::UString*, Objects::AutoPtr<TextureInstance>> mTextures;
};

} // namespace Kpx::Devices
