#include "sculpt/libmeshtools/BrushTools/BrushSettingsManager.h"

#include "sculpt/libgeometry/base/lgAssert.h"
#include "sculpt/libmeshtools/Brushes/BrushOperation.h"
#include "sculpt/libmeshtools/Brushes/BrushOperations3D.h"
#include "sculpt/libmeshtools/Brushes/BrushOperationsUV.h"
#include "sculpt/libmeshtools/Brushes/FalloffStamps.h"
#include "sculpt/libmeshtools/Stamps/LocalMeshEdits.h"

namespace px {
namespace {

constexpr const char* lgAssertSourcePath = "Src/libmeshtools/BrushTools/BrushSettingsManager";

template <typename T, typename... Args>
boost::shared_ptr<T> Make(Args... args)
{
    return boost::shared_ptr<T>(new T(args...));
}

} // namespace

BrushSettingsManager::BrushSettingsManager()
{
    m_SymmetryFrame = gsk::Frame3<float>(gsk::Vector3f(0, 0, 0), gsk::Vector3f(1, 0, 0));

    // One prototype of every operation and stamp class, for lookups by
    // class name.
    m_vOperations = {
        Make<gsk::SmoothOp3D>(),
        Make<gsk::RobustSmoothOp3D>(),
        Make<gsk::SmoothInflateOp3D>(),
        Make<gsk::DrawOp3D>(),
        Make<gsk::Draw2Op3D>(-1.0f),
        Make<gsk::SpikesOp3D>(),
        Make<gsk::TranslateOp3D>(),
        Make<gsk::MoveOp3D>(),
        Make<gsk::PinchOp3D>(false),
        Make<gsk::InflateOp3D>(),
        Make<gsk::FlattenOp3D>(),
        Make<gsk::RefineOp3D>(),
        Make<gsk::ReduceOp3D>(),
        Make<gsk::NonUniformReduceOp3D>(),
        Make<gsk::ZipperEdgeOp3D>(),
        Make<gsk::AttractOp3D>(),
        Make<gsk::PaintVertexOp3D>(),
        Make<gsk::SmoothOpUV>(),
        Make<gsk::SmoothInflateOpUV>(),
        Make<gsk::DrawOpUV>(),
        Make<gsk::Draw2OpUV>(-1.0f),
        Make<gsk::Draw2DisplacedLayeredOpUV>(),
        Make<gsk::Draw2DisplacedMaxOpUV>(),
        Make<gsk::InflateOpUV>(),
        Make<gsk::PaintVertexOpUV>(),
        Make<gsk::SmoothColorOpUV>(),
    };
    m_vStamps = {
        Make<gsk::WyvillPointStamp3D>(1.0f),
        Make<gsk::WyvillDiscStamp3D>(1.0f, 0.3f),
        Make<gsk::CosineStamp3D>(1.0f),
        Make<gsk::LinearStamp3D>(1.0f),
        Make<gsk::SpikeStamp3D>(1.0f),
        Make<gsk::HemisphereStamp3D>(1.0f),
        Make<gsk::ConstantStampUV>(1.0f, 1.0f),
        Make<gsk::WyvillPointStampUV>(1.0f),
        Make<gsk::WyvillDiscStampUV>(1.0f, 0.4f),
        Make<gsk::CosineStampUV>(1.0f),
        Make<gsk::HemisphereStampUV>(1.0f),
    };

    m_pPrimaryOpUV = Make<gsk::Draw2OpUV>(-1.0f);
    m_pPrimaryStampUV = Make<gsk::WyvillDiscStampUV>(1.0f, 0.4f);
    m_pSecondaryOpUV = Make<gsk::SmoothOpUV>();
    m_pSecondaryStampUV = Make<gsk::CosineStampUV>(1.0f);
    m_pPrimaryOp3D = Make<gsk::TranslateOp3D>();
    m_pPrimaryStamp3D = Make<gsk::WyvillDiscStamp3D>(1.0f, 0.3f);
    m_pSecondaryOp3D = Make<gsk::RobustSmoothOp3D>();
    m_pSecondaryStamp3D = Make<gsk::CosineStamp3D>(1.0f);
    m_pPolylineEdit = Make<gsk::InsertPolyLineEditUV>();
}

BrushSettingsManager::~BrushSettingsManager() = default;

// ---- current operations and stamps: stored and handed out as clones ----

boost::shared_ptr<gsk::BrushOperationUV> BrushSettingsManager::GetPrimaryOperationUV() const
{
    return m_pPrimaryOpUV->CloneOperationUV();
}
void BrushSettingsManager::SetPrimaryOperationUV(boost::shared_ptr<gsk::BrushOperationUV> pOperation)
{
    m_pPrimaryOpUV = pOperation->CloneOperationUV();
}
boost::shared_ptr<gsk::BrushOperationUV> BrushSettingsManager::GetSecondaryOperationUV() const
{
    return m_pSecondaryOpUV->CloneOperationUV();
}
void BrushSettingsManager::SetSecondaryOperationUV(boost::shared_ptr<gsk::BrushOperationUV> pOperation)
{
    m_pSecondaryOpUV = pOperation->CloneOperationUV();
}
boost::shared_ptr<gsk::BrushOperation3D> BrushSettingsManager::GetPrimaryOperation3D() const
{
    return m_pPrimaryOp3D->CloneOperation3D();
}
void BrushSettingsManager::SetPrimaryOperation3D(boost::shared_ptr<gsk::BrushOperation3D> pOperation)
{
    m_pPrimaryOp3D = pOperation->CloneOperation3D();
}
boost::shared_ptr<gsk::BrushOperation3D> BrushSettingsManager::GetSecondaryOperation3D() const
{
    return m_pSecondaryOp3D->CloneOperation3D();
}
void BrushSettingsManager::SetSecondaryOperation3D(boost::shared_ptr<gsk::BrushOperation3D> pOperation)
{
    m_pSecondaryOp3D = pOperation->CloneOperation3D();
}
boost::shared_ptr<gsk::ScalarStampUV> BrushSettingsManager::GetPrimaryStampUV() const
{
    return m_pPrimaryStampUV->CloneStampUV();
}
void BrushSettingsManager::SetPrimaryStampUV(boost::shared_ptr<gsk::ScalarStampUV> pStamp)
{
    m_pPrimaryStampUV = pStamp->CloneStampUV();
}
boost::shared_ptr<gsk::ScalarStampUV> BrushSettingsManager::GetSecondaryStampUV() const
{
    return m_pSecondaryStampUV->CloneStampUV();
}
void BrushSettingsManager::SetSecondaryStampUV(boost::shared_ptr<gsk::ScalarStampUV> pStamp)
{
    m_pSecondaryStampUV = pStamp->CloneStampUV();
}
boost::shared_ptr<gsk::ScalarStamp3D> BrushSettingsManager::GetPrimaryStamp3D() const
{
    return m_pPrimaryStamp3D->CloneStamp3D();
}
void BrushSettingsManager::SetPrimaryStamp3D(boost::shared_ptr<gsk::ScalarStamp3D> pStamp)
{
    m_pPrimaryStamp3D = pStamp->CloneStamp3D();
}
boost::shared_ptr<gsk::ScalarStamp3D> BrushSettingsManager::GetSecondaryStamp3D() const
{
    return m_pSecondaryStamp3D->CloneStamp3D();
}
void BrushSettingsManager::SetSecondaryStamp3D(boost::shared_ptr<gsk::ScalarStamp3D> pStamp)
{
    m_pSecondaryStamp3D = pStamp->CloneStamp3D();
}

// ---- references: stored as given ----

boost::shared_ptr<void> BrushSettingsManager::GetPrimaryReference() const
{
    return m_pPrimaryReference;
}
void BrushSettingsManager::SetPrimaryReference(boost::shared_ptr<void> pReference)
{
    m_pPrimaryReference = pReference;
    ReferenceChanged(false);
}
boost::shared_ptr<void> BrushSettingsManager::GetSecondaryReference() const
{
    return m_pSecondaryReference;
}
void BrushSettingsManager::SetSecondaryReference(boost::shared_ptr<void> pReference)
{
    m_pSecondaryReference = pReference;
    ReferenceChanged(true);
}

// ---- per-operation parameters, keyed by class name ----

BrushParameters& BrushSettingsManager::GetOperationParameters(boost::shared_ptr<gsk::BrushOperation> pOperation)
{
    const std::string sClass = pOperation->GetClassName();
    auto found = m_Settings.find(sClass);
    if (found != m_Settings.end())
        return found->second;
    BrushParameters defaults;
    pOperation->GetDefaultParameters(defaults);
    m_Settings.emplace(sClass, defaults);
    found = m_Settings.find(sClass);
    lgASSERT_FATAL(found != m_Settings.end());
    return found->second;
}

void BrushSettingsManager::SetOperationParameters(boost::shared_ptr<gsk::BrushOperation> pOperation,
                                                  const BrushParameters& parameters)
{
    m_Settings[pOperation->GetClassName()] = parameters;
}

boost::shared_ptr<gsk::LocalMeshEditUV> BrushSettingsManager::GetPolylineEdit() const
{
    return m_pPolylineEdit;
}
void BrushSettingsManager::SetPolylineEdit(boost::shared_ptr<gsk::LocalMeshEditUV> pEdit)
{
    m_pPolylineEdit = pEdit->CloneEditUV();
}

// ---- plain values: stored without checks or notification ----

void BrushSettingsManager::SetBrushSize(float fSize) { m_fSize = fSize; }
float BrushSettingsManager::GetBrushSize() const { return m_fSize; }
void BrushSettingsManager::SetBrushColor(const gsk::Color4f& color) { m_BrushColor = color; }
gsk::Color4f BrushSettingsManager::GetBrushColor() const { return m_BrushColor; }
void BrushSettingsManager::SetSpareOption1(bool bValue) { m_bSpareOption1 = bValue; }
bool BrushSettingsManager::GetSpareOption1() const { return m_bSpareOption1; }
void BrushSettingsManager::SetSymmetryFrame(const gsk::Frame3<float>& frame) { m_SymmetryFrame = frame; }
gsk::Frame3<float> BrushSettingsManager::GetSymmetryFrame() const { return m_SymmetryFrame; }
void BrushSettingsManager::SetSymmetryRotation(const Wm4::Matrix3<float>& mRotation) { m_SymmetryRotation = mRotation; }
Wm4::Matrix3<float> BrushSettingsManager::GetSymmetryRotation() const { return m_SymmetryRotation; }
void BrushSettingsManager::SetSymmetryOrigin(const Wm4::Vector3<float>& vOrigin) { m_vSymmetryOrigin = vOrigin; }
Wm4::Vector3<float> BrushSettingsManager::GetSymmetryOrigin() const { return m_vSymmetryOrigin; }
void BrushSettingsManager::SetSymmetric(bool bSymmetric) { m_bSymmetric = bSymmetric; }
bool BrushSettingsManager::GetSymmetric() const { return m_bSymmetric; }
void BrushSettingsManager::SetSurfSnap(bool bSnap) { m_bSurfSnap = bSnap; }
bool BrushSettingsManager::GetSurfSnap() const { return m_bSurfSnap; }
void BrushSettingsManager::SetSpareOption2(bool bValue) { m_bSpareOption2 = bValue; }
bool BrushSettingsManager::GetSpareOption2() const { return m_bSpareOption2; }
void BrushSettingsManager::SetLazyness(float fLazyness) { m_fLazyness = fLazyness; }
float BrushSettingsManager::GetLazyness() const { return m_fLazyness; }
void BrushSettingsManager::SetCreaseAngleThreshold(float fDegrees) { m_fCreaseAngleThreshold = fDegrees; }
float BrushSettingsManager::GetCreaseAngleThreshold() const { return m_fCreaseAngleThreshold; }
void BrushSettingsManager::SetAllowBackFaces(bool bAllow) { m_bAllowBackFaces = bAllow; }
bool BrushSettingsManager::GetAllowBackFaces() const { return m_bAllowBackFaces; }
void BrushSettingsManager::SetExpandContractMode(int eMode) { m_eExpandContractMode = eMode; }
int BrushSettingsManager::GetExpandContractMode() const { return m_eExpandContractMode; }
void BrushSettingsManager::SetContinuous(bool bContinuous) { m_bContinuous = bContinuous; }
bool BrushSettingsManager::GetContinuous() const { return m_bContinuous; }
void BrushSettingsManager::SetHoldBoundary(bool bHold) { m_bHoldBoundary = bHold; }
bool BrushSettingsManager::GetHoldBoundary() const { return m_bHoldBoundary; }
void BrushSettingsManager::SetPreserveGroups(bool bPreserve) { m_bPreserveGroups = bPreserve; }
bool BrushSettingsManager::GetPreserveGroups() const { return m_bPreserveGroups; }
void BrushSettingsManager::SetRestrictToGroup(bool bRestrict) { m_bRestrictToGroup = bRestrict; }
bool BrushSettingsManager::GetRestrictToGroup() const { return m_bRestrictToGroup; }
void BrushSettingsManager::SetRestrictToExterior(bool bRestrict) { m_bRestrictToExterior = bRestrict; }
bool BrushSettingsManager::GetRestrictToExterior() const { return m_bRestrictToExterior; }

// ---- prototype lookups ----

boost::shared_ptr<gsk::BrushOperation> BrushSettingsManager::FindOperationPrototype(const std::string& sClassName) const
{
    for (const auto& pOperation : m_vOperations)
        if (pOperation->GetClassName() == sClassName)
            return pOperation;
    return {};
}

boost::shared_ptr<gsk::Stamp> BrushSettingsManager::FindStampPrototype(const std::string& sClassName) const
{
    for (const auto& pStamp : m_vStamps)
        if (pStamp->GetClassName() == sClassName)
            return pStamp;
    return {};
}

} // namespace px
