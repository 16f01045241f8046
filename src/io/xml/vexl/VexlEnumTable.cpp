#include "io/xml/vexl/VexlEnumTable.h"

VexlEnumTable::VexlEnumTable(std::initializer_list<std::pair<int, const wchar_t*>> entries, int fallback)
    : m_fallback(fallback)
{
    for (const auto& entry : entries)
        m_entries.emplace_back(entry.first, entry.second);
}

const std::wstring& VexlEnumTable::ToText(int value) const
{
    static const std::wstring empty;
    for (const auto& entry : m_entries)
        if (entry.first == value)
            return entry.second;
    return empty;
}

int VexlEnumTable::FromText(const std::wstring& text) const
{
    for (const auto& entry : m_entries)
        if (!entry.second.empty() && entry.second == text)
            return entry.first;
    return m_fallback;
}

#define VEXL_TABLE(Name, Fallback, ...)                                                                                \
    const VexlEnumTable& Name()                                                                                        \
    {                                                                                                                  \
        static const VexlEnumTable table({__VA_ARGS__}, Fallback);                                                     \
        return table;                                                                                                  \
    }

namespace VexlEnums {
VEXL_TABLE(LensType, 1, {1, L"recti"}, {2, L"feff"}, {3, L"fefs"}, {4, L"fec"}, {5, L"fecs"}, {6, L"sunex"})
VEXL_TABLE(ParameterStatus, 0, {1, L"k"}, {2, L"c"}, {3, L"v"}, {4, L"i"}, {5, L"u"}, {6, L"s"})
VEXL_TABLE(FilmBackUnit, 1, {1, L"mm"}, {2, L"in"})
VEXL_TABLE(DistortionType, 1, {1, L"disto3d"}, {2, L"disto234d"}, {3, L"disto35d"}, {4, L"disto3i"},
           {5, L"disto234i"}, {6, L"disto35i"}, {7, L"disto357i"}, {8, L"disto357d"}, {9, L"disto357d_tg2"})
VEXL_TABLE(ShotRotation, 1, {1, L"n"}, {2, L"r90cw"}, {3, L"r180"}, {4, L"r90ccw"})
VEXL_TABLE(ImagePlaneKind, 1, {1, L"pln"}, {2, L"cube"}, {3, L"cyl"}, {4, L"ccyl"}, {5, L"sph"}, {6, L"nadir"})
VEXL_TABLE(ImageMode, 1, {1, L"n"}, {2, L"e"}, {3, L"o"})
VEXL_TABLE(XrefType, 0, {1, L"refproject"}, {2, L"markers2D"}, {3, L"locators"}, {4, L"l_colors"}, {5, L"mesh"},
           {6, L"proxymesh"}, {7, L"project"}, {8, L"project_thumbnail"})
VEXL_TABLE(LocatorMode, 3, {1, L"n"}, {2, L"k"}, {3, L"p"}, {4, L"a"})
VEXL_TABLE(Axis, 0, {1, L"x"}, {2, L"y"}, {3, L"z"})
VEXL_TABLE(PointRelationType, 0, {1, L"x"}, {2, L"y"}, {3, L"z"}, {4, L"c"}, {5, L"a"}, {6, L"p"}, {7, L"d"})
VEXL_TABLE(ConstraintStatus, 1, {1, L"u"}, {2, L"e"}, {3, L"k"})
VEXL_TABLE(CameraConstraintKind, 1, {1, L"f"}, {2, L"pan"}, {3, L"pln"}, {4, L"d"}, {5, L"fix"}, {6, L"pos"})
VEXL_TABLE(MaskChannel, 2, {1, L"a"}, {2, L"r"}, {3, L"g"}, {4, L"b"})
VEXL_TABLE(ImageFrameStatus, 1, {1, L"na"}, {2, L"f"}, {3, L"r"}, {4, L"b"}, {5, L"l"}, {6, L"u"}, {7, L"d"})
VEXL_TABLE(MarkerKind, 6, {1, L"b"}, {2, L"i"}, {3, L"a"}, {4, L"e"}, {5, L"p"}, {6, L"s"}, {7, L"m"}, {8, L"f"})
VEXL_TABLE(MarkerDimension, 1, {1, L"2d"}, {2, L"3d"})
VEXL_TABLE(MarkerTm, 1, {1, L"n"}, {2, L"fw"}, {3, L"bw"}, {4, L"bd"})
VEXL_TABLE(ContourMaskType, 0, {1, L"p2d"}, {2, L"p3d"})
VEXL_TABLE(LookupTableChannel, 1, {1, L"l"}, {2, L"r"}, {3, L"g"}, {4, L"b"})
VEXL_TABLE(HotSpotTg, 1, {1, L"same"}, {2, L"new"}, {3, L"name"}, {4, L"plug"}, {5, L"play"})
VEXL_TABLE(URLAddressType, 0, {1, L"http"}, {2, L"mail"}, {3, L"ftp"}, {4, L"other"})
VEXL_TABLE(RenderAreaKind, 1, {1, L"pln"}, {2, L"cyl"}, {3, L"sph"})
VEXL_TABLE(LinearUnit, 3, {1, L"mm"}, {2, L"cm"}, {3, L"m"}, {4, L"km"}, {5, L"in"}, {6, L"ft"}, {7, L"yd"},
           {8, L"mi"})
VEXL_TABLE(AngularUnit, 1, {1, L"deg"}, {2, L"rad"})
VEXL_TABLE(UpAxis, 2, {1, L"xvector"}, {2, L"yvector"}, {3, L"zvector"}, {4, L"mxvector"}, {5, L"myvector"},
           {6, L"mzvector"})
VEXL_TABLE(PanoramaFormat, 9, {1, L"qt4"}, {2, L"qt5"}, {3, L"sw3d"}, {4, L"vrml"}, {5, L"cube"}, {6, L"cyl"},
           {7, L"ccyl"}, {8, L"sph"}, {9, L"pln"}, {10, L"ivpsph"}, {11, L"ivpcyl"}, {12, L"ivpcube"})
VEXL_TABLE(PanoramaImageFormat, 1, {1, L"jpg"}, {2, L"psd"}, {3, L"iff"}, {4, L"pic"}, {5, L"png"}, {6, L"ppm"},
           {7, L"sgi"}, {8, L"tga"}, {9, L"tif"}, {10, L"ivp"}, {11, L"spiv"}, {12, L"exr"}, {13, L"hdr"})
VEXL_TABLE(PanoramaSfLevel, 1, {1, L"none"}, {2, L"normal"}, {3, L"more"}, {4, L"most"})
VEXL_TABLE(PanoramaRenderMode, 3, {1, L"smart"}, {2, L"blnd"}, {3, L"warp"}, {4, L"ext"})
VEXL_TABLE(PanoramaInterpolation, 2, {1, L"nearest"}, {2, L"bilinear"}, {3, L"bicubic"}, {4, L"mitchell"},
           {5, L"lanczos3"}, {6, L"lanczos4"}, {7, L"lanczos5"})
VEXL_TABLE(PanoramaCx, 2, {1, L"num"}, {2, L"rz"})
VEXL_TABLE(KeyPointType, 1, {1, L"2d"}, {2, L"3d"})
VEXL_TABLE(GisDatum, 0, {1, L"WGS84"})
}
