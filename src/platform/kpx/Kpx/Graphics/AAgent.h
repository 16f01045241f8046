#pragma once

#include "platform/kpx/Kpx/Graphics/AParameter.h"
#include "platform/kpx/Kpx/Objects/ARefCounted.h"
#include "platform/kpx/Kpx/Objects/IBaseInterface.h"
#include "platform/kpx/Kpx/Objects/IClone.h"

namespace Kpx::Devices {
class ADrawContext;
}

namespace Kpx::Graphics {

class TraversalState;
class TraversalStateList;

// Something a render traversal hands every state to, in the order of the
// renderer's agent list. Agents are registered as prototypes with the
// object factory and cloned per renderer.
class AAgent : public Objects::ARefCounted, public Objects::IBaseInterface, public Objects::IClone {
public:
    // Answers of ProcessState.
    enum EAction {
        eDrawRest = 1,   // the items left go on to the next agent and the draw
        eProcessed = 2,  // the same, the agent having changed the state
        eVisitChildren = 3,
        eNothingLeft = 4 // nothing of the state is drawn
    };

    void* GetInterface(const Objects::UString* id) override;
    const wchar_t* ClassName() const override { return L"AAgent"; }
    static Objects::UString* InterfaceID();

    AParameterSet& Inputs() { return mInputs; }
    AParameterSet& Outputs() { return mOutputs; }
    const AParameterSet& Inputs() const { return mInputs; }
    const AParameterSet& Outputs() const { return mOutputs; }

    // Before a pass; false: the agent sits this pass out.
    virtual bool StartPass(Devices::ADrawContext& context);
    virtual int ProcessState(Devices::ADrawContext& context, TraversalState& state);
    virtual void EndPass(Devices::ADrawContext& context);
    virtual void Cleanup() {}
    // States the agent kept back for later (null: none).
    virtual TraversalStateList* GetDeferred() { return nullptr; }

    // Selection traversals: ReadInputs before the pass (answers whether the
    // agent wants a second call after the others), then VisitNode per node,
    // answering 1 to go on to the next agent, 2 when the node is done, 3 to
    // end the traversal, 4 to leave the node out.
    virtual bool ReadInputs() { return false; }
    virtual int VisitNode(Devices::ADrawContext* context, TraversalState& state);

    AAgent* Clone() const override = 0;

private:
    AParameterSet mInputs, mOutputs;
};

} // namespace Kpx::Graphics
