#pragma once
// The import plug-in of the point-cloud program for model packages.

#include "platform/pointcloud/IImportPlugin.h"

#include <memory>

class VxmParser;

class VxmImportPlugin : public Norvel::Esmira::Zkt::IImportPlugin {
public:
    VxmImportPlugin();
    ~VxmImportPlugin() override;

    std::vector<Norvel::Esmira::Zkt::ImportFileInfo> getSupportFileInfo() override;
    // The one parser of the plug-in for ".vxm" (any case), made on the first
    // request; null for any other extension.
    Norvel::Esmira::Zkt::IImportPluginFileParser* getFileParser(const std::wstring& extension) override;
    bool canImport(const std::wstring& path) override;
    void getCompatibleVersion(int& major, int& minor, int& revision) override;

private:
    std::shared_ptr<VxmParser> m_parser;
};
