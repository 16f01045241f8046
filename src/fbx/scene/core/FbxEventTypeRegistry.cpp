#include "fbx/scene/core/FbxEventTypeRegistry.h"

#include <map>
#include <mutex>
#include <string>

namespace didido {

int FbxEventTypeRegistry::GetId(const char* name)
{
    static std::mutex mutex;
    static std::map<std::string, int, std::less<>> ids;
    static int next = 2;
    std::lock_guard<std::mutex> lock(mutex);
    const auto found = ids.find(name ? name : "");
    if (found != ids.end())
        return found->second;
    ids.emplace(name ? name : "", next);
    return next++;
}

} // namespace didido
