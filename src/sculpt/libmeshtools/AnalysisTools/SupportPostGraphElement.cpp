#include "sculpt/libmeshtools/AnalysisTools/SupportPostGraphElement.h"

#include "sculpt/libgeometry/base/BinarySerializer.h"
#include "sculpt/libgeometry/base/lgAssert.h"
#include "sculpt/libgeometry/fabrication/SupportPostGraph.h"
#include "sculpt/libmeshtools/SceneGraph/MeshSO.h"

#include <boost/make_shared.hpp>

namespace px {
namespace {

constexpr const char* lgAssertSourcePath = "Src/libmeshtools/AnalysisTools/SupportPostGraphElement";

} // namespace

std::string SupportPostGraphElement::TypeName() const { return "SupportPostGraphElement"; }

IStorableElement* SupportPostGraphElement::Clone() const
{
    auto* pClone = new SupportPostGraphElement();
    pClone->m_pGraph = m_pGraph;
    return pClone;
}

bool SupportPostGraphElement::IsStorable() const { return true; }

void SupportPostGraphElement::Store(gsk::BinarySerializer& serializer)
{
    serializer.WriteByte(m_pGraph ? 1 : 0);
    if (m_pGraph)
        m_pGraph->Store(serializer);
}

bool SupportPostGraphElement::Restore(gsk::BinarySerializer& serializer)
{
    if (serializer.BytesRemaining() < 1)
        return false;
    std::uint8_t nPresent = 0;
    serializer.ReadByte(nPresent);
    if (nPresent == 0)
        return true;
    // Read into a graph of its own first: a damaged block never leaves a
    // partial graph behind.
    auto pGraph = boost::make_shared<gsk::SupportPostGraph>();
    if (!pGraph->Restore(serializer))
        return false;
    m_pGraph = pGraph;
    return true;
}

void SupportPostGraphElement::SetTarget(boost::shared_ptr<SceneObject> pObject)
{
    m_pTargetObject = boost::dynamic_pointer_cast<MeshSO>(pObject);
    lgASSERT(m_pTargetObject);
    if (!m_pTargetObject || !m_pGraph)
        return;
    // The graph follows the object's transforms for as long as it lives; the
    // handler holds no pointer to this element.
    const boost::weak_ptr<gsk::SupportPostGraph> pGraph = m_pGraph;
    m_pTargetObject->m_sigTransformed.connect(
        [pGraph](boost::shared_ptr<TransformableSceneObject>, boost::shared_ptr<gsk::MeshTransform> pTransform,
                 bool bForward) {
            if (boost::shared_ptr<gsk::SupportPostGraph> p = pGraph.lock())
                p->Transform(*pTransform, bForward);
        });
}

} // namespace px
