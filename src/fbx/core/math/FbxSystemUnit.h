#pragma once

#include "fbx/core/base/FbxString.h"

namespace didido {

class FbxNode;
class FbxScene;

// Unit of length: centimetres per unit and a multiplier.
class FbxSystemUnit {
public:
    struct ConversionOptions {
        bool mConvertInheritType2Nodes = true;
        bool mConvertLimits = true;
        bool mConvertClusters = true;
        bool mConvertLightIntensity = true;
        bool mConvertPhotometricProperties = true;
        bool mConvertCameraClipPlanes = true;
    };

    static const FbxSystemUnit mm;
    static const FbxSystemUnit dm;
    static const FbxSystemUnit cm;
    static const FbxSystemUnit m;
    static const FbxSystemUnit km;
    static const FbxSystemUnit Inch;
    static const FbxSystemUnit Foot;
    static const FbxSystemUnit Mile;
    static const FbxSystemUnit Yard;
    // The predefined units in the order mm, cm, dm, m, km, inch, foot, yard, mile.
    static const FbxSystemUnit* const sPredefinedUnits[9];
    static const ConversionOptions DefaultConversionOptions;

    FbxSystemUnit() = default;
    FbxSystemUnit(double scaleFactor, double multiplier = 1.0) : mScaleFactor(scaleFactor), mMultiplier(multiplier) {}

    double GetScaleFactor() const { return mScaleFactor; }
    double GetMultiplier() const { return mMultiplier; }
    // Equal when both fields differ by at most 1e-6.
    bool Equals(const FbxSystemUnit& other) const;
    bool NotEquals(const FbxSystemUnit& other) const { return !Equals(other); }
    bool operator==(const FbxSystemUnit& other) const { return Equals(other); }
    bool operator!=(const FbxSystemUnit& other) const { return !Equals(other); }

    FbxString GetScaleFactorAsString(bool abbreviated = true) const;
    FbxString GetScaleFactorAsStringPlural() const;
    // The abbreviated name ("cm", "in", ... or "custom unit").
    FbxString GetUnitName() const { return GetScaleFactorAsString(true); }
    double GetConversionFactorTo(const FbxSystemUnit& target) const;
    double GetConversionFactorFrom(const FbxSystemUnit& source) const;
    // This unit's scale factor over the target's (the multipliers take no part).
    double ScaleRatioTo(const FbxSystemUnit& target) const;

    void ConvertScene(FbxScene* scene, const ConversionOptions& options = DefaultConversionOptions) const;
    void ConvertScene(FbxScene* scene, FbxNode* wrapperNode,
                      const ConversionOptions& options = DefaultConversionOptions) const;
    void ConvertChildren(FbxNode* root, const FbxSystemUnit& source,
                         const ConversionOptions& options = DefaultConversionOptions) const;

private:
    double mScaleFactor = 1.0;
    double mMultiplier = 1.0;
};

} // namespace didido
