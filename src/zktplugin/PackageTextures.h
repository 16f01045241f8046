#pragma once
// Texture images stored inside a model package, extracted for loading.

#include <memory>
#include <string>

namespace PackageTextures {

// The path of a file holding the package's texture of this tag, empty when
// there is none. A temporary file made for it goes with the last copy of the
// returned pointer.
std::shared_ptr<std::wstring> extractToTemporaryFile(const std::wstring& packagePath, const std::wstring& textureTag);

} // namespace PackageTextures
