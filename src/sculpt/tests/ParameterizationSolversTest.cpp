// The parameterization's linear-algebra pieces: pinning an unknown, the
// non-finite scan, the sparse Cholesky wrapper and the rigid map's rest
// frames, rotation fits, constraint rows and energy.

#include "sculpt/libgeometry/debug/DebugOutput.h"
#include "sculpt/libgeometry/mesh/VFTriangleMesh.h"
#include "sculpt/libgeometry/parameterization/ARAPSystem.h"
#include "sculpt/libgeometry/parameterization/ParameterizationSolveHelpers.h"
#include "sculpt/libgeometry/parameterization/PlanarParameterization.h"
#include "sculpt/libgeometry/parameterization/TaucsCholeskySolver.h"

#include "support/AssertCapture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <sstream>

using namespace gsk;

namespace {
ParamSparseMatrix FromDense(const Eigen::MatrixXd& d)
{
    ParamSparseMatrix m = d.sparseView();
    m.makeCompressed();
    return m;
}

// Turns the general channel on and collects the debug output.
struct DebugText {
    std::ostringstream text;
    int previous = qvt_debug::get_message_level("general");
    DebugText()
    {
        qvt_debug::set_message_level("general", 1);
        qvt_debug::get_outputter()->use_stream(&text);
    }
    ~DebugText()
    {
        qvt_debug::get_outputter()->use_stream(nullptr);
        qvt_debug::set_message_level("general", previous);
    }
};

// The rigid system over every triangle and vertex of a compact mesh.
struct RigidFixture {
    VFTriangleMesh mesh;
    std::vector<unsigned> tris, indexToVert;
    std::vector<int> vertToIndex;
    ARAPSystem sys;

    void Bind()
    {
        for (unsigned t : mesh.Triangles())
            tris.push_back(t);
        for (unsigned v : mesh.Vertices()) {
            vertToIndex.push_back(int(indexToVert.size()));
            indexToVert.push_back(v);
        }
        sys.pMesh = &mesh;
        sys.pTriangles = &tris;
        sys.pVertToIndexMap = &vertToIndex;
        sys.pIndexToVertMap = &indexToVert;
    }
};

// Right isosceles triangle, legs of length 1 at corner 0.
void RightTriangle(RigidFixture& f)
{
    f.mesh.AppendVertex(Vector3f(0, 0, 0));
    f.mesh.AppendVertex(Vector3f(1, 0, 0));
    f.mesh.AppendVertex(Vector3f(0, 0, 1));
    f.mesh.AppendTriangle(0, 1, 2);
    f.Bind();
}
} // namespace

TEST(ParameterizationHelpers, PinVariableKeepsTheSystemSymmetric)
{
    Eigen::MatrixXd d(3, 3);
    d << 2, -1, 0, -1, 2, -1, 0, -1, 2;
    ParamSparseMatrix A = FromDense(d);
    Eigen::VectorXd b = Eigen::VectorXd::Zero(3);
    PinVariable(A, b, 1, 5);
    Eigen::MatrixXd expected(3, 3);
    expected << 2, 0, 0, 0, 1, 0, 0, 0, 2;
    EXPECT_EQ(Eigen::MatrixXd(A), expected);
    EXPECT_EQ(b, Eigen::Vector3d(5, 5, 5));

    // The pinned system still solves to the pinned value.
    d << 4, 1, 0, 1, 3, 1, 0, 1, 2;
    A = FromDense(d);
    b = Eigen::Vector3d(1, 2, 3);
    PinVariable(A, b, 0, -2);
    TaucsCholeskySolver solver;
    solver.SetMatrix(A);
    Eigen::VectorXd x;
    ASSERT_TRUE(solver.Solve(b, x));
    EXPECT_NEAR(x[0], -2, 1e-12);
    EXPECT_NEAR(3 * x[1] + x[2], 2 - 1 * -2, 1e-12);

    // A diagonal entry that is not stored is inserted with value 1.
    d << 0, 1, 0, 1, 3, 0, 0, 0, 2;
    A = FromDense(d);
    b = Eigen::Vector3d(1, 1, 1);
    PinVariable(A, b, 0, 3);
    EXPECT_EQ(A.coeff(0, 0), 1);
    EXPECT_EQ(A.coeff(1, 0), 0);
    EXPECT_EQ(b, Eigen::Vector3d(3, 1 - 3, 1));
}

TEST(ParameterizationHelpers, NonFiniteEntriesAreFoundAndReported)
{
    ParamSparseMatrix A(20, 20);
    A.insert(0, 0) = 1;
    A.insert(12, 3) = std::numeric_limits<double>::infinity();
    A.insert(15, 7) = std::nan("");
    A.makeCompressed();
    {
        DebugText debug;
        AssertCapture asserts;
        EXPECT_TRUE(PlanarParameterization::check_for_nan_inf(A));
        EXPECT_NE(debug.text.str().find("found inf at (123)"), std::string::npos) << debug.text.str();
        EXPECT_EQ(asserts.reports.size(), 1u);
    }
    ParamSparseMatrix finite(4, 4);
    finite.insert(1, 2) = 1e300;
    DebugText debug;
    EXPECT_FALSE(PlanarParameterization::check_for_nan_inf(finite));
    EXPECT_TRUE(debug.text.str().empty());
}

TEST(SparseCholesky, FactorsOnceSolvesManyAndRefusesIndefiniteMatrices)
{
    // A full symmetric matrix: only its lower triangle is used.
    Eigen::MatrixXd d(3, 3);
    d << 4, 1, 2, 1, 5, 1, 2, 1, 6;
    TaucsCholeskySolver solver;
    solver.SetMatrix(FromDense(d));
    EXPECT_FALSE(solver.IsFactored());
    Eigen::VectorXd x;
    for (const Eigen::Vector3d& b : {Eigen::Vector3d(1, 2, 3), Eigen::Vector3d(-1, 0, 4)}) {
        ASSERT_TRUE(solver.Solve(b, x));
        EXPECT_TRUE(solver.IsFactored());
        EXPECT_LT((d * x - b).norm(), 1e-12);
    }
    // Upper entries that disagree with the lower ones are ignored.
    Eigen::MatrixXd lowerOnly = d.triangularView<Eigen::Lower>();
    lowerOnly(0, 2) = 100;
    solver.SetMatrix(FromDense(lowerOnly));
    EXPECT_FALSE(solver.IsFactored());
    ASSERT_TRUE(solver.Solve(Eigen::Vector3d(1, 2, 3), x));
    EXPECT_LT((d * x - Eigen::Vector3d(1, 2, 3)).norm(), 1e-12);

    struct Bad {
        const char* name;
        Eigen::MatrixXd m;
    };
    Eigen::MatrixXd negative(2, 2), singular(2, 2);
    negative << -1, 0, 0, 2;
    singular << 1, 1, 1, 1;
    for (const Bad& bad : {Bad{"negative diagonal", negative}, Bad{"singular", singular}}) {
        SCOPED_TRACE(bad.name);
        TaucsCholeskySolver s;
        s.SetMatrix(FromDense(bad.m));
        EXPECT_FALSE(s.Factor());
        EXPECT_FALSE(s.Solve(Eigen::Vector2d(1, 1), x));
        EXPECT_FALSE(s.IsFactored());
    }
    AssertCapture quiet;
    TaucsCholeskySolver notSquare;
    notSquare.SetMatrix(ParamSparseMatrix(2, 3));
    EXPECT_FALSE(notSquare.Factor());
    TaucsCholeskySolver empty;
    EXPECT_FALSE(empty.Solve(Eigen::VectorXd(), x));
}

TEST(RigidMap, RestFrameAndConstraintRows)
{
    RigidFixture f;
    RightTriangle(f);
    f.sys.vPointConstraints.push_back({2, Eigen::Vector2d(3, 4), -1});
    f.sys.vFaceConstraints.push_back({0, {1, 0, 0}, Eigen::Vector2d(1, 1), -1});
    ASSERT_TRUE(ARAP_Setup(f.sys));
    const ARAPTriangle& T = f.sys.vTriangleFrames.at(0);
    EXPECT_LT((T.vEdge[0] - Eigen::Vector2d(-1, 1)).norm(), 1e-12);
    EXPECT_LT((T.vEdge[1] - Eigen::Vector2d(0, -1)).norm(), 1e-12);
    EXPECT_LT((T.vEdge[2] - Eigen::Vector2d(1, 0)).norm(), 1e-12);
    EXPECT_NEAR(T.fCot[0], 0, 1e-12);
    EXPECT_NEAR(T.fCot[1], 1, 1e-12);
    EXPECT_NEAR(T.fCot[2], 1, 1e-12);

    // Rows: three vertices, then the point constraint, then the face one;
    // zero barycentric weights are stored entries.
    EXPECT_EQ(f.sys.L.rows(), 5);
    EXPECT_EQ(f.sys.vPointConstraints[0].nRow, 3);
    EXPECT_EQ(f.sys.vFaceConstraints[0].nRow, 4);
    EXPECT_EQ(f.sys.L.coeff(2, 3), 1);
    EXPECT_EQ(f.sys.L.coeff(0, 4), 1);
    bool storedZero = false;
    for (ParamSparseMatrix::InnerIterator it(f.sys.L, 4); it; ++it)
        storedZero = storedZero || (it.row() == 1 && it.value() == 0);
    EXPECT_TRUE(storedZero);
    EXPECT_EQ(Eigen::MatrixXd(f.sys.L), Eigen::MatrixXd(f.sys.L).transpose());

    // One global step puts both constrained vertices on their targets.
    f.sys.vCurrentUVs.assign(3, Eigen::Vector2d::Zero());
    ARAP_LocalStep(f.sys);
    ASSERT_TRUE(ARAP_GlobalStep(f.sys));
    EXPECT_LT((f.sys.vCurrentUVs[2] - Eigen::Vector2d(3, 4)).norm(), 1e-9);
    EXPECT_LT((f.sys.vCurrentUVs[0] - Eigen::Vector2d(1, 1)).norm(), 1e-9);
}

TEST(RigidMap, SharedEdgeWeightsAndUnreachedVertices)
{
    RigidFixture f;
    for (auto [x, y] : {std::pair{0.0f, 0.0f}, {1.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 1.5f}})
        f.mesh.AppendVertex(Vector3f(x, y, 0));
    f.mesh.AppendTriangle(0, 1, 2);
    f.mesh.AppendTriangle(0, 2, 3);
    f.Bind();
    f.sys.vPointConstraints.push_back({0, Eigen::Vector2d(0, 0), -1});
    ASSERT_TRUE(ARAP_Setup(f.sys));
    const ARAPTriangle &A = f.sys.vTriangleFrames[0], &B = f.sys.vTriangleFrames[1];
    // Edge 0-2 is opposite corner 1 of the first and corner 2 of the second.
    EXPECT_NEAR(f.sys.L.coeff(0, 2), -(A.fCot[1] + B.fCot[2]), 1e-12);

    // A vertex no triangle uses and no constraint names: empty column.
    RigidFixture g;
    RightTriangle(g);
    g.mesh.AppendVertex(Vector3f(5, 5, 5));
    g.indexToVert.push_back(3);
    g.vertToIndex.push_back(3);
    g.sys.vPointConstraints.push_back({0, Eigen::Vector2d(0, 0), -1});
    EXPECT_FALSE(ARAP_Setup(g.sys));
}

TEST(RigidMap, LocalStepFitsRotationsAndEnergy)
{
    struct Case {
        const char* name;
        double angle;
        bool mirror;
        double expectedAngle;
    };
    const Case cases[] = {
        {"moved only", 0.0, false, 0.0},
        {"turned 40 degrees", 40.0, false, 40.0},
        {"turned -120 degrees", -120.0, false, -120.0},
        {"mirrored", 0.0, true, std::nan("")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RigidFixture f;
        RightTriangle(f);
        f.sys.vPointConstraints.push_back({0, Eigen::Vector2d(0, 0), -1});
        ASSERT_TRUE(ARAP_Setup(f.sys));
        // UVs = the rest frame (corner 0 at the origin, corner 1 on the
        // first axis), optionally mirrored, turned and moved.
        const Eigen::Vector2d frame[3] = {{0, 0}, {1, 0}, {0, 1}};
        const double phi = c.angle * M_PI / 180;
        Eigen::Matrix2d turn;
        turn << std::cos(phi), -std::sin(phi), std::sin(phi), std::cos(phi);
        f.sys.vCurrentUVs.clear();
        for (Eigen::Vector2d p : frame) {
            if (c.mirror)
                p.y() = -p.y();
            f.sys.vCurrentUVs.push_back(turn * p + Eigen::Vector2d(3, -2));
        }
        AssertCapture asserts;
        ARAP_LocalStep(f.sys);
        const Eigen::Matrix2d& rot = f.sys.vTriangleFrames[0].rot;
        EXPECT_NEAR(rot.determinant(), 1, 1e-12);
        EXPECT_TRUE(asserts.reports.empty());
        if (!c.mirror) {
            EXPECT_LT((rot - turn).norm(), 1e-9);
            EXPECT_NEAR(ARAP_Energy(f.sys), 0, 1e-12);
        } else {
            EXPECT_GT(ARAP_Energy(f.sys), 0.1);
        }
    }
    ARAPSystem none;
    ARAP_LocalStep(none);
    EXPECT_EQ(ARAP_Energy(none), 0);
}

TEST(RigidMap, DegenerateTrianglesKeepTheSystemFinite)
{
    RigidFixture f;
    f.mesh.AppendVertex(Vector3f(0, 0, 0));
    f.mesh.AppendVertex(Vector3f(1, 0, 0));
    f.mesh.AppendVertex(Vector3f(1, 0, 0)); // on vertex 1: zero-length edge
    f.mesh.AppendVertex(Vector3f(0, 1, 0));
    f.mesh.AppendTriangle(0, 1, 2);
    f.mesh.AppendTriangle(0, 2, 3);
    f.mesh.AppendTriangle(0, 3, 1);
    f.Bind();
    f.sys.vPointConstraints.push_back({0, Eigen::Vector2d(0, 0), -1});
    AssertCapture quiet;
    ASSERT_TRUE(ARAP_Setup(f.sys));
    for (const ARAPTriangle& T : f.sys.vTriangleFrames)
        for (int k = 0; k < 3; ++k) {
            EXPECT_TRUE(std::isfinite(T.fCot[k]));
            EXPECT_TRUE(T.vEdge[k].allFinite());
        }
    EXPECT_TRUE(quiet.reports.empty());
}
