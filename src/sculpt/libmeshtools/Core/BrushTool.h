#pragma once
// The base of the brush tools: a tool that manipulates a mesh scene object
// with two brush sets (operation and stamp each) and announces dynamic
// changes. The volume brush gives the brush operations their bodies.

#include "sculpt/libmeshtools/Core/Tool.h"

#include "sculpt/libgeometry/base/VectorTypes.h"

namespace gsk {
class BrushOperation3D;
class ScalarStamp3D;
} // namespace gsk

namespace px {

class MeshSO;

class IMeshManipulationTool
{
public:
    virtual ~IMeshManipulationTool() = default;
    virtual boost::shared_ptr<MeshSO> GetTarget() const = 0;
};

class BrushTool : public Tool, public IMeshManipulationTool
{
public:
    // Its values are fixed by the volume brush, which emits them (1: the
    // brush colour changed).
    enum DynamicChangeType : int {};

    BrushTool();
    ~BrushTool() override;

    virtual void SetPrimaryBrushOp(boost::shared_ptr<gsk::BrushOperation3D> pOperation) = 0;
    virtual boost::shared_ptr<gsk::BrushOperation3D> GetPrimaryBrushOp() const = 0;
    virtual void SetPrimaryStamp(boost::shared_ptr<gsk::ScalarStamp3D> pStamp) = 0;
    virtual boost::shared_ptr<gsk::ScalarStamp3D> GetPrimaryStamp() const = 0;
    virtual void SetSecondaryBrushOp(boost::shared_ptr<gsk::BrushOperation3D> pOperation) = 0;
    virtual boost::shared_ptr<gsk::BrushOperation3D> GetSecondaryBrushOp() const = 0;
    virtual void SetSecondaryStamp(boost::shared_ptr<gsk::ScalarStamp3D> pStamp) = 0;
    virtual boost::shared_ptr<gsk::ScalarStamp3D> GetSecondaryStamp() const = 0;
    virtual bool IsSymmetric() const = 0;
    virtual bool IsSecondaryActive() const = 0;
    virtual void SetColor(const gsk::Color4f& color) = 0;
    virtual gsk::Color4f GetColor() const = 0;
    virtual void SetTarget(boost::shared_ptr<MeshSO> pTarget) = 0;

    boost::signals2::signal<void(boost::shared_ptr<BrushTool>, DynamicChangeType)> m_DynamicChangeSignal;
};

} // namespace px
