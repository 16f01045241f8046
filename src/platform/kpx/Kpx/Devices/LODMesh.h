#pragma once

#include "platform/kpx/Kpx/Devices/IRenderGeom.h"
#include "platform/kpx/Kpx/Objects/AutoPtr.h"

#include <vector>

namespace Kpx::Devices {

// Geometry by level of detail; level values are the caller's (a smaller
// value is a finer level). The model box covers every level.
class LODMesh : public IRenderGeom {
public:
    void* GetInterface(const Objects::UString* id) override;
    const wchar_t* ClassName() const override { return L"LODMesh"; }
    static Objects::UString* InterfaceID();

    // A level given twice is replaced. A null geometry is refused.
    bool AddMesh(float level, IRenderGeom* geometry, const Objects::Box3* box = nullptr);
    int LevelCount() const { return static_cast<int>(mLevels.size()); }
    // The level nearest the asked value (the finer one on a tie); −1 when empty.
    float ClosestLODValue(float level) const;
    IRenderGeom* MeshByLOD(float level) const;
    Objects::Box3 ModelBox() const override { return mBox; }
    // Draws the level chosen with ActiveLOD (the finest by default).
    void ActiveLOD(float level) { mActive = level; }
    void Draw(AVirtualDevice* device) override;

private:
    struct Level {
        float value;
        Objects::AutoPtr<IRenderGeom> geometry;
    };
    std::vector<Level> mLevels; // sorted by value
    Objects::Box3 mBox;
    float mActive = -1e30f;
};

} // namespace Kpx::Devices
