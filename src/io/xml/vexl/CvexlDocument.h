#pragma once
#include "io/xml/CxmlDocument.h"

#include <array>
#include <cstdint>
#include <map>

class CvexlAnimationPath;
class CvexlCalibrationSystem;
class CvexlCameraInfo;
class CvexlChunk;
class CvexlCluster;
class CvexlContourMask;
class CvexlElement;
class CvexlLocator;
class CvexlMaterial;
class CvexlPairEqualizationFunc;
class CvexlProject;
class CvexlReferenceSystem;
class CvexlSceneObject;
class CvexlShot;
class CvexlTrack;

// One scene-description document: the "VEXL" project as root and thirteen
// identifier registries. Registered elements know their document, so deleting
// an element (for instance through a Remove operation of its parent) takes it
// out of the registries: a look-up never yields a deleted element.
class CvexlDocument : public CxmlDocument {
public:
    CvexlDocument();
    ~CvexlDocument() override;

    // Makes the project the root when the document has none; otherwise the new
    // project is returned unattached and belongs to the caller.
    CvexlProject* CreateProject();
    CvexlProject* GetProject() { return m_project; }
    const CvexlProject* GetProject() const { return m_project; }

#define VEXL_REGISTRY(Class, Word)                                                                                     \
    Class* Find##Word(uint32_t id);                                                                                    \
    const Class* Find##Word(uint32_t id) const;                                                                        \
    void Register##Word(uint32_t id, Class* element);
    VEXL_REGISTRY(CvexlAnimationPath, AnimationPath)
    VEXL_REGISTRY(CvexlCalibrationSystem, CalibrationSystem)
    VEXL_REGISTRY(CvexlCameraInfo, CameraInfo)
    VEXL_REGISTRY(CvexlChunk, Chunk)
    VEXL_REGISTRY(CvexlCluster, Cluster)
    VEXL_REGISTRY(CvexlContourMask, ContourMask)
    VEXL_REGISTRY(CvexlLocator, Locator)
    VEXL_REGISTRY(CvexlMaterial, Material)
    VEXL_REGISTRY(CvexlPairEqualizationFunc, PairEqualizationFunc)
    VEXL_REGISTRY(CvexlReferenceSystem, ReferenceSystem)
    VEXL_REGISTRY(CvexlSceneObject, SceneObject)
    VEXL_REGISTRY(CvexlShot, Shot)
    VEXL_REGISTRY(CvexlTrack, Track)
#undef VEXL_REGISTRY

private:
    friend class CvexlElement;
    enum Kind { kLocator, kCalibrationSystem, kReferenceSystem, kCameraInfo, kShot, kContourMask,
                kPairEqualizationFunc, kSceneObject, kMaterial, kAnimationPath, kChunk, kCluster, kTrack, kKindCount };

    CvexlElement* Find(Kind kind, uint32_t id) const;
    void Register(Kind kind, uint32_t id, CvexlElement* element);
    void Unregister(CvexlElement* element);
    void Unlink(CvexlElement* element, uint32_t id);

    CvexlProject* m_project = nullptr;
    std::array<std::map<uint32_t, CvexlElement*>, kKindCount> m_registries;
};
