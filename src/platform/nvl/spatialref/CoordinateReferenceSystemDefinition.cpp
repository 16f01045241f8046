#include "platform/nvl/spatialref/CoordinateReferenceSystemDefinition.h"

#include "platform/nvl/spatialref/detail/CrsCatalogue.h"

namespace Norvel::Infrastructure::SpatialReference {

Status CoordinateReferenceSystemDefinition::Load(std::wstring_view code,
                                                 CoordinateReferenceSystemDefinition** definition)
{
    if (definition == nullptr) return STATUS_BAD_ARGUMENT;
    *definition = nullptr;
    auto entry = detail::resolveCrs(code);
    if (!entry) return STATUS_UNKNOWN_CODE;
    auto* loaded = new CoordinateReferenceSystemDefinition();
    loaded->m_code = std::move(entry->code);
    loaded->m_description = std::move(entry->description);
    loaded->m_epsg = entry->epsg;
    loaded->m_type = entry->type;
    loaded->m_unit = entry->unit;
    *definition = loaded;
    return STATUS_OK;
}

Status CoordinateReferenceSystemDefinition::GetType(int& type) const
{
    type = m_type;
    return STATUS_OK;
}

Status CoordinateReferenceSystemDefinition::GetUnitCode(UnitCode& unit) const
{
    unit = m_unit;
    return STATUS_OK;
}

} // namespace Norvel::Infrastructure::SpatialReference
