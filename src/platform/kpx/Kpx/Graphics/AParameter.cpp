#include "platform/kpx/Kpx/Graphics/AParameter.h"

#include "platform/kpx/Kpx/Objects/UString.h"

namespace Kpx::Graphics {

using namespace Objects;

bool AParameter::HoldsObject() const
{
    return mKind == eCube || mKind == eObject || mKind == eStyle || mKind == eTarget || mKind == eRenderer;
}

void AParameterSet::Add(AParameter* parameter)
{
    if (!parameter) return;
    const int at = IndexOfName(parameter->Name());
    if (at >= 0)
        mParameters[static_cast<std::size_t>(at)] = parameter;
    else
        mParameters.emplace_back(parameter);
}

AParameter* AParameterSet::operator[](int i) const
{
    return i >= 0 && i < Count() ? mParameters[static_cast<std::size_t>(i)].get() : nullptr;
}

int AParameterSet::IndexOfName(const UString* name) const
{
    for (int i = 0; i < Count(); ++i)
        if (mParameters[static_cast<std::size_t>(i)]->Name() == name) return i;
    return -1;
}

AParameter* AParameterSet::Find(const wchar_t* name) const { return name ? Find(Intern(name)) : nullptr; }

} // namespace Kpx::Graphics
