#pragma once

#include "platform/kpx/Kpx/Graphics/AAgent.h"
#include "platform/kpx/Kpx/Graphics/AParameter.h"
#include "platform/kpx/Kpx/Objects/ARefCounted.h"
#include "platform/kpx/Kpx/Objects/AutoPtr.h"

#include <string>
#include <vector>

namespace Kpx::Devices {
class ADrawContext;
}

namespace Kpx::Graphics {

class ARenderNode;

// Draws a scene by traversal: every geometry node below the root becomes a
// traversal state (its items, its matrix composed over its parents' across
// locales, billboards placed for the view, its box and radius in the view's
// locale, the path of nodes above it). Each agent that started the pass
// gets the state in list order, until one answers that nothing is left;
// the items still in the state are then drawn. Traversal is single-
// threaded; the "MultiThreaded" parameter is accepted and has no effect.
class ScriptPipeRenderer : public Objects::ARefCounted {
public:
    ScriptPipeRenderer();
    ~ScriptPipeRenderer() override;

    // Replaces the agents by clones of the prototypes of those names in the
    // object factory (the stock agents are registered first); unknown
    // names are left out. Answers the number of agents.
    int AgentList(const std::vector<std::wstring>& names);
    void AddAgent(AAgent* agent);
    int AgentCount() const { return static_cast<int>(mAgents.size()); }
    AAgent* Agent(int i) const;
    // The agent of that class name, or null.
    AAgent* FindAgent(const wchar_t* className) const;

    AParameterSet& Parameters() { return mParameters; }

    // One pass; answers the number of items drawn.
    int Render(Devices::ADrawContext& context, ARenderNode* root);

private:
    std::vector<Objects::AutoPtr<AAgent>> mAgents;
    AParameterSet mParameters;
};

} // namespace Kpx::Graphics
