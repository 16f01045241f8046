#pragma once
// Reads the materials of an MTL library: names, colours, opacity, shininess
// and the diffuse texture. Texture names are resolved against the folder of
// the file that named the library, never outside it.

#include "common/objects/RawMaterial.h"

#include <string>
#include <vector>

namespace Morvik::IO::detail {

// False when the file cannot be opened; the materials read are appended in
// the order of their "newmtl" lines. Notes on texture names that had to be
// taken by their file name alone go to `notes`.
bool readMtlLibrary(const std::wstring& path, const std::wstring& textureDirectory,
                    std::vector<Objects::RawMaterial>& materials, std::wstring& notes);

// A name found inside a file, resolved under `directory`; a name that points
// outside it (absolute, or with "..") is taken by its last element.
std::wstring resolveNamedFile(const std::wstring& directory, const std::wstring& name, std::wstring& notes);

} // namespace Morvik::IO::detail
