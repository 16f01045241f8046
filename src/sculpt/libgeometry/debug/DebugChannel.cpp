#include "sculpt/libgeometry/debug/DebugChannel.h"

#include "sculpt/libgeometry/debug/DebugController.h"
#include "sculpt/libgeometry/debug/DebugOutput.h"
#include "sculpt/libgeometry/debug/DebugPrintf.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <ostream>

namespace qvt_debug {
namespace {

// Guards the name map: channels register during static initialisation, and
// the control calls may come from any thread.
std::mutex& controllerLock()
{
    static std::mutex lock;
    return lock;
}

constexpr const char kMeshWriteFailure[] = "DEBUG FAILURE IN MESH WRITE : ";

} // namespace

debug_controller::debug_controller() = default;
debug_controller::~debug_controller() = default;

bool debug_controller::set_message_level(const std::string& name, int level)
{
    debug_channel* channel = find_channel(name);
    if (!channel)
        return false;
    channel->set_message_level(level);
    return true;
}

bool debug_controller::set_mesh_level(const std::string& name, int level)
{
    debug_channel* channel = find_channel(name);
    if (!channel)
        return false;
    channel->set_mesh_level(level);
    return true;
}

void debug_controller::set_all_message_levels(int level)
{
    std::lock_guard<std::mutex> guard(controllerLock());
    for (auto& entry : m_channels)
        entry.second->set_message_level(level);
}

void debug_controller::set_all_mesh_levels(int level)
{
    std::lock_guard<std::mutex> guard(controllerLock());
    for (auto& entry : m_channels)
        entry.second->set_mesh_level(level);
}

debug_channel* debug_controller::find_channel(const std::string& name) const
{
    std::lock_guard<std::mutex> guard(controllerLock());
    const auto found = m_channels.find(name);
    return found == m_channels.end() ? nullptr : found->second;
}

void debug_controller::register_channel(debug_channel* channel)
{
    std::lock_guard<std::mutex> guard(controllerLock());
    m_channels[channel->name()] = channel;
}

debug_controller* get_controller()
{
    static debug_controller controller;
    return &controller;
}

debug_channel::debug_channel(const std::string& name, int messageLevel, int meshLevel, debug_outputter* outputter)
    : m_messageLevel(messageLevel), m_meshLevel(meshLevel), m_outputter(outputter ? outputter : get_outputter()),
      m_controller(get_controller()), m_name(name)
{
    m_controller->register_channel(this);
}

// Channels live until program exit; the controller keeps its entry, as no
// control call runs after the static objects are gone.
debug_channel::~debug_channel() = default;

void debug_channel::write_mesh(const std::string& name, const gsk::VFTriangleMesh& mesh)
{
    if (!m_outputter->write_mesh(name, mesh))
        report_mesh_failure(name);
}

void debug_channel::write_submesh(const std::string& name, const gsk::VFTriangleMesh& mesh,
                                  const std::set<std::uint32_t>& triangles)
{
    write_submesh(name, mesh, std::vector<std::uint32_t>(triangles.begin(), triangles.end()));
}

void debug_channel::write_submesh(const std::string& name, const gsk::VFTriangleMesh& mesh,
                                  const std::vector<std::uint32_t>& triangles)
{
    if (!m_outputter->write_submesh(name, mesh, triangles))
        report_mesh_failure(name);
}

void debug_channel::report_mesh_failure(const std::string& name)
{
    m_outputter->write((kMeshWriteFailure + name).c_str());
}

namespace {
debug_channel g_general("general", 0, 0, nullptr);
debug_channel g_volumetric("volumetric", 0, 0, nullptr);
debug_channel g_polycut("polycut", 0, 0, nullptr);
} // namespace

debug_channel& general_channel() { return g_general; }
debug_channel& volumetric_channel() { return g_volumetric; }
debug_channel& polycut_channel() { return g_polycut; }

} // namespace qvt_debug

std::ostream& DebugOutputStream(qvt_debug::debug_channel& channel)
{
    return channel.outputter()->stream();
}

int DebugPrintf(const char* format, ...)
{
    if (!qvt_debug::general_messages_enabled())
        return 0;
    char buffer[1024];
    va_list args;
    va_start(args, format);
    std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    qvt_debug::general_channel().outputter()->write(buffer);
    return 0;
}
