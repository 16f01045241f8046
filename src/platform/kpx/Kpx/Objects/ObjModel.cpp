#include "platform/kpx/Kpx/Objects/ObjModel.h"

#include "platform/kpx/Kpx/Objects/ClassFactory.h"
#include "platform/kpx/Kpx/Objects/IClone.h"
#include "platform/kpx/Kpx/Objects/IErrorHandler.h"
#include "platform/kpx/Kpx/Objects/UString.h"

#include <atomic>
#include <map>

namespace Kpx::Objects {

struct ClassFactory::Entry {
    const UString* name;
    std::unique_ptr<IClone> prototype;
};

ClassFactory::ClassFactory() = default;
ClassFactory::~ClassFactory() = default;

bool ClassFactory::Contains(const UString* name) const
{
    Threads::Lock<Threads::Mutex> guard(mLock);
    for (const Entry& e : mEntries)
        if (e.name == name) return true;
    return false;
}
bool ClassFactory::Contains(const wchar_t* name) const { return Contains(Intern(name)); }

bool ClassFactory::AddObject(const UString* name, IClone* prototype)
{
    std::unique_ptr<IClone> owned(prototype);
    if (!owned) return false;
    Threads::Lock<Threads::Mutex> guard(mLock);
    for (const Entry& e : mEntries)
        if (e.name == name) return false;
    mEntries.push_back({name, std::move(owned)});
    return true;
}
bool ClassFactory::AddObject(const wchar_t* name, IClone* prototype) { return AddObject(Intern(name), prototype); }

IClone* ClassFactory::Create(const UString* name) const
{
    Threads::Lock<Threads::Mutex> guard(mLock);
    for (const Entry& e : mEntries)
        if (e.name == name) return e.prototype->Clone();
    return nullptr;
}
IClone* ClassFactory::Create(const wchar_t* name) const { return Create(Intern(name)); }

namespace {
struct Services {
    ClassFactory factory;
    std::atomic<IErrorHandler*> handler{nullptr};
    std::atomic<bool> errorLog{true};
    std::atomic<bool> warningLog{true};
    std::atomic<std::uint64_t> gpuLimit{0};
    Threads::Mutex monitorLock;
    std::map<int, DeviceMemoryMonitor> monitors;
};

Services& services()
{
    // Never destroyed: prototypes may be cloned during other libraries' exit.
    static Services* s = new Services;
    return *s;
}

void report(const wchar_t* kind, const wchar_t* text, const wchar_t* where, int line)
{
    if (IErrorHandler* h = services().handler.load())
        h->HandleError(kind, text, nullptr, where, reinterpret_cast<std::intptr_t>(where), line);
}
} // namespace

ClassFactory& ObjModel::Factory() { return services().factory; }
void ObjModel::ErrorHandler(IErrorHandler* handler) { services().handler = handler; }
IErrorHandler* ObjModel::ErrorHandler() { return services().handler; }
void ObjModel::ErrorLogEnabled(bool on) { services().errorLog = on; }
bool ObjModel::ErrorLogEnabled() { return services().errorLog; }
void ObjModel::WarningLogEnabled(bool on) { services().warningLog = on; }
bool ObjModel::WarningLogEnabled() { return services().warningLog; }

void ObjModel::Error(const wchar_t* text, const wchar_t* where, int line)
{
    if (ErrorLogEnabled()) report(L"Error: ", text, where, line);
}

void ObjModel::Warning(const wchar_t* text, const wchar_t* where, int line)
{
    if (WarningLogEnabled()) report(L"Warning: ", text, where, line);
}

void ObjModel::GPUMemoryLimit(std::uint64_t bytes, bool) { services().gpuLimit = bytes; }
std::uint64_t ObjModel::GPUMemoryLimit() { return services().gpuLimit; }

DeviceMemoryMonitor& ObjModel::MemoryMonitor(int device)
{
    Services& s = services();
    Threads::Lock<Threads::Mutex> guard(s.monitorLock);
    return s.monitors[device];
}

} // namespace Kpx::Objects
