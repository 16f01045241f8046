#include "io/xml/vexl/CvexlDocument.h"

#include "io/xml/vexl/CvexlElements.h"

#include <algorithm>

CvexlDocument::CvexlDocument() = default;

CvexlDocument::~CvexlDocument()
{
    // Elements forget the registries first, so that deleting the tree does not
    // reach back into this half-destroyed document.
    for (auto& registry : m_registries) {
        for (auto& entry : registry) {
            entry.second->m_registry = nullptr;
            entry.second->m_registeredIds.clear();
        }
        registry.clear();
    }
    m_project = nullptr;
    DeleteRoot();
}

CvexlProject* CvexlDocument::CreateProject()
{
    auto* project = new CvexlProject;
    if (!GetRoot()) {
        m_project = project;
        SetRoot(project);
    }
    return project;
}

CvexlElement* CvexlDocument::Find(Kind kind, uint32_t id) const
{
    const auto& registry = m_registries[kind];
    auto it = registry.find(id);
    return it == registry.end() ? nullptr : it->second;
}

void CvexlDocument::Unlink(CvexlElement* element, uint32_t id)
{
    auto& ids = element->m_registeredIds;
    ids.erase(std::remove(ids.begin(), ids.end(), id), ids.end());
    if (ids.empty()) {
        element->m_registry = nullptr;
        element->m_registryKind = -1;
    }
}

void CvexlDocument::Register(Kind kind, uint32_t id, CvexlElement* element)
{
    auto& registry = m_registries[kind];
    auto it = registry.find(id);
    if (it != registry.end()) {
        if (it->second == element)
            return;
        Unlink(it->second, id);
        registry.erase(it);
    }
    if (!element)
        return;
    if (element->m_registry && element->m_registry != this)
        element->m_registry->Unregister(element);
    if (element->m_registry == this && element->m_registryKind != kind)
        Unregister(element);
    registry.emplace(id, element);
    element->m_registry = this;
    element->m_registryKind = kind;
    element->m_registeredIds.push_back(id);
}

void CvexlDocument::Unregister(CvexlElement* element)
{
    if (element->m_registryKind >= 0) {
        auto& registry = m_registries[static_cast<size_t>(element->m_registryKind)];
        for (uint32_t id : element->m_registeredIds) {
            auto it = registry.find(id);
            if (it != registry.end() && it->second == element)
                registry.erase(it);
        }
    }
    element->m_registeredIds.clear();
    element->m_registry = nullptr;
    element->m_registryKind = -1;
}

#define VEXL_DEFINE_REGISTRY(Class, Word)                                                                              \
    Class* CvexlDocument::Find##Word(uint32_t id) { return static_cast<Class*>(Find(k##Word, id)); }                   \
    const Class* CvexlDocument::Find##Word(uint32_t id) const { return static_cast<const Class*>(Find(k##Word, id)); } \
    void CvexlDocument::Register##Word(uint32_t id, Class* element) { Register(k##Word, id, element); }

VEXL_DEFINE_REGISTRY(CvexlAnimationPath, AnimationPath)
VEXL_DEFINE_REGISTRY(CvexlCalibrationSystem, CalibrationSystem)
VEXL_DEFINE_REGISTRY(CvexlCameraInfo, CameraInfo)
VEXL_DEFINE_REGISTRY(CvexlChunk, Chunk)
VEXL_DEFINE_REGISTRY(CvexlCluster, Cluster)
VEXL_DEFINE_REGISTRY(CvexlContourMask, ContourMask)
VEXL_DEFINE_REGISTRY(CvexlLocator, Locator)
VEXL_DEFINE_REGISTRY(CvexlMaterial, Material)
VEXL_DEFINE_REGISTRY(CvexlPairEqualizationFunc, PairEqualizationFunc)
VEXL_DEFINE_REGISTRY(CvexlReferenceSystem, ReferenceSystem)
VEXL_DEFINE_REGISTRY(CvexlSceneObject, SceneObject)
VEXL_DEFINE_REGISTRY(CvexlShot, Shot)
VEXL_DEFINE_REGISTRY(CvexlTrack, Track)
