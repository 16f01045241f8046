#pragma once
// The SDK's tool handles and their implementation bases, and the save
// operation: writes target meshes to a file in the format of its extension
// (".mix", ".obj", ".ply", ...).

#include "sculpt/pxsdk/Outcome.h"

#include <cstdint>
#include <memory>
#include <string>

namespace QPX {

class CONTEXT;
class MESH;
template <typename T>
class vec;

class PXI
{
public:
    virtual ~PXI() = default;
};

class IMP_PXI
{
public:
    virtual ~IMP_PXI() = default;
};

// The base of edit-tool implementations.
class IMP_EDIT : public IMP_PXI
{
public:
    ~IMP_EDIT() override = default;
};

class IMP_SAVE : public IMP_PXI
{
public:
    // Maps the path through the journal and journals its construction.
    IMP_SAVE(const char* pPath, CONTEXT* pContext);
    ~IMP_SAVE() override;
    OUTCOME set_target(const vec<MESH*>& meshes);
    // 0 text STL, 1 binary STL; other formats ignore it.
    OUTCOME set_format_modifier(std::uint32_t nModifier);
    // 0 to 3: none, centimeters, inches, millimeters.
    OUTCOME set_save_units(std::uint32_t nUnits);
    OUTCOME execute();
    std::uint32_t get_format_modifier() const { return m_nFormatModifier; }
    std::uint32_t get_save_units() const { return m_nSaveUnits; }
    vec<MESH*>& get_target() { return *m_pTargets; }

private:
    CONTEXT* m_pContext;
    std::string m_sPath;
    std::unique_ptr<vec<MESH*>> m_pTargets;
    std::uint32_t m_nFormatModifier = 0;
    std::uint32_t m_nSaveUnits = 3;
};

class PXI_SAVE : public PXI
{
public:
    PXI_SAVE(const char* pPath, CONTEXT* pContext);
    ~PXI_SAVE() override;
    PXI_SAVE(const PXI_SAVE&) = delete;
    PXI_SAVE& operator=(const PXI_SAVE&) = delete;
    OUTCOME set_target(const vec<MESH*>& meshes);
    OUTCOME set_format_modifier(std::uint32_t nModifier);
    OUTCOME set_save_units(std::uint32_t nUnits);
    OUTCOME execute();
    std::uint32_t get_format_modifier() const;
    std::uint32_t get_save_units() const;
    vec<MESH*>& get_target();
    IMP_SAVE* get_impl() const { return m_pImpl; }

private:
    IMP_SAVE* m_pImpl;
};

} // namespace QPX
