#pragma once
// Defects of a surface that the defect tracker finds and can repair: an
// open boundary loop, a non-manifold region, a small connected component.
// A defect keeps the IDs the mesh had when it was found.

#include "sculpt/libgeometry/base/VectorTypes.h"

#include <boost/shared_ptr.hpp>

#include <set>
#include <vector>

namespace gsk {

class GeometryBuffer;
class GSurface;
class SurfaceChange;

enum MeshDefectType : int { Boundary = 1, NonManifold = 2, SmallComponent = 3 };

class MeshDefect
{
public:
    virtual ~MeshDefect() = default;
    virtual int GetType() const = 0;
    virtual void AppendGeometry(GeometryBuffer& buffer) const = 0;
    virtual const Vector3f& GetLocation(Vector3f& vPosition, Vector3f* pSecond) const = 0;
    virtual void GetTriangles(std::vector<unsigned>& vTriangles) const = 0;
    virtual bool TryAutoRepair(boost::shared_ptr<SurfaceChange> pChange) = 0;
};

class BoundaryDefect : public MeshDefect
{
public:
    void Initialize(boost::shared_ptr<GSurface> pSurface, const std::vector<unsigned>& vLoop, int nFillType);
    int GetType() const override;
    void AppendGeometry(GeometryBuffer& buffer) const override;
    const Vector3f& GetLocation(Vector3f& vPosition, Vector3f* pSecond) const override;
    void GetTriangles(std::vector<unsigned>& vTriangles) const override;
    bool TryAutoRepair(boost::shared_ptr<SurfaceChange> pChange) override;
    // Empty on failure.
    virtual boost::shared_ptr<SurfaceChange> ReplaceRegion(int nRings);
    virtual boost::shared_ptr<SurfaceChange> RemoveAndReplaceRing(int nRings);

    boost::shared_ptr<GSurface> m_pSurface;
    std::vector<unsigned> m_vLoop;
    bool m_bAllowRemoveAndReplace = false;
    // 1 refine on fill, 2 smooth reconstruction, any other no refinement.
    int m_nFillType = 0;
    bool m_bKeepUVs = false;
};

class NonManifoldDefect : public MeshDefect
{
public:
    void Initialize(boost::shared_ptr<GSurface> pSurface, const std::vector<unsigned>& vTriangles, int nFillType,
                    const std::vector<unsigned>* pVertices);
    void Initialize(boost::shared_ptr<GSurface> pSurface, const std::set<unsigned>& vTriangles, int nFillType,
                    const std::vector<unsigned>* pVertices);
    int GetType() const override;
    void AppendGeometry(GeometryBuffer& buffer) const override;
    const Vector3f& GetLocation(Vector3f& vPosition, Vector3f* pSecond) const override;
    void GetTriangles(std::vector<unsigned>& vTriangles) const override;
    bool TryAutoRepair(boost::shared_ptr<SurfaceChange> pChange) override;
    virtual boost::shared_ptr<SurfaceChange> ReplaceRegion(int nRings);
    virtual boost::shared_ptr<SurfaceChange> RemoveAndReplaceRing(int nRings);

    boost::shared_ptr<GSurface> m_pSurface;
    std::vector<unsigned> m_vTriangles;
    std::vector<unsigned> m_vVertices;
    int m_nFillType = 0;
    bool m_bReplaceFirst = false;
};

class SmallComponentDefect : public MeshDefect
{
public:
    void Initialize(boost::shared_ptr<GSurface> pSurface, const std::vector<unsigned>& vTriangles);
    void Initialize(boost::shared_ptr<GSurface> pSurface, const std::set<unsigned>& vTriangles);
    int GetType() const override;
    void AppendGeometry(GeometryBuffer& buffer) const override;
    const Vector3f& GetLocation(Vector3f& vPosition, Vector3f* pSecond) const override;
    void GetTriangles(std::vector<unsigned>& vTriangles) const override;
    bool TryAutoRepair(boost::shared_ptr<SurfaceChange> pChange) override;

    boost::shared_ptr<GSurface> m_pSurface;
    std::vector<unsigned> m_vTriangles;
};

} // namespace gsk
