#include "io/xml/vexl/CvexlElement.h"

#include "io/xml/CxmlAttribute.h"
#include "io/xml/vexl/CvexlDocument.h"
#include "io/xml/vexl/VexlSchema.h"

#include <stdexcept>

CvexlElement::~CvexlElement()
{
    if (m_registry)
        m_registry->Unregister(this);
}

bool CvexlElement::AllFieldsDefault() const
{
    for (const auto& field : Describe().Fields())
        if (field.isDefault && !field.isDefault(*this))
            return false;
    return true;
}

bool CvexlElement::IsEmpty() const { return Describe().EmptyWhenDefault() && AllFieldsDefault(); }

void CvexlElement::WriteAttributes(CxmlFormatter& formatter) const
{
    for (const auto& field : Describe().Fields())
        if (field.write)
            field.write(*this, formatter);
}

void CvexlElement::ReadAttributes(const CxmlElement& generic, CvexlDocument* document, IndexRangeBudget* budget)
{
    const auto& fields = Describe().Fields();
    for (int i = 0; i < generic.GetAttributeCount(); ++i) {
        const CxmlAttribute& attribute = *generic.GetAttribute(i);
        bool known = false;
        for (const auto& field : fields) {
            if (!field.name.empty() && field.name == attribute.GetName()) {
                field.read(*this, attribute.GetValue(), document, budget);
                known = true;
                break;
            }
        }
        if (!known)
            AddAttribute(attribute);
    }
}

bool CvexlElement::CopyFrom(const CvexlElement& other, bool deep)
{
    if (&other == this)
        return true;
    const VexlSchemaBase& schema = Describe();
    for (const auto& field : schema.Fields())
        field.copy(*this, other);
    if (deep)
        for (const auto& child : schema.Children())
            child.deepCopy(*this, other);
    return true;
}

void CvexlElement::OnChildRemoved(CxmlElement* child)
{
    for (const auto& kind : Describe().Children())
        kind.forget(*this, child);
}

void VexlThrowBadSubscript() { throw std::out_of_range("invalid vector<T> subscript"); }

template <class Type>
Type VexlValueAt(const std::vector<Type>& values, int index)
{
    if (index < 0 || static_cast<size_t>(index) >= values.size())
        throw std::out_of_range("invalid vector<T> subscript");
    return values[static_cast<size_t>(index)];
}
template int VexlValueAt<int>(const std::vector<int>&, int);
template unsigned int VexlValueAt<unsigned int>(const std::vector<unsigned int>&, int);
