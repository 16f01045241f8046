#pragma once

#include "platform/nvl/spatialref/Object.h"
#include "platform/nvl/spatialref/SpatialReferenceTypes.h"

#include <memory>
#include <string_view>

namespace Norvel::Infrastructure::SpatialReference {

// Transformation of points from one coordinate system to another (datum
// shifts included where the coordinate database has them). Geographic points
// are longitude, latitude, height. One object may be used from several
// threads at once.
class CoordinateReferenceSystemTransformation : public Object {
public:
    static Status Load(std::wstring_view sourceCode, std::wstring_view targetCode,
                       CoordinateReferenceSystemTransformation** transformation);

    // In place; on failure a non-zero status and the values unchanged.
    Status Transform(double& x, double& y, double& z) const;

private:
    struct Impl;
    explicit CoordinateReferenceSystemTransformation(std::unique_ptr<Impl> impl);
    ~CoordinateReferenceSystemTransformation() override;

    std::unique_ptr<Impl> m_impl;
};

} // namespace Norvel::Infrastructure::SpatialReference
