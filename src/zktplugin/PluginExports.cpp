// The two entry points the point-cloud program looks up in the plug-in.

#include "zktplugin/VxmImportPlugin.h"

extern "C" __attribute__((visibility("default"))) Norvel::Esmira::Zkt::IImportPlugin* CreatePlugin()
{
    return new VxmImportPlugin();
}

extern "C" __attribute__((visibility("default"))) bool DestroyPlugin(Norvel::Esmira::Zkt::IImportPlugin* plugin)
{
    delete plugin;
    return true;
}
