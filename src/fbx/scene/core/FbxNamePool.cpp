#include "fbx/scene/core/FbxNamePool.h"

#include <memory>
#include <mutex>
#include <set>
#include <string>

namespace didido {
namespace {

// Node-based set: the address of an element's text never changes.
struct Pool {
    std::mutex mutex;
    std::set<std::string, std::less<>> names;
};

std::mutex gPoolMutex;
std::unique_ptr<Pool> gPool;

} // namespace

void FbxNamePool::Create()
{
    std::lock_guard<std::mutex> lock(gPoolMutex);
    if (!gPool)
        gPool = std::make_unique<Pool>();
}

void FbxNamePool::Destroy()
{
    std::lock_guard<std::mutex> lock(gPoolMutex);
    gPool.reset();
}

bool FbxNamePool::Exists()
{
    std::lock_guard<std::mutex> lock(gPoolMutex);
    return gPool != nullptr;
}

const char* FbxNamePool::Intern(const char* text)
{
    if (!text)
        return nullptr;
    std::lock_guard<std::mutex> lock(gPoolMutex);
    if (!gPool)
        return nullptr;
    return gPool->names.emplace(text).first->c_str();
}

} // namespace didido
