#pragma once

#include "platform/kpx/Kpx/Devices/Services.h"

namespace KpxGL {

// Image files through Qt's image readers and writers (formats by content
// when reading, by extension when writing). Writing goes to a temporary
// file beside the target that replaces it only when complete.
class QtImageHandler : public Kpx::Devices::AImageHandler {
public:
    bool ImageInfo(const std::wstring& path, Kpx::Devices::ImageDescription& out) override;
    bool Load(const std::wstring& path, Kpx::Devices::ImageDescription& description, std::string& pixels) override;
    bool Write(const std::wstring& path, const Kpx::Devices::ImageDescription& description,
               const void* pixels) override;

    // Installs one handler for the process (Sys::ImageHandler).
    static void Install();
};

} // namespace KpxGL
