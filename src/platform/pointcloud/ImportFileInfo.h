#pragma once
// One kind of file an import plug-in reads, as the point-cloud program lists
// it in its open dialog.

#include <string>

namespace Norvel::Esmira::Zkt {

struct ImportFileInfo {
    std::wstring extension;   // with its dot, e.g. ".vxm"
    std::wstring description; // shown beside the extension
};

} // namespace Norvel::Esmira::Zkt
