#pragma once

#include "platform/kpx/Kpx/Graphics/AAgent.h"
#include "platform/kpx/Kpx/Graphics/AParameter.h"
#include "platform/kpx/Kpx/Objects/ARefCounted.h"
#include "platform/kpx/Kpx/Objects/AutoPtr.h"

#include <string>
#include <vector>

namespace Kpx::Devices {
class AVirtualDevice;
}

namespace Kpx::Graphics {

// Names, as the value of a parameter.
class StringList : public Objects::ARefCounted {
public:
    std::vector<std::wstring> names;
    // −1 when absent.
    int IndexOf(const std::wstring& name) const;
    // At i (appended when i is out of range).
    void Insert(int i, const std::wstring& name);
};

// Agents, as the value of a parameter.
class AgentList : public Objects::ARefCounted {
public:
    int Count() const { return static_cast<int>(mAgents.size()); }
    AAgent* At(int i) const;
    // At i (appended when i is out of range).
    void Insert(int i, AAgent* agent);

private:
    std::vector<Objects::AutoPtr<AAgent>> mAgents;
};

// A pick: traverses a world (an AWorld, or a node and what lies below it)
// as a camera sees it and hands every node to its agents, which record hits
// in the intersection list. Arguments (by name): "List of Agent Strings"
// (StringList), "World", "Camera" (ARenderCamera), "Selection Context"
// (pointer to a SelectionContext), "Intersection List" (pointer to an
// IIntersectionList), "Selection Region" (ISelectionRegion); property
// "List of Agents" (AgentList). Agents get "Selection Context" and
// "Intersection List" (and the others they declare) as inputs.
//
// Hidden nodes and nodes flagged not pickable are left out with what they
// hold. A node whose box lies wholly inside a 2D region carries culling
// bit 0x80 (eInsideRegion); one wholly outside is left out.
//
// The stock "EntityAgent" tests triangles on the CPU in the camera's
// window space: a point region hits triangles within its tolerance, area
// regions hit triangles that overlap them, a sphere hits triangles that
// reach into it. Visible-only picks (type 3, or a hardware pick) keep the
// triangles that are nearest at some pixel of the region (a CPU depth
// buffer over the region; for a point region, the nearest of those within
// its tolerance, judged at the point).
// Hit distances are distances from the eye (along the view for an
// orthographic camera).
class SelectionStage : public Objects::ARefCounted {
public:
    explicit SelectionStage(Devices::AVirtualDevice* device = nullptr);
    ~SelectionStage() override;

    // Makes the parameters; with standardAgents the agent list holds the
    // stock "EntityAgent".
    bool Initialize(bool standardAgents);
    AParameterSet& Arguments() { return mArguments; }
    AParameterSet& Properties() { return mProperties; }
    // Traversal is single-threaded whatever this says.
    bool MultiThreaded() const { return mMultiThreaded; }
    void MultiThreaded(bool on) { mMultiThreaded = on; }

    // Runs the pick; false when an argument it needs is missing.
    bool Run(double time, void* unused);

private:
    AParameterSet mArguments, mProperties;
    bool mMultiThreaded = false;
};

} // namespace Kpx::Graphics
