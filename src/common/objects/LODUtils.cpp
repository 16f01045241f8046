#include "common/objects/LODUtils.h"

namespace Morvik::Objects {

std::wstring LODUtils::GenerateLODTextureTag(const std::wstring& tag, std::int32_t level)
{
    if (level < 1 || level > 15)
        return tag;
    return tag + L"LVL-" + std::to_wstring(level);
}

} // namespace Morvik::Objects
