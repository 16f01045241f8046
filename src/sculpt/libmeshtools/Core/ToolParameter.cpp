#include "sculpt/libmeshtools/Core/ToolParameter.h"

namespace px {

ToolParameterValue::ToolParameterValue(std::string sName, int eType, float fValue)
    : sName(std::move(sName)), eType(eType), fValue(fValue)
{
}

ToolParameterValue::ToolParameterValue(std::string sName, int eType, int nValue)
    : sName(std::move(sName)), eType(eType), nValue(nValue)
{
}

ToolParameterValue::ToolParameterValue(std::string sName, int eType, bool bValue)
    : sName(std::move(sName)), eType(eType), bValue(bValue)
{
}

ToolParameterValue::ToolParameterValue(std::string sName, int eType, const Wm4::Vector3<float>& vValue)
    : sName(std::move(sName)), eType(eType), vValue(vValue)
{
}

ToolParameterValue::ToolParameterValue(std::string sName, int eType, const Wm4::Matrix3<float>& mValue)
    : sName(std::move(sName)), eType(eType), mValue(mValue)
{
}

ToolParameterValue::ToolParameterValue(std::string sName, int eType, const gsk::Frame3<float>& frameValue)
    : sName(std::move(sName)), eType(eType), frameValue(frameValue)
{
}

namespace {

template <typename Parameter>
ToolParameterValue ValueOf(const Parameter& parameter)
{
    return ToolParameterValue(parameter.m_sName, int(parameter.Type()), parameter.m_Getter());
}

} // namespace

ToolParameterValue ToolParameterValue::FromParameter(const ToolFloatParameter& parameter) { return ValueOf(parameter); }
ToolParameterValue ToolParameterValue::FromParameter(const ToolIntParameter& parameter) { return ValueOf(parameter); }
ToolParameterValue ToolParameterValue::FromParameter(const ToolBooleanParameter& parameter) { return ValueOf(parameter); }
ToolParameterValue ToolParameterValue::FromParameter(const ToolVector3fParameter& parameter)
{
    return ValueOf(parameter);
}
ToolParameterValue ToolParameterValue::FromParameter(const ToolMatrix3fParameter& parameter)
{
    return ValueOf(parameter);
}
ToolParameterValue ToolParameterValue::FromParameter(const ToolFrame3fParameter& parameter)
{
    return ValueOf(parameter);
}

} // namespace px
