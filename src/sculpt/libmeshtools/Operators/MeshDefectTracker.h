#pragma once
// Finds the boundary, non-manifold and small-component defects of a surface
// and repairs them, each triangle covered by at most one defect.

#include <boost/shared_ptr.hpp>
#include <boost/signals2/signal.hpp>

#include <list>
#include <map>
#include <set>
#include <vector>

namespace gsk {

class GSurface;
class MeshDefect;
class ProgressMonitor;
class SurfaceChange;

class MeshDefectTracker
{
public:
    MeshDefectTracker();
    ~MeshDefectTracker();

    void SetSurface(boost::shared_ptr<GSurface> pSurface);
    void SetFillType(int nFillType);
    void SetSmallComponentAreaFraction(double dFraction);
    void FindDefects();
    boost::shared_ptr<MeshDefect> GetDefectForTriangle(unsigned tID) const;
    bool TryRepairDefect(boost::shared_ptr<MeshDefect> pDefect, boost::shared_ptr<SurfaceChange> pChange);
    // The number of defects left.
    int TryAutoRepairAll(boost::shared_ptr<SurfaceChange> pChange, int nMaxPasses, bool bRecompute,
                         ProgressMonitor* pProgress);
    bool MergeOverlappingDefectsAtVertices(const std::vector<unsigned>& vVertices, int nRings);
    bool MergeOverlappingDefects(const std::vector<unsigned>& vCandidate, int nRings);

    boost::signals2::signal<void()> DefectsChanged;
    boost::signals2::signal<void(boost::shared_ptr<MeshDefect>)> DefectRepaired;

    std::list<boost::shared_ptr<MeshDefect>> m_Defects;

private:
    // With bCheck, a triangle already mapped is reported as a fault.
    void MapTriangles(const std::vector<unsigned>& vTriangles, boost::shared_ptr<MeshDefect> pDefect, bool bCheck);
    // Unlinks the list entry; the triangle map keeps its entries.
    void RemoveDefect(boost::shared_ptr<MeshDefect> pDefect);
    // Replaces the defects by one covering their triangles and the extra set.
    void MergeDefects(const std::vector<boost::shared_ptr<MeshDefect>>& vDefects, const std::set<unsigned>* pExtra);

    boost::shared_ptr<GSurface> m_pSurface;
    int m_nFillType = 1;
    double m_dSmallComponentAreaFraction = double(0.01f);
    std::map<unsigned, boost::shared_ptr<MeshDefect>> m_mapT;
};

} // namespace gsk
