// The scene in a scene archive: its units and transform and one record per
// object in "SceneObjects", each object's own record, and the semantic
// database in a binary block named by "SemanticDB".

#include "sculpt/libgeometry/base/BinarySerializer.h"
#include "sculpt/libgeometry/base/SceneArchive.h"
#include "sculpt/libgeometry/base/lgAssert.h"
#include "sculpt/libgeometry/geometry/SerializerRecord.h"
#include "sculpt/libgeometry/mesh/GSurface.h"
#include "sculpt/libgeometry/mesh/MeshTransform.h"
#include "sculpt/libmeshtools/SceneGraph/MeshSO.h"
#include "sculpt/libmeshtools/SceneGraph/SOFactory.h"
#include "sculpt/libmeshtools/SceneGraph/Scene.h"
#include "sculpt/libmeshtools/SceneGraph/SceneUnits.h"
#include "sculpt/libmeshtools/SceneGraph/SemanticDB.h"

#include <boost/make_shared.hpp>

namespace px {
namespace {

constexpr const char* lgAssertSourcePath = "Src/libmeshtools/SceneGraph/Scene";

bool IsReservedKey(const std::string& sKey)
{
    return sKey == "WorldUnits" || sKey == "WorldUnitsScale" || sKey == "SceneTransform" ||
           sKey == "WorldUnitIncrement";
}

struct RestoredObject {
    boost::shared_ptr<SceneObject> pObject;
    gsk::SerializerRecord* pRecord = nullptr;
};

double Volume(const Wm4::AxisAlignedBox3<float>& box)
{
    double dVolume = 1.0;
    for (int k = 0; k < 3; ++k)
        dVolume *= double(box.Max[k]) - double(box.Min[k]);
    return dVolume;
}

} // namespace

void Scene::Store(boost::shared_ptr<SceneArchive> pArchive)
{
    gsk::Serializer& serializer = pArchive->GetSerializer();
    gsk::SerializerRecord* pObjects = serializer.AddRecord("SceneObjects", "SceneObjects");
    pObjects->SetValue("WorldUnits", SceneUnits::Name(m_eWorldUnits));
    pObjects->SetValue("WorldUnitsScale", m_dWorldUnitsScale);
    pObjects->SetValue("SceneTransform", m_sceneTransform);
    pObjects->SetValue("WorldUnitIncrement", m_dWorldUnitIncrement);
    for (const auto& pObject : m_vObjects) {
        if (IsDecal(pObject) || pObject->IsEmpty())
            continue;
        const std::string sRecordName = pObject->GetRecordName();
        pObjects->SetValue(sRecordName, pObject->GetClassName());
        gsk::SerializerRecord* pRecord = serializer.AddRecord(sRecordName, sRecordName);
        pObject->Store(pArchive, pRecord);
    }
    gsk::DataStore::Block* pBlock = pArchive->NewBlock();
    gsk::BinarySerializer bytes;
    m_pSemanticDB->Store(bytes);
    pBlock->vData = bytes.Buffer();
    serializer.AddRecord("SemanticDB", "SemanticDB")->SetValue("BinaryBlockID", std::uint32_t(pBlock->nID));
}

namespace {

// Steps a to e of reading one object key: the type, a new object of it
// attached to the scene, its record and its own restore. Empty when any of
// them fails; the object then never joins the scene.
RestoredObject RestoreObject(const boost::shared_ptr<SceneArchive>& pArchive, gsk::SerializerRecord& objects,
                             const std::string& sKey, SOFactory& factory, const boost::shared_ptr<Scene>& pScene)
{
    std::string sClassName;
    if (!objects.GetValue(sKey, sClassName))
        return {};
    boost::shared_ptr<SceneObject> pObject = factory.Make(sClassName);
    if (!pObject)
        return {};
    pObject->AttachToScene(pScene);
    gsk::SerializerRecord* pRecord = pArchive->GetSerializer().FindRecordByName(sKey);
    if (!pRecord || !pObject->Restore(pArchive, pRecord)) {
        pObject->DetachFromScene();
        return {};
    }
    return {pObject, pRecord};
}

} // namespace

bool Scene::Restore(boost::shared_ptr<SceneArchive> pArchive, bool bStripTextures)
{
    gsk::Serializer& serializer = pArchive->GetSerializer();
    gsk::SerializerRecord* pObjects = serializer.FindRecordByName("SceneObjects");
    if (!pObjects)
        return false;
    std::string sUnits;
    if (pObjects->GetValue("WorldUnits", sUnits)) {
        m_eWorldUnits = SceneUnits::Parse(sUnits);
        pObjects->GetValue("WorldUnitsScale", m_dWorldUnitsScale, 1.0);
        pObjects->GetValue("WorldUnitIncrement", m_dWorldUnitIncrement, 0.25);
    }
    const bool bHaveTransform = pObjects->GetValue("SceneTransform", m_sceneTransform, m_sceneTransform);

    std::vector<std::string> vKeys;
    pObjects->GetValueNames(vKeys);
    std::vector<RestoredObject> vRestored;
    for (const std::string& sKey : vKeys) {
        if (IsReservedKey(sKey))
            continue;
        RestoredObject restored = RestoreObject(pArchive, *pObjects, sKey, *m_pFactory, shared_from_this());
        if (!restored.pObject)
            continue;
        const std::u16string sName = restored.pObject->GetName();
        auto pMeshSO = boost::dynamic_pointer_cast<MeshSO>(restored.pObject);
        if (bStripTextures && pMeshSO && pMeshSO->GetSurface()->GetNumUVLayers() > 0) {
            gsk::lgDebugPrint("WARNING: QVT found texture info and is stripping it!");
            pMeshSO->GetSurface()->ClearUVLayers();
            pMeshSO->GetSurface()->SetMaterials(nullptr);
        }
        AddSceneObject(restored.pObject, false);
        SetSceneObjectName(restored.pObject, sName, false);
        vRestored.push_back(restored);
    }
    for (const RestoredObject& restored : vRestored)
        restored.pObject->PostRestore(pArchive, restored.pRecord, nullptr);

    if (!vRestored.empty()) {
        boost::shared_ptr<SceneObject> pLargest = vRestored.front().pObject;
        double dLargest = Volume(pLargest->GetBoundingBox(true));
        for (const RestoredObject& restored : vRestored) {
            const double dVolume = Volume(restored.pObject->GetBoundingBox(true));
            if (dVolume > dLargest) {
                dLargest = dVolume;
                pLargest = restored.pObject;
            }
        }
        Select(pLargest, false, false);
        if (!bHaveTransform)
            for (const RestoredObject& restored : vRestored)
                if (auto pMeshSO = boost::dynamic_pointer_cast<MeshSO>(restored.pObject)) {
                    m_sceneTransform = pMeshSO->GetFileTransform();
                    break;
                }
    }

    std::uint32_t nBlockID = 0;
    gsk::SerializerRecord* pSemantic = serializer.FindRecordByName("SemanticDB");
    if (pSemantic && pSemantic->GetValue("BinaryBlockID", nBlockID, 0u)) {
        if (gsk::DataStore::Block* pBlock = pArchive->GetBlock(nBlockID)) {
            gsk::BinarySerializer bytes(pBlock->vData);
            if (!m_pSemanticDB->Restore(bytes))
                gsk::lgDebugPrint("[Scene::Restore] error restoring SemanticDB from binary block!\n");
        } else {
            gsk::lgDebugPrint("[Scene::Restore] could not find BinaryBlockID in SemanticDB record!\n");
        }
    }
    NotifySceneObjectChanged(nullptr, FlagSet(FlagSet::SceneRepopulated));
    return true;
}

bool Scene::Append(boost::shared_ptr<SceneArchive> pArchive)
{
    gsk::SerializerRecord* pObjects = pArchive->GetSerializer().FindRecordByName("SceneObjects");
    if (!pObjects)
        return false;
    std::string sUnits;
    const int nArchiveUnits = pObjects->GetValue("WorldUnits", sUnits) ? SceneUnits::Parse(sUnits) : m_eWorldUnits;
    gsk::MeshFileTransform archiveTransform = m_sceneTransform;
    if (!pObjects->GetValue("SceneTransform", archiveTransform, archiveTransform)) {
        lgASSERT(false);
        return false;
    }
    auto pImport = boost::make_shared<gsk::MeshTransform>();
    pImport->AppendTransform(archiveTransform.Inverse());
    gsk::MeshFileTransform unitScale;
    const double k = 1.0 / SceneUnits::ConversionFactor(nArchiveUnits, m_eWorldUnits);
    unitScale.vScale = {k, k, k};
    pImport->AppendTransform(unitScale);
    pImport->AppendTransform(m_sceneTransform);

    std::map<int, int> mapIDs;
    std::map<std::string, std::string> mapUUIDs;
    std::vector<std::string> vKeys;
    pObjects->GetValueNames(vKeys);
    std::vector<RestoredObject> vRestored;
    for (const std::string& sKey : vKeys) {
        if (IsReservedKey(sKey))
            continue;
        RestoredObject restored = RestoreObject(pArchive, *pObjects, sKey, *m_pFactory, shared_from_this());
        const boost::shared_ptr<SceneObject>& pObject = restored.pObject;
        if (!pObject)
            continue;
        const unsigned nNewID = SceneObject::AllocateID();
        mapIDs[int(pObject->GetID())] = int(nNewID);
        pObject->SetID(nNewID);
        const std::string sOldUUID = pObject->GetUUID();
        pObject->RegenerateUUID();
        mapUUIDs[sOldUUID] = pObject->GetUUID();
        if (auto pTransformable = boost::dynamic_pointer_cast<TransformableSceneObject>(pObject)) {
            Frame3f frame = pTransformable->GetLocalFrame();
            pTransformable->ApplyTransform(pImport);
            pImport->MapFrame(frame, true);
            pTransformable->SetLocalFrame(frame, false);
        }
        if (auto pMeshSO = boost::dynamic_pointer_cast<MeshSO>(pObject))
            pMeshSO->SetFileTransform(m_sceneTransform, false);
        const std::u16string sName = pObject->GetName();
        AddSceneObject(pObject, false);
        SetSceneObjectName(pObject, sName, false);
        vRestored.push_back(restored);
    }
    SORestoreRemap remap{&mapIDs, &mapUUIDs};
    for (const RestoredObject& restored : vRestored)
        restored.pObject->PostRestore(pArchive, restored.pRecord, &remap);
    for (const RestoredObject& restored : vRestored)
        NotifySceneObjectChanged(restored.pObject, FlagSet(FlagSet::ObjectAdded));
    return true;
}

} // namespace px
