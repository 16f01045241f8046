#include "sculpt/libmeshtools/Core/ToolParameterSet.h"

#include "sculpt/libgeometry/base/FormatString.h"
#include "sculpt/libgeometry/base/lgAssert.h"
#include "sculpt/libgeometry/debug/DebugPrintf.h"
#include "sculpt/libmeshtools/Core/Tool.h"

#include <boost/make_shared.hpp>

namespace px {
namespace {

constexpr const char* lgAssertSourcePath = "Src/libmeshtools/Core/ToolParameterSet";

template <typename Parameter>
const Parameter* FindIn(const std::vector<Parameter>& vList, const std::string& sName)
{
    for (const Parameter& parameter : vList)
        if (parameter.m_sName == sName)
            return &parameter;
    return nullptr;
}

template <typename Parameter, typename Fn>
void EachIn(const std::vector<Parameter>& vList, Fn&& fn)
{
    for (const Parameter& parameter : vList)
        fn(parameter);
}

const ToolParameterValue* FindRecord(const std::vector<ToolParameterValue>& vValues, const std::string& sName)
{
    for (const ToolParameterValue& value : vValues)
        if (value.sName == sName)
            return &value;
    return nullptr;
}

// Pairs every parameter of one list with its snapshot record; the assertion
// text names the list, as the reports of the other lists do.
template <typename Parameter>
void PairWithSnapshot(const std::vector<Parameter>& vList, const char* sCheck,
                      const std::vector<ToolParameterValue>& vSnapshot, std::vector<ToolParameterValue>& vBefore,
                      std::vector<ToolParameterValue>& vAfter)
{
    for (const Parameter& parameter : vList) {
        auto value = parameter.m_Getter();
        const ToolParameterValue* pv = FindRecord(vSnapshot, parameter.m_sName);
        if (!pv)
            continue;
        if (pv->eType != int(parameter.Type()) && gsk::lgAssertReport(lgAssertSourcePath, __LINE__, sCheck))
            gsk::lgRaiseDevelError();
        vBefore.push_back(*pv);
        vAfter.emplace_back(parameter.m_sName, int(parameter.Type()), value);
    }
}

} // namespace

ToolParameterSet::ToolParameterSet() = default;

ToolParameterSet::~ToolParameterSet() { m_ParameterChangedSignal.disconnect_all_slots(); }

void ToolParameterSet::AddParameter(const ToolFloatParameter& parameter) { m_vFloatParams.push_back(parameter); }
void ToolParameterSet::AddParameter(const ToolIntParameter& parameter) { m_vIntParams.push_back(parameter); }
void ToolParameterSet::AddParameter(const ToolBooleanParameter& parameter) { m_vBooleanParams.push_back(parameter); }
void ToolParameterSet::AddParameter(const ToolVector3fParameter& parameter)
{
    m_vVector3fParams.push_back(parameter);
}
void ToolParameterSet::AddParameter(const ToolMatrix3fParameter& parameter)
{
    m_vMatrix3fParams.push_back(parameter);
}
void ToolParameterSet::AddParameter(const ToolFrame3fParameter& parameter) { m_vFrame3fParams.push_back(parameter); }

void ToolParameterSet::AddGroup(const std::string& groupName)
{
    lgASSERT(m_vGroups.find(groupName) == m_vGroups.end());
    ToolParameterGroup& group = m_vGroups[groupName];
    group = ToolParameterGroup();
    group.sName = groupName;
}

void ToolParameterSet::SetGroupCallbacks(const std::string& groupName, boost::function<void()> checkpoint,
                                         boost::function<void()> reset)
{
    auto found = m_vGroups.find(groupName);
    lgASSERT(found != m_vGroups.end());
    // A group that was never declared has no callbacks to replace.
    if (found == m_vGroups.end())
        return;
    found->second.NotifyPotentialStateCheckpoint = std::move(checkpoint);
    found->second.ResetToDefaults = std::move(reset);
}

void ToolParameterSet::NotifyPotentialStateCheckpoint(const std::string& groupName)
{
    auto found = m_vGroups.find(groupName);
    lgASSERT(found != m_vGroups.end());
    if (found == m_vGroups.end())
        return;
    if (found->second.NotifyPotentialStateCheckpoint.empty()) {
        DebugPrintf("[ToolParameterSet] NO NotifyPotentialStateCheckpoint CALLBACK REGISTERED!\n");
        return;
    }
    found->second.NotifyPotentialStateCheckpoint();
}

void ToolParameterSet::ResetToDefaults(const std::string& groupName)
{
    auto found = m_vGroups.find(groupName);
    lgASSERT(found != m_vGroups.end());
    if (found == m_vGroups.end())
        return;
    if (found->second.ResetToDefaults.empty()) {
        DebugPrintf("[ToolParameterSet] NO ResetToDefaults CALLBACK REGISTERED!\n");
        return;
    }
    found->second.ResetToDefaults();
}

void ToolParameterSet::NotifyGroupChanged(const std::string& groupName)
{
    auto found = m_vGroups.find(groupName);
    lgASSERT(found != m_vGroups.end());
    m_GroupChangedSignal(groupName);
}

ToolParameterType ToolParameterSet::GetParameterType(const std::string& sName) const
{
    if (FindIn(m_vFloatParams, sName))
        return ToolParameterType::Float;
    if (FindIn(m_vIntParams, sName))
        return ToolParameterType::Integer;
    if (FindIn(m_vBooleanParams, sName))
        return ToolParameterType::Boolean;
    if (FindIn(m_vVector3fParams, sName))
        return ToolParameterType::Vector3f;
    if (FindIn(m_vMatrix3fParams, sName))
        return ToolParameterType::Matrix3f;
    if (FindIn(m_vFrame3fParams, sName))
        return ToolParameterType::Frame3f;
    return ToolParameterType::NotFound;
}

bool ToolParameterSet::GetValue(const std::string& sName, int& out) const
{
    if (auto* p = FindIn(m_vIntParams, sName)) {
        out = p->m_Getter();
        return true;
    }
    if (auto* p = FindIn(m_vFloatParams, sName)) {
        out = int(p->m_Getter());
        return true;
    }
    return false;
}

bool ToolParameterSet::GetValue(const std::string& sName, float& out) const
{
    if (auto* p = FindIn(m_vFloatParams, sName)) {
        out = p->m_Getter();
        return true;
    }
    if (auto* p = FindIn(m_vIntParams, sName)) {
        out = float(p->m_Getter());
        return true;
    }
    return false;
}

namespace {

template <typename Parameter, typename Value>
bool GetFrom(const std::vector<Parameter>& vList, const std::string& sName, Value& out)
{
    const Parameter* p = FindIn(vList, sName);
    if (!p)
        return false;
    out = p->m_Getter();
    return true;
}

} // namespace

bool ToolParameterSet::GetValue(const std::string& sName, bool& out) const
{
    return GetFrom(m_vBooleanParams, sName, out);
}
bool ToolParameterSet::GetValue(const std::string& sName, Wm4::Vector3<float>& out) const
{
    return GetFrom(m_vVector3fParams, sName, out);
}
bool ToolParameterSet::GetValue(const std::string& sName, Wm4::Matrix3<float>& out) const
{
    return GetFrom(m_vMatrix3fParams, sName, out);
}
bool ToolParameterSet::GetValue(const std::string& sName, gsk::Frame3<float>& out) const
{
    return GetFrom(m_vFrame3fParams, sName, out);
}

bool ToolParameterSet::SetValue(const std::string& sName, int value)
{
    if (auto* p = FindIn(m_vIntParams, sName)) {
        p->m_Setter(value);
        m_ParameterChangedSignal(p->m_sName);
        return true;
    }
    if (auto* p = FindIn(m_vBooleanParams, sName)) {
        p->m_Setter(value != 0);
        m_ParameterChangedSignal(p->m_sName);
        return true;
    }
    if (auto* p = FindIn(m_vFloatParams, sName)) {
        p->m_Setter(float(value));
        m_ParameterChangedSignal(p->m_sName);
        return true;
    }
    return false;
}

bool ToolParameterSet::SetValue(const std::string& sName, float value)
{
    if (auto* p = FindIn(m_vFloatParams, sName)) {
        p->m_Setter(value);
        m_ParameterChangedSignal(p->m_sName);
        return true;
    }
    if (auto* p = FindIn(m_vIntParams, sName)) {
        p->m_Setter(int(value));
        m_ParameterChangedSignal(p->m_sName);
        return true;
    }
    return false;
}

namespace {

template <typename Parameter, typename Value, typename Signal>
bool SetIn(const std::vector<Parameter>& vList, const std::string& sName, const Value& value, Signal& signal)
{
    const Parameter* p = FindIn(vList, sName);
    if (!p)
        return false;
    p->m_Setter(value);
    signal(p->m_sName);
    return true;
}

} // namespace

bool ToolParameterSet::SetValue(const std::string& sName, bool value)
{
    return SetIn(m_vBooleanParams, sName, value, m_ParameterChangedSignal);
}
bool ToolParameterSet::SetValue(const std::string& sName, const Wm4::Vector3<float>& value)
{
    return SetIn(m_vVector3fParams, sName, value, m_ParameterChangedSignal);
}
bool ToolParameterSet::SetValue(const std::string& sName, const Wm4::Matrix3<float>& value)
{
    return SetIn(m_vMatrix3fParams, sName, value, m_ParameterChangedSignal);
}
bool ToolParameterSet::SetValue(const std::string& sName, const gsk::Frame3<float>& value)
{
    return SetIn(m_vFrame3fParams, sName, value, m_ParameterChangedSignal);
}

bool ToolParameterSet::ApplyValues(const std::vector<ToolParameterValue>& values)
{
    for (const ToolParameterValue& record : values) {
        switch (ToolParameterType(record.eType)) {
        case ToolParameterType::Float: SetValue(record.sName, record.fValue); break;
        case ToolParameterType::Integer: SetValue(record.sName, record.nValue); break;
        case ToolParameterType::Boolean: SetValue(record.sName, record.bValue); break;
        case ToolParameterType::Vector3f: SetValue(record.sName, record.vValue); break;
        case ToolParameterType::Matrix3f: SetValue(record.sName, record.mValue); break;
        case ToolParameterType::Frame3f: SetValue(record.sName, record.frameValue); break;
        default: lgASSERT(false); break;
        }
    }
    return true;
}

void ToolParameterSet::BeginValueChange()
{
    if (m_bInValueChange)
        return;
    m_bInValueChange = true;
    m_vSnapshot.clear();
    auto capture = [this](const auto& parameter) { m_vSnapshot.push_back(ToolParameterValue::FromParameter(parameter)); };
    EachIn(m_vFloatParams, capture);
    EachIn(m_vIntParams, capture);
    EachIn(m_vBooleanParams, capture);
    EachIn(m_vVector3fParams, capture);
    EachIn(m_vMatrix3fParams, capture);
    EachIn(m_vFrame3fParams, capture);
}

bool ToolParameterSet::EndValueChange()
{
    if (!m_bInValueChange)
        return false;
    m_bInValueChange = false;
    std::vector<ToolParameterValue> vBefore, vAfter;
    PairWithSnapshot(m_vFloatParams, "pv->eType == m_vFloatParams[k].Type()", m_vSnapshot, vBefore, vAfter);
    PairWithSnapshot(m_vIntParams, "pv->eType == m_vIntParams[k].Type()", m_vSnapshot, vBefore, vAfter);
    PairWithSnapshot(m_vBooleanParams, "pv->eType == m_vBooleanParams[k].Type()", m_vSnapshot, vBefore, vAfter);
    PairWithSnapshot(m_vVector3fParams, "pv->eType == m_vVector3fParams[k].Type()", m_vSnapshot, vBefore, vAfter);
    PairWithSnapshot(m_vMatrix3fParams, "pv->eType == m_vMatrix3fParams[k].Type()", m_vSnapshot, vBefore, vAfter);
    PairWithSnapshot(m_vFrame3fParams, "pv->eType == m_vFrame3fParams[k].Type()", m_vSnapshot, vBefore, vAfter);
    std::vector<ToolParameterValue>().swap(m_vSnapshot);
    if (vBefore.empty())
        return false;
    auto pNode = boost::make_shared<ToolParameterSet_ValuesChangedHistoryNode>();
    pNode->m_vBefore = std::move(vBefore);
    pNode->m_vAfter = std::move(vAfter);
    m_NewHistoryNodeSignal(pNode);
    return true;
}

void ToolParameterSet::PushCurrentValues()
{
    std::vector<ToolParameterValue> vValues;
    auto capture = [&vValues](const auto& parameter) { vValues.push_back(ToolParameterValue::FromParameter(parameter)); };
    EachIn(m_vFloatParams, capture);
    EachIn(m_vIntParams, capture);
    EachIn(m_vBooleanParams, capture);
    EachIn(m_vVector3fParams, capture);
    EachIn(m_vMatrix3fParams, capture);
    EachIn(m_vFrame3fParams, capture);
    if (vValues.empty())
        return;
    auto pNode = boost::make_shared<ToolParameterSet_ValuesChangedHistoryNode>();
    pNode->m_vBefore = vValues;
    pNode->m_vAfter = std::move(vValues);
    m_NewHistoryNodeSignal(pNode);
}

void ToolParameterSet::DescribeParameters(std::string& out) const
{
    auto line = [&out](const char* sFormat) {
        return [&out, sFormat](const auto& parameter) { out += gsk::FormatString(sFormat, parameter.m_sName.c_str()); };
    };
    EachIn(m_vFloatParams, line("\"%s\" : float \n"));
    EachIn(m_vIntParams, line("\"%s\" : integer \n"));
    EachIn(m_vBooleanParams, line("\"%s\" : boolean \n"));
    EachIn(m_vVector3fParams, line("\"%s\" : vector3f \n"));
    EachIn(m_vMatrix3fParams, line("\"%s\" : matrix3f \n"));
    EachIn(m_vFrame3fParams, line("\"%s\" : frame3f \n"));
}

int ToolParameterSet_ValuesChangedHistoryNode::ContinuesStep() const { return 1; }

std::string ToolParameterSet_ValuesChangedHistoryNode::GetName() const
{
    return "[ToolParameterSet_ValuesChangedHistoryNode]";
}

void ToolParameterSet_ValuesChangedHistoryNode::Apply(boost::shared_ptr<Tool> pTool, bool bRedo)
{
    if (bRedo)
        Redo(pTool);
    else
        Undo(pTool);
}

void ToolParameterSet_ValuesChangedHistoryNode::Redo(boost::shared_ptr<Tool> pTool)
{
    if (pTool)
        pTool->GetParameters().ApplyValues(m_vAfter);
}

void ToolParameterSet_ValuesChangedHistoryNode::Undo(boost::shared_ptr<Tool> pTool)
{
    if (pTool)
        pTool->GetParameters().ApplyValues(m_vBefore);
}

} // namespace px
