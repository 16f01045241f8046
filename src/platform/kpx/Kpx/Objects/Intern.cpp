#include "platform/kpx/Kpx/Objects/UString.h"

#include <memory>
#include <mutex>
#include <unordered_map>

namespace Kpx::Objects {

namespace {
struct InternTable {
    std::mutex lock;
    std::unordered_map<std::wstring, std::unique_ptr<UString>> names;
};

InternTable& table()
{
    // Never destroyed: interned pointers may be used by static destructors
    // of other libraries.
    static InternTable* t = new InternTable;
    return *t;
}
} // namespace

UString* Intern(const wchar_t* text)
{
    std::wstring key = text ? std::wstring(text) : std::wstring();
    InternTable& t = table();
    std::lock_guard<std::mutex> guard(t.lock);
    auto it = t.names.find(key);
    if (it != t.names.end()) return it->second.get();
    std::unique_ptr<UString> name(new UString(key));
    UString* result = name.get();
    t.names.emplace(std::move(key), std::move(name));
    return result;
}

} // namespace Kpx::Objects
