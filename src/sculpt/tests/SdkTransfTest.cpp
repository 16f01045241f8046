// The SDK transform: construction, composition, inversion, comparison and
// its journal form.

#include "sculpt/pxsdk/Journal.h"
#include "sculpt/pxsdk/Transf.h"

#include "support/MeshFileTestUtil.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using QPX::TRANSF;
using V3 = Wm4::Vector3<float>;

void ExpectNear(const V3& a, const V3& b, float fTolerance = 1e-6f)
{
    for (int k = 0; k < 3; ++k)
        EXPECT_NEAR(a[k], b[k], fTolerance) << k;
}

TEST(SdkTransf, FrameTransfChecksOrthogonality)
{
    const struct {
        V3 a, b;
        int nCode;
    } cases[] = {
        {V3(1, 0, 0), V3(0, 1, 0), 0},
        {V3(2, 0, 0), V3(0, 3, 0), 0},
        {V3(1, 0, 0), V3(1, 1, 0), 28},
        {V3(1, 0, 0), V3(-1, 1, 0), 28},
    };
    for (const auto& c : cases) {
        TRANSF t;
        const QPX::OUTCOME outcome = QPX::make_frame_transf(V3(5, 6, 7), c.a, c.b, t);
        EXPECT_EQ(outcome.get_code(), c.nCode);
        EXPECT_EQ(t.get_translation(), V3(5, 6, 7)) << "the origin is stored either way";
        float m[9];
        t.get_matrix(m);
        const float identity[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
        for (int i = 0; i < 9; ++i)
            EXPECT_EQ(m[i], identity[i]);
    }
}

TEST(SdkTransf, InverseComposesToIdentityAndSingularGivesZero)
{
    const TRANSF t = QPX::make_rotation_transf(V3(1, 2, 3), 37.0f)
                         .compose(QPX::make_scale_transf(V3(2, 0.5f, 3)))
                         .compose(QPX::make_translation_transf(V3(1, -2, 4)));
    EXPECT_TRUE(t.inverse().compose(t).is_equal(TRANSF(), 1e-9));
    EXPECT_TRUE(t.compose(t.inverse()).is_equal(TRANSF(), 1e-9));

    const TRANSF flat = QPX::make_scale_transf(V3(1, 0, 1)).compose(QPX::make_translation_transf(V3(1, 1, 1)));
    const TRANSF inv = flat.inverse();
    float m[9];
    inv.get_matrix(m);
    for (float f : m)
        EXPECT_EQ(f, 0.0f);
    EXPECT_EQ(inv.get_translation(), V3(0, 0, 0));
}

TEST(SdkTransf, PointsVectorsScaleAndComparison)
{
    ExpectNear(QPX::make_rotation_transf(V3(0, 0, 1), 90).transform_point(V3(1, 0, 0)), V3(0, 1, 0));
    EXPECT_FLOAT_EQ(QPX::make_scale_transf(V3(2, 2, 2)).get_scale(), 2.0f);
    const TRANSF mirror = QPX::make_reflection_transf(V3(0, 0, 1), V3(0, 0, 2));
    EXPECT_FLOAT_EQ(mirror.get_scale(), 1.0f);
    ExpectNear(mirror.transform_point(V3(1, 1, 3)), V3(1, 1, -1));
    ExpectNear(mirror.transform_vector(V3(1, 1, 3)), V3(1, 1, -3));

    const float bottom[16] = {1, 0, 0, 5, 0, 1, 0, 6, 0, 0, 1, 7, 1, 2, 3, 4};
    EXPECT_TRUE(QPX::make_homogeneous_transf(bottom) == QPX::make_translation_transf(V3(5, 6, 7)));

    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float withNaN[9] = {1, 0, 0, 0, 1, 0, 0, 0, nan};
    const TRANSF a(withNaN), b(withNaN);
    EXPECT_FALSE(a == b);
    EXPECT_TRUE(a != b);
    EXPECT_TRUE(a.is_equal(b, 0.0));
}

TEST(SdkTransf, JournalWritesTheHomogeneousMatrix)
{
    meshfiles::TempFolder folder;
    QPX::journal_file journal;
    ASSERT_TRUE(journal.open(folder.Path("t.txt"), false));
    const std::string sName = journal.make_name("x", true);
    (void)sName;
    QPX::journal_fn_call(journal, "move", true, false) << QPX::make_translation_transf(V3(1, 2, 3))
                                                       << QPX::journal_end;
    journal.close();
    const std::string script = meshfiles::ReadBytes(folder.Path("t_0.py"));
    EXPECT_NE(script.find("jrnl_transform_1 = pyqvt.TRANSF.make_homogeneous_transf( (1 , 0 , 0 , 1 , 0 , 1 , 0 , 2 , "
                          "0 , 0 , 1 , 3 , 0 , 0 , 0 , 1) )\n\npyqvt.move( jrnl_transform_1)\n"),
              std::string::npos)
        << script;
}

} // namespace
