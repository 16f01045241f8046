#include "platform/kpx/Kpx/Objects/IBaseInterface.h"

#include "platform/kpx/Kpx/Objects/UString.h"

namespace Kpx::Objects {

UString* IBaseInterface::InterfaceID()
{
    static UString* const id = Intern(L"IBaseInterface");
    return id;
}

void* IBaseInterface::GetInterface(const UString* id) { return id == InterfaceID() ? this : nullptr; }

const wchar_t* IBaseInterface::ClassName() const { return L"IBaseInterface"; }

} // namespace Kpx::Objects
