#include "zktplugin/PackageTextures.h"

#include "common/util/FileUtil.h"

namespace PackageTextures {

// Textures of models read from loose files are named by their own path.
// Textures stored inside a package come through the package loader.
std::shared_ptr<std::wstring> extractToTemporaryFile(const std::wstring& /*packagePath*/, const std::wstring& textureTag)
{
    if (Morvik::Objects::FileUtil::FileIsReadable(textureTag)) return std::make_shared<std::wstring>(textureTag);
    return {};
}

} // namespace PackageTextures
