// Bodies of the agent base and the stock agents.
#include "platform/kpx/Kpx/Devices/ADrawContext.h"
#include "platform/kpx/Kpx/Graphics/ARenderNode.h"
#include "platform/kpx/Kpx/Graphics/StockAgents.h"
#include "platform/kpx/Kpx/Graphics/TraversalState.h"
#include "platform/kpx/Kpx/Objects/ClassFactory.h"
#include "platform/kpx/Kpx/Objects/InterfaceDefinition.h"
#include "platform/kpx/Kpx/Objects/ObjModel.h"
#include "platform/kpx/Kpx/Objects/UString.h"

#include <mutex>

namespace Kpx::Graphics {

using namespace Objects;

KPX_INTERFACE(AAgent, IBaseInterface)

bool AAgent::StartPass(Devices::ADrawContext&) { return true; }
int AAgent::ProcessState(Devices::ADrawContext&, TraversalState&) { return eDrawRest; }
void AAgent::EndPass(Devices::ADrawContext&) {}
int AAgent::VisitNode(Devices::ADrawContext*, TraversalState&) { return 1; }

int DrawFilterAgent::ProcessState(Devices::ADrawContext&, TraversalState& state)
{
    bool hidden = state.RenderNode() && state.RenderNode()->Test(Devices::eNodeHidden);
    for (ARenderNode* above : state.Path()) hidden = hidden || (above && above->Test(Devices::eNodeHidden));
    if (!hidden) return eDrawRest;
    int left = 0;
    for (int i = 0; i < state.ItemCount(); ++i) {
        Devices::RenderItem* item = state.Item(i);
        if (!item) continue;
        if (item->RenderHidden())
            ++left;
        else
            state.SetAt(i, nullptr);
    }
    return left > 0 ? eProcessed : eNothingLeft;
}

int RealizeBoxAgent::ProcessState(Devices::ADrawContext& context, TraversalState& state)
{
    ARenderNode* node = state.RenderNode();
    if (!node || !node->Test(Devices::eNodeWorldBoxHook) || !ARenderNode::mRealizeBoxCB) return eDrawRest;
    return ARenderNode::mRealizeBoxCB(&context, &state, node) == 0 ? eNothingLeft : eProcessed;
}

int FrustumAgent::ProcessState(Devices::ADrawContext& context, TraversalState& state)
{
    ARenderNode* node = state.RenderNode();
    const SBox3& box = state.CurrentBox();
    if (box.IsEmpty() || (node && node->Test(Devices::eNodeNoCulling))) return eDrawRest;
    const XPlaneSet<float> planes = context.ViewPlanes();
    for (int p = 0; p < planes.Count(); ++p) {
        const XPlane<float>& plane = planes[p];
        // The corner farthest along the inward normal decides.
        const vec3<double> c = box[SBox3::FarthestBoxCornerIndex(plane.PlaneNormal())];
        if (plane.SignedDistance({static_cast<float>(c.x), static_cast<float>(c.y), static_cast<float>(c.z)}) < 0.0f) {
            state.CullingState(state.CullingState() | eCulled);
            return eNothingLeft;
        }
    }
    return eDrawRest;
}

void RegisterStockAgents()
{
    static std::once_flag once;
    std::call_once(once, [] {
        ClassFactory& f = ObjModel::Factory();
        f.AddObject(L"DrawFilterAgent", new DrawFilterAgent);
        f.AddObject(L"RealizeBoxAgent", new RealizeBoxAgent);
        f.AddObject(L"FrustumAgent", new FrustumAgent);
        f.AddObject(L"ImposterAgent", new ImposterAgent);
        f.AddObject(L"SwapAgent", new SwapAgent);
    });
}

} // namespace Kpx::Graphics
