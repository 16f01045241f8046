#pragma once
// Turns a surface into a closed solid through a voxel solid generator,
// then repairs the result and, by mode, projects or attracts it back onto
// the source. The result is computed lazily and cached until a setting
// changes; a failed or cancelled computation stays failed until cleared.

#include "sculpt/libgeometry/base/VectorTypes.h"

#include <boost/shared_ptr.hpp>

namespace gsk {

class GSurface;
class MeshToSolid;
class ProgressMonitor;

class MakeSolid
{
public:
    struct SolidParameters {
        bool bRasterize = true;
        int m_nTargetGridResolution = 128;
        int nMeshResolution = 128;
        // Negative values offset inwards.
        float fOffsetDistance = 0.0f;
        float fThickeningDistance = 0.0f;
        float fReductionFactor = 0.5f;
    };

    MakeSolid();
    ~MakeSolid();
    MakeSolid(const MakeSolid&) = delete;
    MakeSolid& operator=(const MakeSolid&) = delete;

    // Replaces the generator and resets the settings.
    void SetSource(GSurface* pSource);
    void ResetDefaults();
    // Mode 1 projects the result onto the source, 3 attracts it, 2 only
    // repairs, 0 repairs the mesh only.
    void SetMode(int nMode);
    void SetTransferMode(int nMode);
    void SetRepair(bool bRepair);
    void SetRemoveSmallParts(bool bRemove);
    void SetTransferGroups(bool bTransfer);
    void SetRasterize(bool bRasterize);
    void SetSolidResolution(int nResolution);
    void SetMeshResolution(int nResolution);
    void SetOffsetDistance(float fDistance);
    void SetThickeningDistance(float fDistance);
    void SetReductionFactor(float fFactor);
    void SetParameters(const SolidParameters& parameters);
    const SolidParameters& GetParameters() const { return m_Parameters; }
    void SetClipBox(const Box3f& box);
    bool GetClipBox(Box3f& box) const;
    void SetFailed();
    void ClearFailed();
    // The cached result matches the settings.
    bool IsValid() const { return m_bValid; }
    bool Compute(ProgressMonitor* pProgress);
    // Empty when the computation fails.
    boost::shared_ptr<GSurface> GetResult(ProgressMonitor* pProgress);
    // 0 selects the stored resolution; 0 without a generator.
    float GetGridCellSize(int nResolution) const;
    float GetMeshCellSize(int nMeshResolution, int nGridResolution) const;

private:
    // Vertex colours of the result from the source, by the transfer mode.
    void TransferColors(GSurface& result);

    GSurface* m_pSource = nullptr;
    int m_nMode = 1;
    int m_nTransferMode = 1;
    SolidParameters m_Parameters;
    bool m_bTransferGroups = false;
    bool m_bRepair = true;
    bool m_bRemoveSmallParts = false;
    MeshToSolid* m_pGenerator = nullptr;
    boost::shared_ptr<GSurface> m_pResult;
    bool m_bValid = false;
    bool m_bFailed = false;
    int m_nResultCount = 0;
    bool m_bHaveClipBox = false;
    Box3f m_ClipBox{};
};

} // namespace gsk
