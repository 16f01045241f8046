#pragma once
// The SDK's option records: plain data blocks that copy construction and
// assignment copy. Setters check their values and keep the stored one on
// refusal (5 out of range, 49 an inconsistent slicing strategy: counts are
// used with a negative edge length, derived from a positive one).

#include "sculpt/pxsdk/Outcome.h"

#include "platform/wildmagic4/Wm4/Wm4Vector3.h"

#include <cstdint>
#include <vector>

namespace QPX {

template <typename T>
class vec;

class VOLBRUSH_SETTINGS
{
public:
    // Strength, depth and the refinement values default to the brush
    // kind's operation defaults.
    explicit VOLBRUSH_SETTINGS(std::int32_t nBrushKind);
    VOLBRUSH_SETTINGS(const VOLBRUSH_SETTINGS& other);
    VOLBRUSH_SETTINGS& operator=(const VOLBRUSH_SETTINGS& other);
    virtual ~VOLBRUSH_SETTINGS();

    OUTCOME set_brush_type(std::int32_t nKind);
    OUTCOME set_falloff_type(std::int32_t nType);
    OUTCOME set_radius(float fRadius);
    OUTCOME set_strength(float fStrength);
    OUTCOME set_depth(float fDepth);
    OUTCOME enable_refinement(bool bEnable);
    OUTCOME set_refinement(float fRefinement);
    OUTCOME set_reduction(float fReduction);
    OUTCOME set_refine_smoothing(float fSmoothing);
    OUTCOME set_adaptive_refinement(bool bAdaptive);
    OUTCOME set_hold_boundary(bool bHold);
    OUTCOME set_preserve_groups(bool bPreserve);
    OUTCOME set_connected_mesh_brush(bool bConnected);
    OUTCOME set_restrict_to_group(bool bRestrict);

    std::int32_t get_brush_type() const;
    std::int32_t get_falloff_type() const;
    float get_radius() const;
    float get_strength() const;
    float get_depth() const;
    bool get_enable_refinement() const;
    float get_refinement() const;
    float get_reduction() const;
    float get_refine_smoothing() const;
    bool get_adaptive_refinement() const;
    bool get_hold_boundary() const;
    bool get_preserve_groups() const;
    bool get_connected_mesh_brush() const;
    bool get_restrict_to_group() const;

private:
    struct Data;
    Data* m_pData;
};

class INTERIOR_OPTIONS
{
public:
    INTERIOR_OPTIONS();
    INTERIOR_OPTIONS(const INTERIOR_OPTIONS& other);
    INTERIOR_OPTIONS& operator=(const INTERIOR_OPTIONS& other);
    virtual ~INTERIOR_OPTIONS();
    OUTCOME set_offset_distance(float fDistance);
    OUTCOME set_mesh_resolution(std::int32_t nResolution);
    OUTCOME set_solid_resolution(std::int32_t nResolution);
    float get_offset_distance() const;
    std::int32_t get_mesh_resolution() const;
    std::int32_t get_solid_resolution() const;

private:
    struct Data;
    Data* m_pData;
};

class BLOCK_OPTIONS
{
public:
    BLOCK_OPTIONS();
    BLOCK_OPTIONS(const BLOCK_OPTIONS& other);
    BLOCK_OPTIONS& operator=(const BLOCK_OPTIONS& other);
    virtual ~BLOCK_OPTIONS();
    OUTCOME set_slicing_strategy(std::int32_t nX, std::int32_t nY, std::int32_t nZ, float fEdgeLength);
    OUTCOME set_x_width(float fWidth);
    OUTCOME set_y_width(float fWidth);
    OUTCOME set_z_width(float fWidth);
    void get_slicing_strategy(std::int32_t& nX, std::int32_t& nY, std::int32_t& nZ, float& fEdgeLength) const;
    float get_x_width() const;
    float get_y_width() const;
    float get_z_width() const;

private:
    struct Data;
    Data* m_pData;
};

class CYLINDER_OPTIONS
{
public:
    CYLINDER_OPTIONS();
    CYLINDER_OPTIONS(const CYLINDER_OPTIONS& other);
    CYLINDER_OPTIONS& operator=(const CYLINDER_OPTIONS& other);
    virtual ~CYLINDER_OPTIONS();
    OUTCOME set_slicing_strategy(std::int32_t nRadialSlices, float fEdgeLength);
    OUTCOME set_num_stacks(std::int32_t nStacks);
    OUTCOME set_height(float fHeight);
    OUTCOME set_base_radius(float fRadius);
    OUTCOME set_top_radius(float fRadius);
    OUTCOME set_cap_base(bool bCap);
    OUTCOME set_cap_top(bool bCap);
    void get_slicing_strategy(std::int32_t& nRadialSlices, float& fEdgeLength) const;
    std::int32_t get_num_stacks() const;
    float get_height() const;
    float get_base_radius() const;
    float get_top_radius() const;
    bool get_cap_base() const;
    bool get_cap_top() const;
    std::int32_t get_effective_num_slices() const;
    std::int32_t get_effective_num_stacks() const;

private:
    struct Data;
    Data* m_pData;
};

class EXTRUDE_OPTIONS
{
public:
    EXTRUDE_OPTIONS();
    EXTRUDE_OPTIONS(const EXTRUDE_OPTIONS& other);
    EXTRUDE_OPTIONS& operator=(const EXTRUDE_OPTIONS& other);
    virtual ~EXTRUDE_OPTIONS();
    // Caps need a closed planar polyline.
    OUTCOME set_polyline(const vec<Wm4::Vector3<float>>& vPoints, bool bClosed);
    OUTCOME set_slicing_strategy(std::int32_t nSegmentSlices, float fEdgeLength);
    OUTCOME set_num_stacks(std::int32_t nStacks);
    OUTCOME set_height(float fHeight);
    OUTCOME set_direction(const Wm4::Vector3<float>& vDirection);
    OUTCOME set_cap_base(bool bCap);
    OUTCOME set_cap_top(bool bCap);
    void get_slicing_strategy(std::int32_t& nSegmentSlices, float& fEdgeLength) const;
    std::int32_t get_num_stacks() const;
    float get_height() const;
    Wm4::Vector3<float> get_direction() const;
    bool get_cap_base() const;
    bool get_cap_top() const;
    bool is_polyline_closed() const;
    OUTCOME get_polyline(vec<Wm4::Vector3<float>>& vPoints) const;

private:
    struct Data;
    Data* m_pData;
};

class PLANE_OPTIONS
{
public:
    PLANE_OPTIONS();
    PLANE_OPTIONS(const PLANE_OPTIONS& other);
    PLANE_OPTIONS& operator=(const PLANE_OPTIONS& other);
    virtual ~PLANE_OPTIONS();
    OUTCOME set_slicing_strategy(std::int32_t nX, std::int32_t nY, float fEdgeLength);
    OUTCOME set_x_width(float fWidth);
    OUTCOME set_y_width(float fWidth);
    void get_slicing_strategy(std::int32_t& nX, std::int32_t& nY, float& fEdgeLength) const;
    float get_x_width() const;
    float get_y_width() const;

private:
    struct Data;
    Data* m_pData;
};

class SPHERE_OPTIONS
{
public:
    SPHERE_OPTIONS();
    SPHERE_OPTIONS(const SPHERE_OPTIONS& other);
    SPHERE_OPTIONS& operator=(const SPHERE_OPTIONS& other);
    virtual ~SPHERE_OPTIONS();
    OUTCOME set_slicing_strategy(std::int32_t nSlices, bool bGeodesic, float fEdgeLength);
    OUTCOME set_radius(float fRadius);
    void get_slicing_strategy(std::int32_t& nSlices, bool& bGeodesic, float& fEdgeLength) const;
    float get_radius() const;
    std::int32_t get_effective_num_slices() const;

private:
    struct Data;
    Data* m_pData;
};

} // namespace QPX
