#include "sculpt/libmeshtools/BrushTools/BrushSettingsManager.h"
#include "sculpt/libmeshtools/Brushes/BrushOperations3D.h"
#include "sculpt/libmeshtools/Brushes/BrushOperationsUV.h"
#include "sculpt/libmeshtools/Brushes/FalloffStamps.h"
#include "sculpt/libmeshtools/Core/MeshToolsContext.h"
#include "sculpt/libmeshtools/Core/ToolManager.h"
#include "sculpt/libmeshtools/Stamps/LocalMeshEdits.h"

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

namespace {

using px::BrushParameters;
using px::BrushSettingsManager;

// An operation that counts how often it is asked for its defaults.
class CountingOp : public gsk::BrushOperation3D
{
public:
    explicit CountingOp(int* pCalls) : m_pCalls(pCalls) {}
    void GetDefaultParameters(BrushParameters& out) const override
    {
        ++*m_pCalls;
        out.iterations = 7;
    }
    std::string GetClassName() const override { return "CountingOp"; }
    std::string GetShortName() const override { return "Counting"; }
    boost::shared_ptr<gsk::BrushOperation3D> CloneOperation3D() const override
    {
        return boost::make_shared<CountingOp>(m_pCalls);
    }
    void ConfigureRefinement(gsk::MeshRefinement&, const BrushParameters&, StampPtr) override {}

private:
    int* m_pCalls;
};

TEST(BrushSettingsManagerTest, NewManagerHoldsDefinedDefaults)
{
    BrushSettingsManager m;
    EXPECT_EQ(m.GetBrushSize(), 0.15f);
    EXPECT_EQ(m.GetBrushColor(), gsk::Color4f(1, 1, 1, 1));
    EXPECT_TRUE(m.GetRestrictToExterior());
    EXPECT_TRUE(m.GetContinuous());
    for (bool b : {m.GetSymmetric(), m.GetSpareOption1(), m.GetSpareOption2(), m.GetSurfSnap(),
                   m.GetRestrictToGroup(), m.GetHoldBoundary(), m.GetPreserveGroups(), m.GetAllowBackFaces()})
        EXPECT_FALSE(b);
    EXPECT_EQ(m.GetLazyness(), 0.0f);
    EXPECT_EQ(m.GetCreaseAngleThreshold(), 0.0f);
    EXPECT_EQ(m.GetExpandContractMode(), 0);
    EXPECT_EQ(m.GetSymmetryOrigin(), gsk::Vector3f(0, 0, 0));
    const Wm4::Matrix3<float> rotation = m.GetSymmetryRotation();
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            EXPECT_EQ(rotation(r, c), r == c ? 1.0f : 0.0f) << r << "," << c;
    const gsk::Frame3<float> frame = m.GetSymmetryFrame();
    EXPECT_NEAR(frame.Z().X(), 1.0f, 1e-6f);
    EXPECT_NEAR(frame.Z().Y(), 0.0f, 1e-6f);
    EXPECT_NEAR(frame.Z().Z(), 0.0f, 1e-6f);

    // The current brushes: what the tools start from.
    EXPECT_EQ(m.GetPrimaryOperation3D()->GetClassName(), "TranslateOp3D");
    EXPECT_EQ(m.GetSecondaryOperation3D()->GetClassName(), "RobustSmoothOp3D");
    EXPECT_EQ(m.GetPrimaryOperationUV()->GetClassName(), "Draw2OpUV");
    EXPECT_EQ(m.GetSecondaryOperationUV()->GetClassName(), "SmoothOpUV");
    EXPECT_EQ(m.GetPrimaryStamp3D()->GetClassName(), "WyvillDiscStamp3D");
    EXPECT_EQ(m.GetSecondaryStamp3D()->GetClassName(), "CosineStamp3D");
    EXPECT_EQ(m.GetPrimaryStamp3D()->GetRadius(), 1.0f);
    ASSERT_TRUE(m.GetPolylineEdit());
    EXPECT_EQ(m.GetPolylineEdit()->GetClassName(), "InsertPolylineEditUV");
    EXPECT_FALSE(m.GetPrimaryReference());
    EXPECT_FALSE(m.GetSecondaryReference());
}

TEST(BrushSettingsManagerTest, EveryToolManagerOwnsOne)
{
    auto pContext = boost::make_shared<px::MeshToolsContext>();
    pContext->Initialize();
    ASSERT_TRUE(pContext->GetToolManager()->GetBrushSettingsManager());
}

TEST(BrushSettingsManagerTest, OperationParametersStartFromTheOperationsDefaultsOnce)
{
    BrushSettingsManager m;
    const BrushParameters p = m.GetOperationParameters(boost::make_shared<gsk::NonUniformReduceOp3D>());
    EXPECT_EQ(p.strength, 0.5f);
    EXPECT_EQ(p.depth, 0.0f);
    EXPECT_EQ(p.iterations, 1);
    EXPECT_TRUE(p.enableRefinement);
    EXPECT_EQ(p.refine, 0.0f);
    EXPECT_EQ(p.reduce, 1.0f);
    EXPECT_EQ(p.refineSmooth, 0.01f);
    EXPECT_EQ(p.refineAdaptive, 0.0f);
    EXPECT_FALSE(p.holdBoundary);
    EXPECT_FALSE(p.preserveGroups);
    EXPECT_TRUE(p.volumetric);
    EXPECT_FALSE(p.invert);

    int nCalls = 0;
    auto pOp = boost::make_shared<CountingOp>(&nCalls);
    EXPECT_EQ(m.GetOperationParameters(pOp).iterations, 7);
    EXPECT_EQ(m.GetOperationParameters(pOp).iterations, 7);
    EXPECT_EQ(nCalls, 1);
}

TEST(BrushSettingsManagerTest, StoredParametersAreSharedByTheWholeClass)
{
    BrushSettingsManager m;
    auto pPinch = boost::make_shared<gsk::PinchOp3D>(false);
    auto pPush = boost::make_shared<gsk::PinchOp3D>(true);
    BrushParameters s;
    s.strength = 0.9f;
    s.iterations = 3;
    s.invert = true;
    m.SetOperationParameters(pPinch, s);
    for (const auto& pOp : {boost::static_pointer_cast<gsk::BrushOperation>(pPush),
                            boost::static_pointer_cast<gsk::BrushOperation>(pPinch->CloneOperation3D())}) {
        const BrushParameters got = m.GetOperationParameters(pOp);
        EXPECT_EQ(got.strength, 0.9f);
        EXPECT_EQ(got.iterations, 3);
        EXPECT_TRUE(got.invert);
    }
    // Another class keeps its own record.
    EXPECT_EQ(m.GetOperationParameters(boost::make_shared<gsk::DrawOp3D>()).strength, 0.5f);
    EXPECT_FALSE(m.GetOperationParameters(boost::make_shared<gsk::DrawOp3D>()).invert);
}

TEST(BrushSettingsManagerTest, OperationsAndStampsGoInAndOutAsClones)
{
    BrushSettingsManager m;
    auto pDraw = boost::make_shared<gsk::DrawOp3D>();
    m.SetPrimaryOperation3D(pDraw);
    const auto a = m.GetPrimaryOperation3D();
    const auto b = m.GetPrimaryOperation3D();
    EXPECT_NE(a.get(), b.get());
    EXPECT_NE(a.get(), pDraw.get());
    EXPECT_EQ(a->GetClassName(), "DrawOp3D");
    EXPECT_EQ(b->GetClassName(), "DrawOp3D");

    auto pStamp = boost::make_shared<gsk::CosineStamp3D>(2.0f);
    m.SetPrimaryStamp3D(pStamp);
    pStamp->SetRadius(5.0f);
    auto pOut = m.GetPrimaryStamp3D();
    EXPECT_EQ(pOut->GetRadius(), 2.0f);
    pOut->SetRadius(7.0f);
    EXPECT_EQ(m.GetPrimaryStamp3D()->GetRadius(), 2.0f);

    m.SetSecondaryStampUV(boost::make_shared<gsk::HemisphereStampUV>(3.0f));
    EXPECT_EQ(m.GetSecondaryStampUV()->GetClassName(), gsk::HemisphereStampUV(1.0f).GetClassName());
}

TEST(BrushSettingsManagerTest, ReferencesAreStoredAsGivenAndAnnounced)
{
    BrushSettingsManager m;
    std::vector<bool> announced;
    m.ReferenceChanged.connect([&](bool bSecondary) { announced.push_back(bSecondary); });
    auto pPrimary = boost::make_shared<int>(1);
    auto pSecondary = boost::make_shared<int>(2);
    m.SetPrimaryReference(pPrimary);
    m.SetSecondaryReference(pSecondary);
    EXPECT_EQ(m.GetPrimaryReference().get(), pPrimary.get());
    EXPECT_EQ(m.GetSecondaryReference().get(), pSecondary.get());
    EXPECT_EQ(announced, (std::vector<bool>{false, true}));
}

TEST(BrushSettingsManagerTest, PrototypesAreFoundByExactClassName)
{
    BrushSettingsManager m;
    struct Case {
        const char* name;
        bool bFound;
    };
    for (const Case& c : {Case{"PinchOp3D", true}, Case{"Pinch", false}, Case{"NonUniformReduceOp3D", true},
                          Case{"SmoothColorOpUV", true}, Case{"GroupBoundarySmoothOp3D", false},
                          Case{"NudgeOnSurfaceOpUV", false}, Case{"", false}}) {
        const auto pOp = m.FindOperationPrototype(c.name);
        EXPECT_EQ(bool(pOp), c.bFound) << c.name;
        if (pOp)
            EXPECT_EQ(pOp->GetClassName(), c.name);
    }
    const std::string sDiscUV = gsk::WyvillDiscStampUV(1.0f, 0.4f).GetClassName();
    ASSERT_TRUE(m.FindStampPrototype(sDiscUV));
    EXPECT_EQ(m.FindStampPrototype(sDiscUV)->GetClassName(), sDiscUV);
    EXPECT_TRUE(m.FindStampPrototype("HemisphereStamp3D"));
    EXPECT_FALSE(m.FindStampPrototype("Hemisphere"));
}

TEST(BrushSettingsManagerTest, PolylineEditIsStoredAsAClone)
{
    BrushSettingsManager m;
    auto pHole = boost::make_shared<gsk::InsertHoleEditUV>();
    m.SetPolylineEdit(pHole);
    EXPECT_NE(m.GetPolylineEdit().get(), static_cast<gsk::LocalMeshEditUV*>(pHole.get()));
    EXPECT_EQ(m.GetPolylineEdit()->GetClassName(), "InsertHoleEditUV");
    EXPECT_EQ(m.GetPolylineEdit().get(), m.GetPolylineEdit().get());
}

} // namespace
