#pragma once
// A named debug channel with two levels: its message level gates text (written
// at 1 or more), its mesh level gates debug mesh dumps (callers write at 1,
// their more detailed dumps at 2). The library defines "general",
// "volumetric" and "polycut", all at level 0, so nothing is written unless a
// developer raises a level.

#include <atomic>
#include <cstdint>
#include <iosfwd>
#include <set>
#include <string>
#include <vector>

namespace gsk {
class VFTriangleMesh;
}

namespace qvt_debug {

class debug_controller;
class debug_outputter;

class debug_channel
{
public:
    // Registers itself with the controller under its name; a null outputter
    // means the shared one.
    debug_channel(const std::string& name, int messageLevel, int meshLevel, debug_outputter* outputter);
    ~debug_channel();
    debug_channel(const debug_channel&) = delete;
    debug_channel& operator=(const debug_channel&) = delete;

    const std::string& name() const { return m_name; }
    int message_level() const { return m_messageLevel.load(std::memory_order_relaxed); }
    int mesh_level() const { return m_meshLevel.load(std::memory_order_relaxed); }
    void set_message_level(int level) { m_messageLevel.store(level, std::memory_order_relaxed); }
    void set_mesh_level(int level) { m_meshLevel.store(level, std::memory_order_relaxed); }
    debug_outputter* outputter() const { return m_outputter; }

    // Writes the mesh (or the sub-mesh of the listed triangles) as a numbered
    // OBJ file into the debug directory; on failure writes
    // "DEBUG FAILURE IN MESH WRITE : " and the name to the channel's stream.
    void write_mesh(const std::string& name, const gsk::VFTriangleMesh& mesh);
    void write_submesh(const std::string& name, const gsk::VFTriangleMesh& mesh,
                       const std::set<std::uint32_t>& triangles);
    void write_submesh(const std::string& name, const gsk::VFTriangleMesh& mesh,
                       const std::vector<std::uint32_t>& triangles);
    void report_mesh_failure(const std::string& name);

private:
    std::atomic<int> m_messageLevel;
    std::atomic<int> m_meshLevel;
    debug_outputter* m_outputter;
    debug_controller* m_controller;
    std::string m_name;
};

// The library's three channels: "general" gates every DebugPrintf message,
// "volumetric" and "polycut" the dumps of their algorithms.
debug_channel& general_channel();
debug_channel& volumetric_channel();
debug_channel& polycut_channel();

} // namespace qvt_debug

// The current stream of the channel's outputter.
std::ostream& DebugOutputStream(qvt_debug::debug_channel& channel);
