#pragma once
// The interfaces through which hosts reach a selection tool's settings: its
// brush, its selection, its selection filters and its transformable frame.
// Capability queries tell which of the value operations a tool supports.

#include "sculpt/libgeometry/base/VectorTypes.h"
#include "sculpt/libgeometry/geometry/Frame3.h"

#include "platform/wildmagic4/Wm4/Wm4Matrix3.h"

#include <boost/signals2/signal.hpp>

#include <set>

namespace px {

class IBrush
{
public:
    virtual ~IBrush() = default;
    virtual bool IsAvailable() const = 0;
    virtual bool SupportsBrushType() const = 0;
    virtual int GetBrushType() const = 0;
    virtual void SetBrushType(int nType) = 0;
    virtual bool SupportsBrushStrength() const = 0;
    virtual float GetBrushStrength() const = 0;
    virtual void SetBrushStrength(float fStrength) = 0;
    virtual bool SupportsBrushSize() const = 0;
    virtual float GetBrushSize() const = 0;
    virtual void SetBrushSize(float fRadius) = 0;
    virtual bool SupportsBrushDepth() const = 0;
    virtual float GetBrushDepth() const = 0;
    virtual void SetBrushDepth(float fDepth) = 0;
    virtual bool SupportsSymmetry() const = 0;
    virtual bool GetSymmetry() const = 0;
    virtual void SetSymmetry(bool bSymmetry) = 0;
    virtual bool SupportsSymmetryOrigin() const = 0;
    virtual bool SupportsSymmetryNormal() const = 0;
    virtual void ResetSymmetry() = 0;
    virtual bool SupportsBrushFalloff() const = 0;
    virtual bool SupportsBrushStamp() const = 0;
    virtual void ResetBrushStamp() = 0;
    virtual bool SupportsBrushSpacing() const = 0;
    virtual float GetBrushSpacing() const = 0;
    virtual void SetBrushSpacing(float fSpacing) = 0;
    virtual bool SupportsBrushColor() const = 0;
    virtual gsk::Color4f GetBrushColor() const = 0;
    virtual void BrushHook() = 0;
    virtual void NotifyPotentialStateCheckpoint() {}
    virtual void ResetToDefaults() {}

    boost::signals2::signal<void()> m_BrushChanged;
};

class ISelection
{
public:
    virtual ~ISelection() = default;
    virtual bool HasSelection() const = 0;
    // Replaces the set's content with the current selection.
    virtual void GetSelection(std::set<unsigned>& triangles) const = 0;
};

class ISelectionFilterProp
{
public:
    virtual ~ISelectionFilterProp() = default;
    virtual bool IsAvailable() const = 0;
    virtual bool SupportsAllowBackFaces() const = 0;
    virtual bool GetAllowBackFaces() const = 0;
    virtual void SetAllowBackFaces(bool bAllow) = 0;
    virtual bool SupportsRestrictToExterior() const = 0;
    virtual bool GetRestrictToExterior() const = 0;
    virtual void SetRestrictToExterior(bool bRestrict) = 0;
    virtual bool SupportsCreaseAngleThreshold() const = 0;
    virtual float GetCreaseAngleThreshold() const = 0;
    virtual void SetCreaseAngleThreshold(float fDegrees) = 0;
    virtual bool SupportsExpandMode() const = 0;
    virtual int GetExpandMode() const = 0;
    virtual void SetExpandMode(int nMode) = 0;
    virtual void NotifyPotentialStateCheckpoint() {}
    virtual void ResetToDefaults() {}

    boost::signals2::signal<void()> m_FilterChanged;
};

// Objects with an editable frame: an origin, two vector properties, a
// rotation and the frames built from them.
class ITransformable
{
public:
    virtual ~ITransformable() = default;
    virtual bool IsAvailable() const = 0;
    virtual bool SupportsOrigin() const = 0;
    virtual Wm4::Vector3<float> GetOrigin() const = 0;
    virtual void SetOrigin(const Wm4::Vector3<float>& vOrigin) = 0;
    virtual bool SupportsFirstVector() const { return false; }
    virtual Wm4::Vector3<float> GetFirstVector() const { return Wm4::Vector3<float>(0, 0, 0); }
    virtual void SetFirstVector(const Wm4::Vector3<float>&) {}
    virtual bool SupportsSecondVector() const = 0;
    virtual Wm4::Vector3<float> GetSecondVector() const = 0;
    virtual void SetSecondVector(const Wm4::Vector3<float>& v) = 0;
    virtual bool SupportsRotation() const = 0;
    virtual Wm4::Matrix3<float> GetRotation() const = 0;
    virtual void SetRotation(const Wm4::Matrix3<float>& mRotation) = 0;
    virtual bool SupportsFrame() const = 0;
    virtual gsk::Frame3<float> GetReferenceFrame() const = 0;
    virtual gsk::Frame3<float> GetFrame() const = 0;
    virtual void TransformHook1() {}
    virtual bool TransformQuery() const { return false; }
    virtual int TransformValue() const { return 0; }
    virtual void TransformHook2() {}
    virtual void NotifyPotentialStateCheckpoint() {}
    virtual void ResetToDefaults() {}

    boost::signals2::signal<void()> m_TransformChanged;
};

} // namespace px
