#pragma once
// A configurable tool and its builder for tests of the tool manager: the
// tool logs its lifecycle calls into a shared journal and answers Accept,
// Cancel and Activate with the codes it was given.

#include "sculpt/libmeshtools/Core/Tool.h"
#include "sculpt/libmeshtools/Core/ToolManager.h"
#include "sculpt/libmeshtools/Core/ToolRegistry.h"

#include <boost/make_shared.hpp>

#include <string>
#include <vector>

struct FakeToolConfig {
    int nType = px::Tool::SMOOTH_TOOL;
    bool bTransient = false;
    bool bInteractive = true;
    bool bActivates = true;
    int nAcceptCode = px::CloseTool;
    int nCancelCode = px::CloseTool;
};

class FakeTool : public px::Tool
{
public:
    FakeTool(const FakeToolConfig& config, std::vector<std::string>* pJournal) : m_config(config), m_pJournal(pJournal)
    {
    }
    int GetToolType() const override { return m_config.nType; }
    bool IsTransient() const override { return m_config.bTransient; }
    bool IsInteractive() const override { return m_config.bInteractive; }
    bool Activate() override
    {
        Log("activate");
        return m_config.bActivates && px::Tool::Activate();
    }
    bool Deactivate() override
    {
        Log("deactivate");
        return px::Tool::Deactivate();
    }
    void Shutdown() override
    {
        Log("shutdown");
        px::Tool::Shutdown();
    }
    void PostAccept() override { Log("postaccept"); }
    int Accept() override { return m_config.nAcceptCode; }
    int Cancel() override { return m_config.nCancelCode; }

    FakeToolConfig m_config;

private:
    void Log(const std::string& sEvent)
    {
        if (m_pJournal)
            m_pJournal->push_back(sEvent + " " + px::Tool::TypeToString(m_config.nType));
    }
    std::vector<std::string>* m_pJournal;
};

class FakeToolBuilder : public px::ToolBuilder
{
public:
    FakeToolBuilder(FakeToolConfig config, std::vector<std::string>* pJournal) : m_config(config), m_pJournal(pJournal) {}
    bool GetBuilderFlag() const override { return true; }
    bool IsAvailable(const px::ToolTargetDescription& targets, int) const override
    {
        m_lastDescription = targets;
        return m_bAvailable;
    }
    boost::shared_ptr<px::Tool> CreateTool(boost::shared_ptr<px::ToolManager> pManager,
                                           const std::vector<boost::shared_ptr<px::SceneObject>>& targets) override
    {
        m_vLastTargets = targets;
        auto pTool = boost::make_shared<FakeTool>(m_config, m_pJournal);
        pTool->Initialize(pManager);
        vCreated.push_back(pTool);
        return pTool;
    }

    FakeToolConfig m_config;
    bool m_bAvailable = true;
    mutable px::ToolTargetDescription m_lastDescription;
    std::vector<boost::shared_ptr<px::SceneObject>> m_vLastTargets;
    std::vector<boost::weak_ptr<FakeTool>> vCreated;

private:
    std::vector<std::string>* m_pJournal;
};
