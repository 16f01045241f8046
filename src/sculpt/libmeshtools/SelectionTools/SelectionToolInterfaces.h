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
    virtual bool HasBrushType() const = 0;
    virtual bool CanChangeBrushType() const = 0;
    virtual int GetBrushType() const = 0;
    virtual void SetBrushType(int nType) = 0;
    virtual bool HasBrushStrength() const = 0;
    virtual float GetBrushStrength() const = 0;
    virtual void SetBrushStrength(float fStrength) = 0;
    virtual bool HasBrushSize() const = 0;
    virtual float GetBrushSize() const = 0;
    virtual void SetBrushSize(float fRadius) = 0;
    virtual bool HasBrushDepth() const = 0;
    virtual float GetBrushDepth() const = 0;
    virtual void SetBrushDepth(float fDepth) = 0;
    virtual bool HasSymmetry() const = 0;
    virtual bool GetSymmetry() const = 0;
    virtual void SetSymmetry(bool bSymmetry) = 0;
    virtual bool HasSymmetryOrigin() const = 0;
    virtual bool HasSymmetryNormal() const = 0;
    virtual void ResetSymmetry() = 0;
    virtual bool HasBrushFalloff() const = 0;
    virtual bool HasBrushStamp() const = 0;
    virtual void ResetBrushStamp() = 0;
    virtual bool HasBrushSpacing() const = 0;
    virtual float GetBrushSpacing() const = 0;
    virtual void SetBrushSpacing(float fSpacing) = 0;
    virtual bool HasBrushColor() const = 0;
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
    virtual bool HasAllowBackFaces() const = 0;
    virtual bool HasSelectionFilters() const = 0;
    virtual bool GetAllowBackFaces() const = 0;
    virtual void SetAllowBackFaces(bool bAllow) = 0;
    virtual bool HasRestrictToExterior() const = 0;
    virtual bool GetRestrictToExterior() const = 0;
    virtual void SetRestrictToExterior(bool bRestrict) = 0;
    virtual bool HasCreaseAngleThreshold() const = 0;
    virtual float GetCreaseAngleThreshold() const = 0;
    virtual void SetCreaseAngleThreshold(float fDegrees) = 0;
    virtual bool HasExpandMode() const = 0;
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
    virtual bool IsTransformable() const = 0;
    virtual bool HasOrigin() const = 0;
    virtual Wm4::Vector3<float> GetOrigin() const = 0;
    virtual void SetOrigin(const Wm4::Vector3<float>& vOrigin) = 0;
    virtual bool HasFirstVector() const { return false; }
    virtual Wm4::Vector3<float> GetFirstVector() const { return Wm4::Vector3<float>(0, 0, 0); }
    virtual void SetFirstVector(const Wm4::Vector3<float>&) {}
    virtual bool HasSecondVector() const = 0;
    virtual Wm4::Vector3<float> GetSecondVector() const = 0;
    virtual void SetSecondVector(const Wm4::Vector3<float>& v) = 0;
    virtual bool HasRotation() const = 0;
    virtual Wm4::Matrix3<float> GetRotation() const = 0;
    virtual void SetRotation(const Wm4::Matrix3<float>& mRotation) = 0;
    virtual bool HasFrame() const = 0;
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
