#pragma once

namespace didido {

// Three doubles: the storage of "Vector" (type code 14) property values.
struct FbxVector3 {
    double mData[3] = {0.0, 0.0, 0.0};

    FbxVector3() = default;
    FbxVector3(double x, double y, double z) : mData{x, y, z} {}
    double& operator[](int index) { return mData[index]; }
    const double& operator[](int index) const { return mData[index]; }
    bool operator==(const FbxVector3& other) const
    {
        return mData[0] == other.mData[0] && mData[1] == other.mData[1] && mData[2] == other.mData[2];
    }
    bool operator!=(const FbxVector3& other) const { return !(*this == other); }
};

} // namespace didido
