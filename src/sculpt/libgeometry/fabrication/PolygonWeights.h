#pragma once
// Generalised barycentric coordinates of a 2D point with respect to a
// polygon (mean value coordinates after M. S. Floater, "Mean value
// coordinates", 2003, and the robust form of K. Hormann and M. S. Floater,
// 2006; nearest vertex; inverse squared distance), and the UV function that
// blends per-corner values with them.

#include "sculpt/libgeometry/base/VectorTypes.h"
#include "sculpt/libgeometry/mesh_processing/IVec4Function.h"

#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <vector>

namespace gsk {

class GSurface;
class Image;
class VFTriangleMesh;

template <typename Real>
class PolygonWeights
{
public:
    using Point = Wm4::Vector2<Real>;

    // 0 mean value (half-angle form), 1 mean value (robust form), 3 nearest
    // vertex, other values inverse squared distance.
    void SetWeightType(std::int32_t eType) { m_eWeightType = eType; }
    std::int32_t GetWeightType() const { return m_eWeightType; }
    void SetPolygon(const std::vector<Point>& vPolygon) { m_vPolygon = vPolygon; }
    void AppendPoint(const Point& p) { m_vPolygon.push_back(p); }
    void ClearPolygon() { m_vPolygon.clear(); }
    // Negative weights are set to 0 before normalisation.
    void SetClampNegative(bool b) { m_bClampNegative = b; }

    // One weight per corner, summing to 1; false when they cannot be formed.
    bool ComputeWeights(const Point& p, std::vector<Real>& vWeights) const;
    // The fallback type on failure, then uniform weights 1/n.
    void ComputeWeightsWithFallback(const Point& p, std::vector<Real>& vWeights, std::int32_t eFallbackType);
    bool NormalizeWeights(std::vector<Real>& vWeights) const;

    std::int32_t m_eWeightType = 0;
    std::vector<Point> m_vPolygon;
    bool m_bClampNegative = false;
};

extern template class PolygonWeights<float>;
extern template class PolygonWeights<double>;

// Blends one four-float value per polygon corner by the corner weights.
class PolygonWeightsValueInterpUV : public IFunctionUVToVec4
{
public:
    using IFunctionUVToVec4::Evaluate;
    Color4f Evaluate(float u, float v) override;

    PolygonWeights<double> m_Weights;
    std::vector<Color4f> m_vValues;
    std::vector<double> m_vWeightBuffer;
};

// Adds the image to the surface's material set, gives the listed triangles
// the new material's ID as group and moves their UVs onto the image's tile
// of the atlas.
void PlaceTrianglesOnImageTile(const boost::shared_ptr<Image>& image, GSurface& surface, VFTriangleMesh& mesh,
                               const std::vector<unsigned>& vTriangles);

} // namespace gsk
