#pragma once
// The fixed, case-sensitive texts of one enumeration of the format, in both
// directions. Every enumeration text of the format comes from one table here.
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

class VexlEnumTable {
public:
    VexlEnumTable(std::initializer_list<std::pair<int, const wchar_t*>> entries, int fallback);
    // The text of a value; a value without text gives the empty text.
    const std::wstring& ToText(int value) const;
    // The value of a text; any other text gives the fallback.
    int FromText(const std::wstring& text) const;

private:
    std::vector<std::pair<int, std::wstring>> m_entries;
    int m_fallback;
};

namespace VexlEnums {
const VexlEnumTable& LensType();
const VexlEnumTable& ParameterStatus();
const VexlEnumTable& FilmBackUnit();
const VexlEnumTable& DistortionType();
const VexlEnumTable& ShotRotation();
const VexlEnumTable& ImagePlaneKind();
const VexlEnumTable& ImageMode();
const VexlEnumTable& XrefType();
const VexlEnumTable& LocatorMode();
const VexlEnumTable& Axis();
const VexlEnumTable& PointRelationType();
const VexlEnumTable& ConstraintStatus();
const VexlEnumTable& CameraConstraintKind();
const VexlEnumTable& MaskChannel();
const VexlEnumTable& ImageFrameStatus();
const VexlEnumTable& MarkerKind();
const VexlEnumTable& MarkerDimension();
const VexlEnumTable& MarkerTm();
const VexlEnumTable& ContourMaskType();
const VexlEnumTable& LookupTableChannel();
const VexlEnumTable& HotSpotTg();
const VexlEnumTable& URLAddressType();
const VexlEnumTable& RenderAreaKind();
const VexlEnumTable& LinearUnit();
const VexlEnumTable& AngularUnit();
const VexlEnumTable& UpAxis();
const VexlEnumTable& PanoramaFormat();
const VexlEnumTable& PanoramaImageFormat();
const VexlEnumTable& PanoramaSfLevel();
const VexlEnumTable& PanoramaRenderMode();
const VexlEnumTable& PanoramaInterpolation();
const VexlEnumTable& PanoramaCx();
const VexlEnumTable& KeyPointType();
const VexlEnumTable& GisDatum();
}

#define VEXL_DEFINE_ENUM_TEXT(Owner, Word, Table)                                                                      \
    const std::wstring& Owner::Word##ToText(int value) { return VexlEnums::Table().ToText(value); }                    \
    int Owner::Word##FromText(const std::wstring& text) { return VexlEnums::Table().FromText(text); }
