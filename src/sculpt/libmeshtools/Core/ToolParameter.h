#pragma once
// A tool's named settings: each parameter is a name with a getter and a
// setter bound to the owning tool, and a value record captures one value at
// one moment.

#include "sculpt/libgeometry/geometry/Frame3.h"

#include "platform/wildmagic4/Wm4/Wm4Matrix3.h"
#include "platform/wildmagic4/Wm4/Wm4Vector3.h"

#include <boost/function.hpp>

#include <string>

namespace px {

enum class ToolParameterType : int {
    Float = 0,
    Integer = 1,
    Boolean = 2,
    Vector3f = 3,
    Matrix3f = 4,
    Frame3f = 5,
    NotFound = 6,
};

class ToolParameter
{
public:
    explicit ToolParameter(std::string sName) : m_sName(std::move(sName)) {}
    virtual ~ToolParameter() = default;
    virtual ToolParameterType Type() const = 0;

    std::string m_sName;
};

template <typename Value, ToolParameterType eTag>
class ToolTypedParameter : public ToolParameter
{
public:
    using Getter = boost::function<Value()>;
    using Setter = boost::function<void(Value)>;

    ToolTypedParameter(std::string sName, Getter getter, Setter setter)
        : ToolParameter(std::move(sName)), m_Getter(std::move(getter)), m_Setter(std::move(setter))
    {
    }
    ToolParameterType Type() const override { return eTag; }

    Getter m_Getter;
    Setter m_Setter;
};

using ToolFloatParameter = ToolTypedParameter<float, ToolParameterType::Float>;
using ToolIntParameter = ToolTypedParameter<int, ToolParameterType::Integer>;
using ToolBooleanParameter = ToolTypedParameter<bool, ToolParameterType::Boolean>;
using ToolVector3fParameter = ToolTypedParameter<Wm4::Vector3<float>, ToolParameterType::Vector3f>;
using ToolMatrix3fParameter = ToolTypedParameter<Wm4::Matrix3<float>, ToolParameterType::Matrix3f>;
using ToolFrame3fParameter = ToolTypedParameter<gsk::Frame3<float>, ToolParameterType::Frame3f>;

// The value of one parameter at one moment; only the field eType selects
// carries the value, the others keep their fixed defaults.
struct ToolParameterValue {
    ToolParameterValue(std::string sName, int eType, float fValue);
    ToolParameterValue(std::string sName, int eType, int nValue);
    ToolParameterValue(std::string sName, int eType, bool bValue);
    ToolParameterValue(std::string sName, int eType, const Wm4::Vector3<float>& vValue);
    ToolParameterValue(std::string sName, int eType, const Wm4::Matrix3<float>& mValue);
    ToolParameterValue(std::string sName, int eType, const gsk::Frame3<float>& frameValue);

    static ToolParameterValue FromParameter(const ToolFloatParameter& parameter);
    static ToolParameterValue FromParameter(const ToolIntParameter& parameter);
    static ToolParameterValue FromParameter(const ToolBooleanParameter& parameter);
    static ToolParameterValue FromParameter(const ToolVector3fParameter& parameter);
    static ToolParameterValue FromParameter(const ToolMatrix3fParameter& parameter);
    static ToolParameterValue FromParameter(const ToolFrame3fParameter& parameter);

    std::string sName;
    int eType;
    float fValue = -1.0f;
    int nValue = -1;
    bool bValue = false;
    Wm4::Vector3<float> vValue{-1.0f, -1.0f, -1.0f};
    Wm4::Matrix3<float> mValue{true};
    gsk::Frame3<float> frameValue;
};

} // namespace px
