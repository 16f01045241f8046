#include "zktplugin/VxmImportPlugin.h"

#include "common/util/FileUtil.h"
#include "common/util/Util.h"
#include "zktplugin/VxmParser.h"

VxmImportPlugin::VxmImportPlugin() = default;
VxmImportPlugin::~VxmImportPlugin() = default;

std::vector<Norvel::Esmira::Zkt::ImportFileInfo> VxmImportPlugin::getSupportFileInfo()
{
    return {{L".vxm", L"Orvanta Mesh"}};
}

Norvel::Esmira::Zkt::IImportPluginFileParser* VxmImportPlugin::getFileParser(const std::wstring& extension)
{
    if (!Morvik::Objects::Util::CaseInsensitiveCompare(extension, L".vxm")) return nullptr;
    if (!m_parser) m_parser = std::make_shared<VxmParser>();
    return m_parser.get();
}

bool VxmImportPlugin::canImport(const std::wstring& path)
{
    return Morvik::Objects::FileUtil::hasVXMExtension(path);
}

void VxmImportPlugin::getCompatibleVersion(int& major, int& minor, int& revision)
{
    major = 1;
    minor = 3;
    revision = 2;
}
