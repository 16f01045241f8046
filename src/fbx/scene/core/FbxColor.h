#pragma once

namespace didido {

class FbxVector4;

// Red, green, blue, alpha; every constructor and setter clamps each
// component to [0, 1] (a NaN passes unchanged). Default: opaque white.
class FbxColor {
public:
    FbxColor() = default;
    FbxColor(double red, double green, double blue, double alpha = 1.0);
    FbxColor(const FbxVector4& rgb, double alpha);
    explicit FbxColor(const FbxVector4& rgba);
    void Set(double red, double green, double blue, double alpha = 1.0);
    FbxColor& operator=(const FbxVector4& rgba);
    // Takes red, green and blue of the vector; alpha is kept.
    FbxColor& AssignRGB(const double rgb[3]);
    bool IsValid() const;
    double& operator[](int index) { return (&mRed)[index]; }
    const double& operator[](int index) const { return (&mRed)[index]; }
    bool operator==(const FbxColor& other) const;
    bool operator!=(const FbxColor& other) const { return !(*this == other); }

    double mRed = 1.0;
    double mGreen = 1.0;
    double mBlue = 1.0;
    double mAlpha = 1.0;
};

} // namespace didido
