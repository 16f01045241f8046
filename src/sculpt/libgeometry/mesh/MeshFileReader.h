#pragma once
// Reads a mesh file into one surface per object (OBJ with MTL, PLY, STL, OFF,
// AMF; the format by the path's extension).

#include "sculpt/libgeometry/mesh/MeshIO.h"

#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace gsk {

class GSurface;

// How STL triangle soups are welded into meshes.
enum class STLWeldStrategy : std::int32_t
{
    None = 0,
    Exact = 1,
    Tolerance = 2,
    Adaptive = 3
};

class MeshFileReader : public MeshIO
{
public:
    struct ReadObject
    {
        std::string sName; // empty for STL
        boost::shared_ptr<GSurface> pSurface;
    };

    explicit MeshFileReader(const std::wstring& sPath);
    ~MeshFileReader() override;

    // The STL reader appends to the object list; the others fill it.
    bool Read() override;
    // Empties the list, then appends each object's surface in order.
    void GetSurfaces(std::vector<boost::shared_ptr<GSurface>>& vSurfaces) const;
    void ClearObjects();

    std::vector<ReadObject> m_vObjects;
    // OBJ: all groups into one surface.
    bool m_bSingleSurface = false;
    STLWeldStrategy m_eSTLWeldStrategy = STLWeldStrategy::Adaptive;
    // A floor of the weld distance for ASCII files, a ceiling for binary ones
    // (1e-6 as a single-precision constant).
    double m_dSTLWeldTolerance = double(1e-6f);
};

} // namespace gsk
