#pragma once
// An import plug-in of the point-cloud program: a shared library that exports
// CreatePlugin and DestroyPlugin (C linkage) and hands out one parser per
// file kind it reads. The order of the virtual functions is part of the
// binary contract with the program.

#include "platform/pointcloud/IImportPluginFileParser.h"
#include "platform/pointcloud/ImportFileInfo.h"

#include <string>
#include <vector>

namespace Norvel::Esmira::Zkt {

class IImportPlugin {
public:
    virtual ~IImportPlugin() = default;
    virtual std::vector<ImportFileInfo> getSupportFileInfo() = 0;
    // Owned by the plug-in; null when the extension is not one of its kinds.
    virtual IImportPluginFileParser* getFileParser(const std::wstring& extension) = 0;
    virtual bool canImport(const std::wstring& path) = 0;
    virtual void getCompatibleVersion(int& major, int& minor, int& revision) = 0;
};

// Signatures of the two exports the program looks up.
using CreatePluginFunction = IImportPlugin* (*)();
using DestroyPluginFunction = bool (*)(IImportPlugin*);

inline constexpr const char* CreatePluginSymbol = "CreatePlugin";
inline constexpr const char* DestroyPluginSymbol = "DestroyPlugin";

} // namespace Norvel::Esmira::Zkt
