#pragma once
#include "io/xml/vexl/CvexlElement.h"
#include "io/xml/vexl/VexlEnums.h"

#include <cstdint>
#include <string>
#include <vector>

class CvexlPosition;

// A relation tying locators together ("PREL").
class CvexlPointRelation : public CvexlElement {
    VEXL_ELEMENT(CvexlPointRelation, L"PREL")
    VEXL_TEXT(Label)
    VEXL_VALUE(int, Rs, 0)
    VEXL_VALUE(int, Type, 0)
    VEXL_VALUE(int, Status, 1)
    VEXL_VALUE(double, Value, 0.0)
    VEXL_VALUE_LIST(int, LocatorId, LocatorIds)
    VEXL_VALUE(bool, Ef, true)
    VEXL_SLOT(CvexlPosition, Position)
    VEXL_ENUM_TEXT(Type)
    VEXL_ENUM_TEXT(Status)
};
