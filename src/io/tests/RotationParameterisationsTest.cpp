#include "io/xml/vexl/RotationParameterisations.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {
constexpr double kPi = 3.14159265358979323846;

void ExpectMatrixNear(const double* a, const double* b, double tolerance)
{
    for (int i = 0; i < 9; ++i)
        EXPECT_NEAR(a[i], b[i], tolerance) << "entry " << i;
}

const ERotationType kAllTypes[] = {RotationVector, EulerXYZ, EulerXZY, EulerYXZ, EulerYZX, EulerZXY, EulerZYX};
}

TEST(Rotations, JacobiansMatchCentralDifferences)
{
    const double samples[][3] = {{0.3, -0.7, 1.1}, {2.0, 0.4, -2.5}, {1e-3, 2e-3, -1e-3}, {0, 0, 0}};
    const double h = 1e-6;
    for (ERotationType type : kAllTypes) {
        for (const auto& p : samples) {
            double jacobian[27];
            RotationMatrixJacobian(type, p, jacobian);
            for (int j = 0; j < 3; ++j) {
                double plus[3] = {p[0], p[1], p[2]}, minus[3] = {p[0], p[1], p[2]};
                plus[j] += h;
                minus[j] -= h;
                double mPlus[9], mMinus[9];
                RotationMatrixFromParams(type, plus, mPlus);
                RotationMatrixFromParams(type, minus, mMinus);
                for (int k = 0; k < 9; ++k)
                    EXPECT_NEAR(jacobian[3 * k + j], (mPlus[k] - mMinus[k]) / (2 * h), 1e-6)
                        << "type " << type << " entry " << k << " parameter " << j;
            }
        }
    }
}

TEST(Rotations, ParametersReproduceTheMatrixIncludingGimbalLock)
{
    const double samples[][3] = {{0.3, -0.7, 1.1}, {0.3, kPi / 2, 1.1}, {-2.0, -kPi / 2, 0.5}, {kPi, 0.2, -kPi}};
    for (ERotationType type : kAllTypes) {
        for (const auto& p : samples) {
            double matrix[9], params[3], back[9];
            RotationMatrixFromParams(type, p, matrix);
            RotationParamsFromMatrix(type, matrix, params);
            RotationMatrixFromParams(type, params, back);
            ExpectMatrixNear(matrix, back, 1e-9);
        }
    }
    double matrix[9], x, y, z;
    EulerMatrixXYZ(matrix, 0.3, kPi / 2, 1.1);
    EulerAnglesXYZ(matrix, x, y, z);
    EXPECT_EQ(z, 0.0);
    EXPECT_NEAR(y, kPi / 2, 1e-12);
}

TEST(Rotations, KnownValues)
{
    double matrix[9];
    EulerMatrixXYZ(matrix, 0, 0, kPi / 2);
    EXPECT_NEAR(matrix[3], 1.0, 1e-15); // X axis goes to Y
    EXPECT_NEAR(matrix[0], 0.0, 1e-15);

    const double identity[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    double v[3];
    RotationVectorFromMatrix(identity, v);
    EXPECT_EQ(v[0], 0.0);
    EXPECT_EQ(v[2], 0.0);

    EulerMatrixXYZ(matrix, 0, 0, 4.0);
    RotationVectorFromMatrix(matrix, v);
    EXPECT_NEAR(v[2], 4.0 - 2 * kPi, 1e-12);

    EulerMatrixXYZ(matrix, kPi, 0, 0);
    double q[4];
    QuaternionFromMatrix(matrix, q);
    EXPECT_NEAR(q[0], 1.0, 1e-12);
    EXPECT_NEAR(q[3], 0.0, 1e-12);

    // Transposed readers give the angles of the transpose.
    EulerMatrixZYX(matrix, 0.2, -0.4, 0.9);
    double transposed[9];
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            transposed[3 * c + r] = matrix[3 * r + c];
    double x, y, z;
    EulerAnglesZYXTransposed(transposed, x, y, z);
    EXPECT_NEAR(x, 0.2, 1e-12);
    EXPECT_NEAR(y, -0.4, 1e-12);
    EXPECT_NEAR(z, 0.9, 1e-12);
}
