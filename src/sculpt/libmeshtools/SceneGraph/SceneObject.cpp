#include "sculpt/libmeshtools/SceneGraph/SceneObject.h"

#include "sculpt/libgeometry/base/lgAssert.h"
#include "sculpt/libgeometry/geometry/SerializerRecord.h"
#include "sculpt/libmeshtools/SceneGraph/Scene.h"

#include <boost/uuid/random_generator.hpp>
#include <boost/uuid/uuid_io.hpp>

#include <charconv>
#include <cstdio>
#include <limits>

namespace px {
namespace {

constexpr const char* lgAssertSourcePath = "Src/libmeshtools/SceneGraph/SceneObject";

// Scene objects are created and restored on the scene's one thread, so the
// counter needs no lock. It is never reset: IDs stay unique in a process.
unsigned g_nNextSceneObjectID = 1;

std::string NewUUID()
{
    boost::uuids::random_generator generator;
    return boost::uuids::to_string(generator());
}

std::u16string Widen(const std::string& sText)
{
    std::u16string sWide;
    sWide.reserve(sText.size());
    for (char c : sText)
        sWide.push_back(char16_t(std::int16_t(static_cast<signed char>(c))));
    return sWide;
}

// Digits and commas only, at least one of each, no two commas in a row.
bool IsCodeUnitList(const std::string& sText)
{
    bool bDigit = false;
    bool bComma = false;
    char cPrevious = 0;
    for (char c : sText) {
        if (c == ',') {
            if (cPrevious == ',')
                return false;
            bComma = true;
        } else if (c >= '0' && c <= '9') {
            bDigit = true;
        } else {
            return false;
        }
        cPrevious = c;
    }
    return bDigit && bComma;
}

// Reads the comma-terminated code units; false when a token is empty, too
// large, or digits follow the last comma.
bool DecodeCodeUnits(const std::string& sText, std::u16string& sName)
{
    std::size_t nStart = 0;
    for (std::size_t i = 0; i < sText.size(); ++i) {
        if (sText[i] != ',')
            continue;
        std::uint64_t nValue = 0;
        const char* pFirst = sText.data() + nStart;
        const char* pLast = sText.data() + i;
        auto [pEnd, ec] = std::from_chars(pFirst, pLast, nValue);
        if (pFirst == pLast || ec != std::errc() || pEnd != pLast)
            return false;
        sName.push_back(char16_t(nValue & 0xFFFF));
        nStart = i + 1;
    }
    return nStart == sText.size();
}

} // namespace

SceneObject::SceneObject() : m_nID(AllocateID()), m_sUUID(NewUUID())
{
    m_sName = u"SceneObject" + Widen(std::to_string(m_nID));
}

SceneObject::~SceneObject() = default;

unsigned SceneObject::AllocateID() { return g_nNextSceneObjectID++; }

void SceneObject::AttachToScene(boost::shared_ptr<Scene> pScene)
{
    m_pScene = pScene;
    m_sName = Widen(GetClassName() + std::to_string(m_nID));
}

std::string SceneObject::GetClassName() const { return "SceneObject"; }

bool SceneObject::ProjectToSurface(const Frame3f& in, Frame3f& out)
{
    out = in;
    return true;
}

bool SceneObject::IsMeshObject() const { return false; }

bool SceneObject::IsInside(const Wm4::Vector3<float>&) { return false; }

float SceneObject::FindNearestPoint(const Wm4::Vector3<float>&, Wm4::Vector3<float>&)
{
    return std::numeric_limits<float>::max();
}

void SceneObject::SetVisible(bool bVisible) { m_bVisible = bVisible; }

void SceneObject::DetachFromScene()
{
    m_sigHistoryNode.disconnect_all_slots();
    m_sigChanged.disconnect_all_slots();
    m_pScene.reset();
}

void SceneObject::ApplyHistoryNode(boost::shared_ptr<SOHistoryNode>, bool)
{
    // Only classes that record history can replay it.
    gsk::lgRaiseDevelError();
}

void SceneObject::Store(boost::shared_ptr<SceneArchive>, gsk::SerializerRecord* pRecord)
{
    pRecord->SetValue("SceneObjectID", std::uint32_t(m_nID));
    pRecord->SetValue("SceneObjectUUID", m_sUUID);
    pRecord->SetValue("SceneObjectStringID", EncodeName());
    pRecord->SetValue("Visibility", std::int32_t(m_bVisible ? 1 : 0));
}

bool SceneObject::Restore(boost::shared_ptr<SceneArchive>, gsk::SerializerRecord* pRecord)
{
    std::uint32_t nID = 0;
    const bool bHaveID = pRecord->GetValue("SceneObjectID", nID, 0u);
    m_nID = nID;
    // Later objects must never reuse a restored ID; the sum wraps at the top
    // of the range, which leaves the counter alone.
    if (g_nNextSceneObjectID < m_nID + 1u)
        g_nNextSceneObjectID = m_nID + 1u;
    m_sName = Widen(GetClassName() + std::to_string(m_nID));

    std::string sUUID;
    m_sUUID = pRecord->GetValue("SceneObjectUUID", sUUID) ? sUUID : NewUUID();

    std::string sName;
    if (pRecord->GetValue("SceneObjectStringID", sName))
        DecodeName(sName);

    std::int32_t nVisible = 1;
    if (pRecord->GetValue("Visibility", nVisible, 1))
        m_bVisible = nVisible != 0;
    return bHaveID;
}

bool SceneObject::PostRestore(boost::shared_ptr<SceneArchive>, gsk::SerializerRecord*, SORestoreRemap*)
{
    return true;
}

bool SceneObject::IsEmpty() const { return false; }

void SceneObject::RegenerateUUID() { m_sUUID = NewUUID(); }

void SceneObject::SetNameFromString(const std::string& sName) { m_sName = Widen(sName); }

std::string SceneObject::EncodeName() const
{
    std::string sText;
    for (char16_t c : m_sName) {
        sText += std::to_string(unsigned(c));
        sText += ',';
    }
    return sText;
}

void SceneObject::DecodeName(const std::string& sText)
{
    if (!IsCodeUnitList(sText)) {
        SetNameFromString(sText);
        return;
    }
    std::u16string sName;
    if (!DecodeCodeUnits(sText, sName)) {
        lgASSERT(false);
        return;
    }
    m_sName = sName;
}

std::string SceneObject::GetRecordName() const
{
    char sDigits[16];
    std::snprintf(sDigits, sizeof(sDigits), "%06u", m_nID);
    return GetClassName() + sDigits;
}

boost::shared_ptr<Scene> SceneObject::GetScene() const { return m_pScene.lock(); }

bool SceneObject::IsHistoryLocked() const
{
    boost::shared_ptr<Scene> pScene = GetScene();
    return !pScene || pScene->IsHistoryStepping();
}

void SceneObject::NotifyChanged(const SOChangedFlagSet& flags)
{
    // The next element is taken before each call, so a listener may remove
    // itself while it is being told.
    for (auto it = m_listeners.begin(); it != m_listeners.end();) {
        IListener* pListener = *it++;
        pListener->OnSceneObjectChanged(this, flags);
    }
    m_sigChanged(shared_from_this(), flags);
}

void SceneObject::RequestRemoval() { NotifyChanged(SOChangedFlagSet(SOChangedFlagSet::SO_REMOVE_REQUESTED)); }

void SceneObject::AddListener(IListener* pListener) { m_listeners.insert(pListener); }

void SceneObject::RemoveListener(IListener* pListener) { m_listeners.erase(pListener); }

} // namespace px
