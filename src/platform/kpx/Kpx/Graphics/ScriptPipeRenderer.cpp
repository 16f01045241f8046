#include "platform/kpx/Kpx/Graphics/ScriptPipeRenderer.h"

#include "platform/kpx/Kpx/Devices/ADrawContext.h"
#include "platform/kpx/Kpx/Graphics/Billboard.h"
#include "platform/kpx/Kpx/Graphics/GeometryNode.h"
#include "platform/kpx/Kpx/Graphics/GroupNode.h"
#include "platform/kpx/Kpx/Graphics/StockAgents.h"
#include "platform/kpx/Kpx/Graphics/TraversalState.h"
#include "platform/kpx/Kpx/Objects/ClassFactory.h"
#include "platform/kpx/Kpx/Objects/ObjModel.h"
#include "platform/kpx/Kpx/Objects/UString.h"

namespace Kpx::Graphics {

using namespace Objects;

namespace {
// A matrix and the locale it is expressed in.
struct Frame {
    ADevMatrix matrix;
    const ALocaleStrategy* locale;
};

// The node's frame below its parent's; false when the node cannot be
// placed (a billboard flag without a billboard, or a billboard that cannot
// be placed in this view).
bool frameOf(Devices::ADrawContext& context, ARenderNode* node, const Frame& parent, Frame& out)
{
    if (node->Test(Devices::eNodeBillboard)) {
        auto* billboard = static_cast<Billboard*>(node->GetAttachmentRefCountedData(Billboard::InterfaceID()));
        if (!billboard || !billboard->ComputeBillboardMatrix(context)) return false;
        // The billboard's matrix is in the view's locale and replaces the
        // parents' placement.
        out.locale = context.ViewLocale();
        out.matrix = billboard->WorldMatrix();
        if (!billboard->FixedPositionFlag() && node->WorldMatrix())
            out.matrix = ADevMatrix::Multiply(node->WorldMatrix()->DevMatrix(), out.matrix);
        return true;
    }
    if (!node->WorldMatrix()) {
        out = parent;
        return true;
    }
    out.matrix = ALocaleStrategy::Multiply(node->WorldMatrix()->DevMatrix(), node->Locale(), parent.matrix,
                                           parent.locale, out.locale);
    return true;
}

struct Pass {
    Devices::ADrawContext& context;
    std::vector<AAgent*> agents;
    std::vector<ARenderNode*> path;
    int drawn = 0;

    void visit(ARenderNode* node, const Frame& parent)
    {
        if (!node) return;
        Frame frame;
        if (!frameOf(context, node, parent, frame)) return;
        path.push_back(node);
        if (auto* geometry = InterfaceCast<GeometryNode>(node))
            process(*geometry, frame);
        else if (auto* group = InterfaceCast<BaseGroupNode>(node))
            for (int i = 0; i < group->Children().Count(); ++i) visit(group->Children()[i], frame);
        path.pop_back();
    }

    void process(GeometryNode& node, const Frame& frame)
    {
        Devices::RenderItem* item = node.RenderItem();
        if (!item || !item->RenderGeometry()) return;
        AutoPtr<TraversalState> state(new TraversalState);
        state->RenderNode(&node);
        state->SpatialNode(&node);
        state->AddItem(item);
        state->WorldMatrix(new SharedMatrix(frame.matrix));
        state->Locale(frame.locale);
        state->Path(path);
        // The box in the view's locale.
        SBox3 box = node.LocalBox();
        box.TransformAndRebox(frame.matrix);
        box = ALocaleStrategy::TransformBox(box, frame.locale, context.ViewLocale());
        state->CurrentBox(box);
        state->CurrentLODRadius(static_cast<float>(box.Radius()));
        for (AAgent* agent : agents)
            if (agent->ProcessState(context, *state) == AAgent::eNothingLeft) return;
        drawn += state->Draw(context);
    }
};
} // namespace

ScriptPipeRenderer::ScriptPipeRenderer()
{
    auto* multiThreaded = new AParameter(Intern(L"MultiThreaded"), AParameter::eBool);
    mParameters.Add(multiThreaded);
}

ScriptPipeRenderer::~ScriptPipeRenderer() = default;

int ScriptPipeRenderer::AgentList(const std::vector<std::wstring>& names)
{
    RegisterStockAgents();
    mAgents.clear();
    for (const std::wstring& name : names) {
        IClone* made = ObjModel::Factory().Create(name.c_str());
        if (auto* agent = dynamic_cast<AAgent*>(made))
            mAgents.emplace_back(agent);
        else
            delete made;
    }
    return AgentCount();
}

void ScriptPipeRenderer::AddAgent(AAgent* agent)
{
    if (agent) mAgents.emplace_back(agent);
}

AAgent* ScriptPipeRenderer::Agent(int i) const
{
    return i >= 0 && i < AgentCount() ? mAgents[static_cast<std::size_t>(i)].get() : nullptr;
}

AAgent* ScriptPipeRenderer::FindAgent(const wchar_t* className) const
{
    for (const AutoPtr<AAgent>& a : mAgents)
        if (std::wstring(a->ClassName()) == className) return a.get();
    return nullptr;
}

int ScriptPipeRenderer::Render(Devices::ADrawContext& context, ARenderNode* root)
{
    Pass pass{context, {}, {}, 0};
    for (const AutoPtr<AAgent>& a : mAgents)
        if (a->StartPass(context)) pass.agents.push_back(a.get());
    pass.visit(root, Frame{context.WorldMatrix(), context.ViewLocale()});
    for (AAgent* a : pass.agents) a->EndPass(context);
    return pass.drawn;
}

} // namespace Kpx::Graphics
