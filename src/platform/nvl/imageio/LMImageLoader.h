#pragma once

#include "platform/nvl/common/LMImage.h"
#include "platform/nvl/common/LMString.h"

namespace Norvel::Esmira::IO {

// Reads image files (PNG, JPEG, BMP and the other formats Qt can read).
// Safe to use from several threads at once, one loader per thread or shared.
class LMImageLoader {
public:
    LMImageLoader();
    ~LMImageLoader();

    // A new image owned by the caller (always 4 channels of 8 bits, RGBA,
    // row 0 at the top), or null when the file cannot be read.
    Common::LMImage* Load(const Common::LMString& path) const;
};

} // namespace Norvel::Esmira::IO
