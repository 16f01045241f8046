#include "platform/pointcloud/host/ImportPluginLibrary.h"

#include <dlfcn.h>

#include <stdexcept>

namespace Norvel::Esmira::Zkt::Host {

namespace {

std::string lastLoaderError()
{
    const char* text = ::dlerror();
    return text != nullptr ? text : "unknown loader error";
}

} // namespace

ImportPluginLibrary::ImportPluginLibrary(const std::string& libraryPath)
{
    m_handle = ::dlopen(libraryPath.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (m_handle == nullptr)
        throw std::runtime_error("cannot load import plug-in " + libraryPath + ": " + lastLoaderError());

    auto create = reinterpret_cast<CreatePluginFunction>(::dlsym(m_handle, CreatePluginSymbol));
    m_destroy = reinterpret_cast<DestroyPluginFunction>(::dlsym(m_handle, DestroyPluginSymbol));
    if (create == nullptr || m_destroy == nullptr) {
        ::dlclose(m_handle);
        throw std::runtime_error("import plug-in " + libraryPath + " lacks the CreatePlugin or DestroyPlugin export");
    }
    m_plugin = create();
    if (m_plugin == nullptr) {
        ::dlclose(m_handle);
        throw std::runtime_error("CreatePlugin of " + libraryPath + " returned no plug-in");
    }
}

ImportPluginLibrary::~ImportPluginLibrary()
{
    m_destroy(m_plugin);
    ::dlclose(m_handle);
}

bool ImportPluginLibrary::destroyAcceptsNull() const
{
    return m_destroy(nullptr);
}

} // namespace Norvel::Esmira::Zkt::Host
