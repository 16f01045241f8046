#include "sculpt/libgeometry/mesh_processing/ResampleClosedPolyline.h"

#include <algorithm>
#include <cmath>

namespace gsk {

void ResampleClosedPolyline(const std::vector<Vector3f>& vPositions, const std::vector<Vector3f>& vNormals,
                            const std::vector<Vector2f>& vUVs, float fSpacing, std::vector<Vector3f>& vOutPositions,
                            std::vector<Vector3f>& vOutNormals, std::vector<Vector2f>& vOutUVs)
{
    const std::size_t n = std::min({vPositions.size(), vNormals.size(), vUVs.size()});
    const bool bSpacingOK = std::isfinite(fSpacing) && fSpacing > 0;
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t j = (i + 1) % n;
        const float l = (vUVs[j] - vUVs[i]).Length();
        // trunc(l / d) + 1 samples; l / d is finite because d > 0 and the
        // UVs are finite (a non-finite length keeps the start vertex alone).
        const float count = bSpacingOK && fSpacing <= l ? std::trunc(l / fSpacing) + 1 : 1;
        const unsigned c = std::isfinite(count) ? unsigned(count) : 1u;
        for (unsigned k = 0; k < c; ++k) {
            const float t = float(k) / float(c);
            vOutPositions.push_back(vPositions[i] + (vPositions[j] - vPositions[i]) * t);
            vOutNormals.push_back(vNormals[i] + (vNormals[j] - vNormals[i]) * t);
            vOutUVs.push_back(vUVs[i] + (vUVs[j] - vUVs[i]) * t);
        }
    }
}

} // namespace gsk
