#pragma once
// The stand-in point-cloud program's hold on one import plug-in: loads the
// shared library, creates the plug-in through its CreatePlugin export and
// frees it through DestroyPlugin before the library is unloaded.

#include "platform/pointcloud/IImportPlugin.h"

#include <string>

namespace Norvel::Esmira::Zkt::Host {

class ImportPluginLibrary {
public:
    // Throws std::runtime_error naming the library and what failed (not
    // loadable, an export missing, CreatePlugin returning null).
    explicit ImportPluginLibrary(const std::string& libraryPath);
    ~ImportPluginLibrary();
    ImportPluginLibrary(const ImportPluginLibrary&) = delete;
    ImportPluginLibrary& operator=(const ImportPluginLibrary&) = delete;

    IImportPlugin& plugin() { return *m_plugin; }
    // What DestroyPlugin answered for null: plug-ins must accept it.
    bool destroyAcceptsNull() const;

private:
    void* m_handle = nullptr;
    DestroyPluginFunction m_destroy = nullptr;
    IImportPlugin* m_plugin = nullptr;
};

} // namespace Norvel::Esmira::Zkt::Host
