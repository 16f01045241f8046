#pragma once
// A tool's parameters by type, its named groups with their two callbacks,
// and the value snapshots that make a parameter change one undo step.

#include "sculpt/libmeshtools/Core/ToolHistoryNode.h"
#include "sculpt/libmeshtools/Core/ToolParameter.h"

#include <boost/signals2/signal.hpp>

#include <map>
#include <vector>

namespace px {

struct ToolParameterGroup {
    std::string sName;
    boost::function<void()> NotifyPotentialStateCheckpoint;
    boost::function<void()> ResetToDefaults;
};

class ToolParameterSet
{
public:
    ToolParameterSet();
    virtual ~ToolParameterSet();
    ToolParameterSet(const ToolParameterSet&) = delete;
    ToolParameterSet& operator=(const ToolParameterSet&) = delete;

    void AddParameter(const ToolFloatParameter& parameter);
    void AddParameter(const ToolIntParameter& parameter);
    void AddParameter(const ToolBooleanParameter& parameter);
    void AddParameter(const ToolVector3fParameter& parameter);
    void AddParameter(const ToolMatrix3fParameter& parameter);
    void AddParameter(const ToolFrame3fParameter& parameter);
    void AddGroup(const std::string& groupName);
    void SetGroupCallbacks(const std::string& groupName, boost::function<void()> checkpoint,
                           boost::function<void()> reset);

    void NotifyPotentialStateCheckpoint(const std::string& groupName);
    void ResetToDefaults(const std::string& groupName);
    void NotifyGroupChanged(const std::string& groupName);

    ToolParameterType GetParameterType(const std::string& sName) const;
    bool GetValue(const std::string& sName, int& out) const;
    bool GetValue(const std::string& sName, float& out) const;
    bool GetValue(const std::string& sName, bool& out) const;
    bool GetValue(const std::string& sName, Wm4::Vector3<float>& out) const;
    bool GetValue(const std::string& sName, Wm4::Matrix3<float>& out) const;
    bool GetValue(const std::string& sName, gsk::Frame3<float>& out) const;

    bool SetValue(const std::string& sName, int value);
    bool SetValue(const std::string& sName, float value);
    bool SetValue(const std::string& sName, bool value);
    bool SetValue(const std::string& sName, const Wm4::Vector3<float>& value);
    bool SetValue(const std::string& sName, const Wm4::Matrix3<float>& value);
    bool SetValue(const std::string& sName, const gsk::Frame3<float>& value);
    bool ApplyValues(const std::vector<ToolParameterValue>& values);

    void BeginValueChange();
    bool EndValueChange();
    void PushCurrentValues();

    void DescribeParameters(std::string& out) const;

    boost::signals2::signal<void(boost::shared_ptr<ToolHistoryNode>)> m_NewHistoryNodeSignal;
    boost::signals2::signal<void(const std::string)> m_GroupChangedSignal;
    boost::signals2::signal<void(const std::string)> m_ParameterChangedSignal;

private:
    std::vector<ToolFloatParameter> m_vFloatParams;
    std::vector<ToolIntParameter> m_vIntParams;
    std::vector<ToolBooleanParameter> m_vBooleanParams;
    std::vector<ToolVector3fParameter> m_vVector3fParams;
    std::vector<ToolMatrix3fParameter> m_vMatrix3fParams;
    std::vector<ToolFrame3fParameter> m_vFrame3fParams;
    bool m_bInValueChange = false;
    std::vector<ToolParameterValue> m_vSnapshot;
    std::map<std::string, ToolParameterGroup> m_vGroups;
};

class ToolParameterSet_ValuesChangedHistoryNode : public ToolHistoryNode
{
public:
    int ContinuesStep() const override;
    std::string GetName() const override;
    void Apply(boost::shared_ptr<Tool> pTool, bool bRedo) override;
    virtual void Redo(boost::shared_ptr<Tool> pTool);
    virtual void Undo(boost::shared_ptr<Tool> pTool);

    std::vector<ToolParameterValue> m_vBefore;
    std::vector<ToolParameterValue> m_vAfter;
};

} // namespace px
