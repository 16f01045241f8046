#pragma once
// The base of the brush tools: a tool that manipulates meshes and announces
// dynamic changes. The thirteen brush operations it declares are given their
// bodies by the volume brush.

#include "sculpt/libmeshtools/Core/Tool.h"

namespace px {

class IMeshManipulationTool
{
public:
    virtual ~IMeshManipulationTool() = default;
    virtual void ManipulationHook() = 0;
};

class BrushTool : public Tool, public IMeshManipulationTool
{
public:
    // Its values are fixed by the volume brush, which emits them.
    enum DynamicChangeType : int {};

    BrushTool();
    ~BrushTool() override;

    boost::signals2::signal<void(boost::shared_ptr<BrushTool>, DynamicChangeType)> m_DynamicChangeSignal;
};

} // namespace px
