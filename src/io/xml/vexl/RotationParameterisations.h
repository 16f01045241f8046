#pragma once
// Conversions between 3x3 rotation matrices (nine doubles, row by row, acting
// on column vectors) and three-number descriptions of a rotation: a rotation
// vector and the six Euler angle orders, with the Jacobians of the matrices.
// Euler triples are always (x, y, z): the angles about X, Y and Z in radians.

enum ERotationType {
    RotationVector = 0,
    EulerXYZ = 1, // Rz(z) Ry(y) Rx(x)
    EulerXZY = 2, // Ry(y) Rz(z) Rx(x)
    EulerYXZ = 3, // Rz(z) Rx(x) Ry(y)
    EulerYZX = 4, // Rx(x) Rz(z) Ry(y)
    EulerZXY = 5, // Ry(y) Rx(x) Rz(z)
    EulerZYX = 6, // Rx(x) Ry(y) Rz(z)
};

// Dispatchers; a type outside 0..6 leaves the output untouched.
void RotationMatrixFromParams(ERotationType type, const double params[3], double matrix[9]);
// jacobian[3k + j] = d matrix[k] / d params[j].
void RotationMatrixJacobian(ERotationType type, const double params[3], double jacobian[27]);
void RotationParamsFromMatrix(ERotationType type, const double matrix[9], double params[3]);

void EulerMatrixXYZ(double matrix[9], double x, double y, double z);
void EulerMatrixXZY(double matrix[9], double x, double y, double z);
void EulerMatrixYXZ(double matrix[9], double x, double y, double z);
void EulerMatrixYZX(double matrix[9], double x, double y, double z);
void EulerMatrixZXY(double matrix[9], double x, double y, double z);
void EulerMatrixZYX(double matrix[9], double x, double y, double z);

void EulerJacobianXYZ(double x, double y, double z, double jacobian[27]);
void EulerJacobianXZY(double x, double y, double z, double jacobian[27]);
void EulerJacobianYXZ(double x, double y, double z, double jacobian[27]);
void EulerJacobianYZX(double x, double y, double z, double jacobian[27]);
void EulerJacobianZXY(double x, double y, double z, double jacobian[27]);
void EulerJacobianZYX(double x, double y, double z, double jacobian[27]);
// At the zero vector the limit of the closed form is returned.
void RotationVectorJacobian(double x, double y, double z, double jacobian[27]);

// The middle angle lies in [-pi/2, pi/2], the others in (-pi, pi]; at gimbal
// lock one angle is 0 and the triple still reproduces the matrix.
void EulerAnglesXYZ(const double matrix[9], double& x, double& y, double& z);
void EulerAnglesXZY(const double matrix[9], double& x, double& y, double& z);
void EulerAnglesYXZ(const double matrix[9], double& x, double& y, double& z);
void EulerAnglesYZX(const double matrix[9], double& x, double& y, double& z);
void EulerAnglesZXY(const double matrix[9], double& x, double& y, double& z);
void EulerAnglesZYX(const double matrix[9], double& x, double& y, double& z);
void EulerAnglesZYXTransposed(const double matrix[9], double& x, double& y, double& z);
void EulerAnglesZXYTransposed(const double matrix[9], double& x, double& y, double& z);
void EulerAnglesXYZTransposed(const double matrix[9], double& x, double& y, double& z);

// Quaternions are (x, y, z, w) with w the scalar part.
void QuaternionFromRotationVector(const double vector[3], double quaternion[4]);
void MatrixFromQuaternion(const double quaternion[4], double matrix[9]);
void MatrixFromRotationVector(const double vector[3], double matrix[9]);
void QuaternionFromMatrix(const double matrix[9], double quaternion[4]);
void AxisAngleFromQuaternion(const double quaternion[4], double axis[3], double& angle);
void RotationVectorFromQuaternion(const double quaternion[4], double vector[3]);
void RotationVectorFromMatrix(const double matrix[9], double vector[3]);
