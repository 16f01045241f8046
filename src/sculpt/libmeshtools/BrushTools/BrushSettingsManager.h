#pragma once
// The brush settings that all tools of one tool manager share: the current
// operations and stamps (handed out and stored as clones), per-operation
// parameters, and plain values (size, colour, symmetry, filters). Value
// setters store without checks or notification.

#include "sculpt/libmeshtools/Brushes/BrushParameters.h"

#include "sculpt/libgeometry/base/VectorTypes.h"
#include "sculpt/libgeometry/geometry/Frame3.h"

#include "platform/wildmagic4/Wm4/Wm4Matrix3.h"

#include <boost/shared_ptr.hpp>
#include <boost/signals2/signal.hpp>

#include <map>
#include <string>
#include <vector>

namespace gsk {
class BrushOperation;
class BrushOperation3D;
class BrushOperationUV;
class LocalMeshEditUV;
class ScalarStamp3D;
class ScalarStampUV;
class Stamp;
} // namespace gsk

namespace px {

class BrushSettingsManager
{
public:
    BrushSettingsManager();
    virtual ~BrushSettingsManager();

    virtual boost::shared_ptr<gsk::BrushOperationUV> GetPrimaryOperationUV() const;
    virtual void SetPrimaryOperationUV(boost::shared_ptr<gsk::BrushOperationUV> pOperation);
    virtual boost::shared_ptr<gsk::BrushOperationUV> GetSecondaryOperationUV() const;
    virtual void SetSecondaryOperationUV(boost::shared_ptr<gsk::BrushOperationUV> pOperation);
    virtual boost::shared_ptr<gsk::BrushOperation3D> GetPrimaryOperation3D() const;
    virtual void SetPrimaryOperation3D(boost::shared_ptr<gsk::BrushOperation3D> pOperation);
    virtual boost::shared_ptr<gsk::BrushOperation3D> GetSecondaryOperation3D() const;
    virtual void SetSecondaryOperation3D(boost::shared_ptr<gsk::BrushOperation3D> pOperation);
    virtual boost::shared_ptr<gsk::ScalarStampUV> GetPrimaryStampUV() const;
    virtual void SetPrimaryStampUV(boost::shared_ptr<gsk::ScalarStampUV> pStamp);
    virtual boost::shared_ptr<gsk::ScalarStampUV> GetSecondaryStampUV() const;
    virtual void SetSecondaryStampUV(boost::shared_ptr<gsk::ScalarStampUV> pStamp);
    virtual boost::shared_ptr<gsk::ScalarStamp3D> GetPrimaryStamp3D() const;
    virtual void SetPrimaryStamp3D(boost::shared_ptr<gsk::ScalarStamp3D> pStamp);
    virtual boost::shared_ptr<gsk::ScalarStamp3D> GetSecondaryStamp3D() const;
    virtual void SetSecondaryStamp3D(boost::shared_ptr<gsk::ScalarStamp3D> pStamp);
    virtual boost::shared_ptr<void> GetPrimaryReference() const;
    virtual void SetPrimaryReference(boost::shared_ptr<void> pReference);
    virtual boost::shared_ptr<void> GetSecondaryReference() const;
    virtual void SetSecondaryReference(boost::shared_ptr<void> pReference);
    virtual BrushParameters& GetOperationParameters(boost::shared_ptr<gsk::BrushOperation> pOperation);
    virtual void SetOperationParameters(boost::shared_ptr<gsk::BrushOperation> pOperation,
                                        const BrushParameters& parameters);
    virtual boost::shared_ptr<gsk::LocalMeshEditUV> GetPolylineEdit() const;
    virtual void SetPolylineEdit(boost::shared_ptr<gsk::LocalMeshEditUV> pEdit);
    virtual void SetBrushSize(float fSize);
    virtual float GetBrushSize() const;
    virtual void SetBrushColor(const gsk::Color4f& color);
    virtual gsk::Color4f GetBrushColor() const;
    virtual void SetSpareOption1(bool bValue);
    virtual bool GetSpareOption1() const;
    virtual void SetSymmetryFrame(const gsk::Frame3<float>& frame);
    virtual gsk::Frame3<float> GetSymmetryFrame() const;
    virtual void SetSymmetryRotation(const Wm4::Matrix3<float>& mRotation);
    virtual Wm4::Matrix3<float> GetSymmetryRotation() const;
    virtual void SetSymmetryOrigin(const Wm4::Vector3<float>& vOrigin);
    virtual Wm4::Vector3<float> GetSymmetryOrigin() const;
    virtual void SetSymmetric(bool bSymmetric);
    virtual bool GetSymmetric() const;
    virtual void SetSurfSnap(bool bSnap);
    virtual bool GetSurfSnap() const;
    virtual void SetSpareOption2(bool bValue);
    virtual bool GetSpareOption2() const;
    virtual void SetLazyness(float fLazyness);
    virtual float GetLazyness() const;
    virtual void SetCreaseAngleThreshold(float fDegrees);
    virtual float GetCreaseAngleThreshold() const;
    virtual void SetAllowBackFaces(bool bAllow);
    virtual bool GetAllowBackFaces() const;
    virtual void SetExpandContractMode(int eMode);
    virtual int GetExpandContractMode() const;
    virtual void SetContinuous(bool bContinuous);
    virtual bool GetContinuous() const;
    virtual void SetHoldBoundary(bool bHold);
    virtual bool GetHoldBoundary() const;
    virtual void SetPreserveGroups(bool bPreserve);
    virtual bool GetPreserveGroups() const;
    virtual void SetRestrictToGroup(bool bRestrict);
    virtual bool GetRestrictToGroup() const;
    virtual void SetRestrictToExterior(bool bRestrict);
    virtual bool GetRestrictToExterior() const;

    boost::shared_ptr<gsk::BrushOperation> FindOperationPrototype(const std::string& sClassName) const;
    boost::shared_ptr<gsk::Stamp> FindStampPrototype(const std::string& sClassName) const;

    // False when the primary reference changed, true for the secondary one.
    boost::signals2::signal<void(bool)> ReferenceChanged;

private:
    std::map<std::string, BrushParameters> m_Settings;
    float m_fSize = 0.15f;
    gsk::Color4f m_BrushColor{1, 1, 1, 1};
    bool m_bSymmetric = false;
    bool m_bSpareOption1 = false;
    gsk::Frame3<float> m_SymmetryFrame;
    Wm4::Matrix3<float> m_SymmetryRotation{false};
    Wm4::Vector3<float> m_vSymmetryOrigin{0, 0, 0};
    bool m_bSurfSnap = false;
    bool m_bSpareOption2 = false;
    bool m_bContinuous = true;
    float m_fLazyness = 0.0f;
    bool m_bRestrictToGroup = false;
    bool m_bRestrictToExterior = true;
    bool m_bHoldBoundary = false;
    bool m_bPreserveGroups = false;
    float m_fCreaseAngleThreshold = 0.0f;
    bool m_bAllowBackFaces = false;
    int m_eExpandContractMode = 0;
    boost::shared_ptr<gsk::BrushOperationUV> m_pPrimaryOpUV;
    boost::shared_ptr<gsk::BrushOperationUV> m_pSecondaryOpUV;
    boost::shared_ptr<gsk::ScalarStampUV> m_pPrimaryStampUV;
    boost::shared_ptr<gsk::ScalarStampUV> m_pSecondaryStampUV;
    boost::shared_ptr<gsk::BrushOperation3D> m_pPrimaryOp3D;
    boost::shared_ptr<gsk::BrushOperation3D> m_pSecondaryOp3D;
    boost::shared_ptr<gsk::ScalarStamp3D> m_pPrimaryStamp3D;
    boost::shared_ptr<gsk::ScalarStamp3D> m_pSecondaryStamp3D;
    boost::shared_ptr<gsk::LocalMeshEditUV> m_pPolylineEdit;
    boost::shared_ptr<void> m_pPrimaryReference;
    boost::shared_ptr<void> m_pSecondaryReference;
    std::vector<boost::shared_ptr<gsk::BrushOperation>> m_vOperations;
    std::vector<boost::shared_ptr<gsk::Stamp>> m_vStamps;
};

} // namespace px
