#pragma once

#include "platform/kpx/Kpx/Graphics/AAgent.h"

namespace Kpx::Graphics {

// Leaves out the items of hidden nodes (a node is hidden when it or a node
// above it on the state's path is), except items marked to render hidden.
class DrawFilterAgent : public AAgent {
public:
    const wchar_t* ClassName() const override { return L"DrawFilterAgent"; }
    int ProcessState(Devices::ADrawContext& context, TraversalState& state) override;
    DrawFilterAgent* Clone() const override { return new DrawFilterAgent; }
};

// Asks ARenderNode::mRealizeBoxCB for the box of nodes that carry
// eNodeWorldBoxHook; a node without a box (answer 0) is not drawn.
class RealizeBoxAgent : public AAgent {
public:
    const wchar_t* ClassName() const override { return L"RealizeBoxAgent"; }
    int ProcessState(Devices::ADrawContext& context, TraversalState& state) override;
    RealizeBoxAgent* Clone() const override { return new RealizeBoxAgent; }
};

// Culls states whose box lies wholly outside one of the view planes
// (nodes with eNodeNoCulling excepted).
class FrustumAgent : public AAgent {
public:
    const wchar_t* ClassName() const override { return L"FrustumAgent"; }
    int ProcessState(Devices::ADrawContext& context, TraversalState& state) override;
    FrustumAgent* Clone() const override { return new FrustumAgent; }
};

// Impostors and buffer swaps have no work in this system: both pass every
// state on unchanged.
class ImposterAgent : public AAgent {
public:
    const wchar_t* ClassName() const override { return L"ImposterAgent"; }
    ImposterAgent* Clone() const override { return new ImposterAgent; }
};

class SwapAgent : public AAgent {
public:
    const wchar_t* ClassName() const override { return L"SwapAgent"; }
    SwapAgent* Clone() const override { return new SwapAgent; }
};

// Registers the stock agents with the object factory under their class
// names (once; later calls change nothing).
void RegisterStockAgents();

} // namespace Kpx::Graphics
