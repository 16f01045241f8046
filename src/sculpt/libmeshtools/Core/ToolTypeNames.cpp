#include "sculpt/libmeshtools/Core/Tool.h"

#include <iterator>

namespace px {
namespace {

// Printable names of the tool type codes, indexed by code; the gaps in the
// code list have none.
constexpr const char* kToolTypeNames[] = {
    "GENERIC_TOOL", // 0
    "DECAL_TOOL", // 1
    "FACE_SELECTION_TOOL", // 2
    nullptr, // 3
    "TOPOLOGY_SELECTION_TOOL", // 4
    "SMOOTH_BOUNDARY_TOOL", // 5
    "BRIDGE_TOOL", // 6
    "ERASE_TOOL", // 7
    "FACE_PLANAR_CUT_TOOL", // 8
    "DISCARD_TOOL", // 9
    "DRAGDROP_TOOL", // 10
    "DRAGDROP_SOLID_TOOL", // 11
    "REPLACE_TOOL", // 12
    "REDUCE_TOOL", // 13
    "REMESH_TOOL", // 14
    "VARIATIONAL_REMESH_TOOL", // 15
    "EXTRUDE_TOOL", // 16
    "EXTRACT_TOOL", // 17
    "HANDLE_TOOL", // 18
    "STITCH_BOUNDARY_TOOL", // 19
    "JOIN_BOUNDARY_TOOL", // 20
    "OFFSET_TOOL", // 21
    "FLIP_NORMALS_TOOL", // 22
    "SMOOTH_TOOL", // 23
    "DEFORM_TOOL", // 24
    "FACE_TRANSFORM_TOOL", // 25
    "FACE_VARIATIONAL_MOVE_TOOL", // 26
    nullptr, // 27
    "ATTRACT_TO_TARGET_TOOL", // 28
    "ALIGN_TO_TARGET_TOOL", // 29
    "MAKEPART_TOOL", // 30
    "MAKESOLIDPART_TOOL", // 31
    "MAKEPOLYGON_TOOL", // 32
    "BRUSH_TOOL", // 33
    "SURFACE_BRUSH_TOOL", // 34
    "SMOOTH_BRUSH_TOOL", // 35
    "VOLUME_BRUSH_TOOL", // 36
    "STAMP_TOOL", // 37
    "INSPECTOR_TOOL", // 38
    "WELD_CRACKS_TOOL", // 39
    "MIRROR_TOOL", // 40
    "BOOLEAN_TOOL", // 41
    "COMBINE_TOOL", // 42
    "SEPARATE_TOOL", // 43
    "DUPLICATE_SOTOOL", // 44
    "TRANSFORM_SOTOOL", // 45
    "SIMPLE_CUT_SOTOOL", // 46
    "ALIGN_SOTOOL", // 47
    "SEPARATE_SHELLS_TOOL", // 48
    "MAKE_SOLID_TOOL", // 49
    "CREATE_PRIMITIVE_TOOL", // 50
    "EXTRUDE_BOUNDARY_TOOL", // 51
    "MAKE_PATTERN_TOOL", // 52
    "HOLLOW_TOOL", // 53
    nullptr, // 54
    "CREATE_FACE_GROUP_TOOL", // 55
    "GENERATE_FACE_GROUPS_TOOL", // 56
    "CURVE_HANDLE_TOOL", // 57
    "HAIR_TOOL", // 58
    "FIT_PRIMITIVE_TOOL", // 59
    nullptr, // 60
    nullptr, // 61
    nullptr, // 62
    "STABILITY_TOOL", // 63
    "OVERHANG_TOOL", // 64
    "MEASURING_TOOL", // 65
    "STRENGTH_TOOL", // 66
    "SLICE_ANALYSIS_TOOL", // 67
    "THICKNESS_ANALYSIS_TOOL", // 68
    "ORIENTATION_TOOL", // 69
    "PRINT_BED_LAYOUT_TOOL", // 70
    "DEVIATION_ANALYSIS_TOOL", // 71
    "CLEARANCE_ANALYSIS_TOOL", // 72
    "CLASH_ANALYSIS_TOOL", // 73
    "REPAIR_NORMALS_TOOL", // 74
    "MESH_QUERY_TOOL", // 75
    nullptr, // 76
    "CREATE_ORIENTED_ELEMENT_TOOL", // 77
    "CREATE_INTERIOR_SURFACE_TOOL", // 78
    "EXTRACT_EXTERIOR_SURFACE_TOOL", // 79
    "SPLIT_NON_MANIFOLD_SURFACE_TOOL", // 80
};

} // namespace

std::string Tool::TypeToString(int nType)
{
    if (nType >= 0 && nType < int(std::size(kToolTypeNames)) && kToolTypeNames[nType])
        return kToolTypeNames[nType];
    return "HEY_YOU_NEED_TO_ADD_THIS_TYPE_TO_Tool::TypeToString";
}

} // namespace px
