#include "sculpt/libgeometry/debug/DebugOutput.h"

#include "sculpt/libgeometry/debug/DebugChannel.h"
#include "sculpt/libgeometry/debug/DebugController.h"
#include "sculpt/libgeometry/mesh/MeshFileWriter.h"
#include "sculpt/libgeometry/mesh/VFTriangleMesh.h"
#include "sculpt/libgeometry/mesh_processing/MeshSubMesh.h"

#include "platform/win/TextCodec.h"

#include <array>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <mutex>

namespace qvt_debug {
namespace {

// File names and channel texts reach the file system and the console as UTF-8.
std::string narrow(const std::wstring& text) { return platform::win::toOsText(text); }

} // namespace

struct debug_outputter::State {
    mutable std::mutex lock;
    std::ofstream file;
    std::ostream* external = nullptr;
    std::wstring directory = L".";
    bool numbering = true;
    std::uint32_t counter = 0;
};

debug_outputter::debug_outputter() : m_state(new State) {}

debug_outputter::~debug_outputter()
{
    delete m_state;
}

void debug_outputter::use_stdout()
{
    std::lock_guard<std::mutex> guard(m_state->lock);
    if (m_state->file.is_open())
        m_state->file.close();
    m_state->external = nullptr;
}

bool debug_outputter::open_file(const std::wstring& path)
{
    std::lock_guard<std::mutex> guard(m_state->lock);
    if (m_state->file.is_open())
        m_state->file.close();
    m_state->external = nullptr;
    m_state->file.clear();
    m_state->file.open(narrow(path), std::ios::out | std::ios::trunc);
    if (m_state->file.good())
        return true;
    m_state->file.close();
    std::cout << "QVT Could not open debug output file: " << narrow(path) << std::endl;
    return false;
}

void debug_outputter::use_stream(std::ostream* stream)
{
    std::lock_guard<std::mutex> guard(m_state->lock);
    m_state->external = stream;
}

std::ostream& debug_outputter::stream()
{
    if (m_state->external)
        return *m_state->external;
    if (m_state->file.is_open())
        return m_state->file;
    return std::cout;
}

void debug_outputter::write(const char* text)
{
    std::lock_guard<std::mutex> guard(m_state->lock);
    std::ostream& out = stream();
    out << text;
    out.flush();
}

void debug_outputter::set_directory(const std::wstring& path)
{
    std::lock_guard<std::mutex> guard(m_state->lock);
    m_state->directory = path;
}

std::wstring debug_outputter::directory() const
{
    std::lock_guard<std::mutex> guard(m_state->lock);
    return m_state->directory;
}

std::wstring debug_outputter::dump_path(const std::string& name)
{
    namespace fs = std::filesystem;
    // Only the relative, non-climbing part of the name is kept: a dump never
    // lands outside the debug directory.
    fs::path relative;
    for (const fs::path& part : fs::path(name).relative_path())
        if (part != ".." && part != ".")
            relative /= part;
    std::lock_guard<std::mutex> guard(m_state->lock);
    if (m_state->numbering) {
        const std::string stem = relative.stem().string();
        relative.replace_filename(stem + "_" + std::to_string(m_state->counter++));
    }
    relative.replace_extension(".obj");
    const fs::path full = fs::path(narrow(m_state->directory)) / relative;
    return platform::win::fromOsText(full.string());
}

bool debug_outputter::write_mesh(const std::string& name, const gsk::VFTriangleMesh& mesh)
{
    gsk::MeshFileWriter writer(dump_path(name));
    writer.AddMesh(&mesh);
    return writer.Write();
}

bool debug_outputter::write_submesh(const std::string& name, const gsk::VFTriangleMesh& mesh,
                                    const std::vector<std::uint32_t>& triangles)
{
    gsk::VFTriangleMesh part;
    MeshUtils::GetSubMesh(mesh, part, std::vector<unsigned>(triangles.begin(), triangles.end()), nullptr, nullptr,
                          false);
    return write_mesh(name, part);
}

bool debug_outputter::write_submesh(const std::string& name, const gsk::VFTriangleMesh& mesh,
                                    const std::set<std::uint32_t>& triangles)
{
    return write_submesh(name, mesh, std::vector<std::uint32_t>(triangles.begin(), triangles.end()));
}

debug_outputter* get_outputter()
{
    static debug_outputter outputter;
    return &outputter;
}

bool set_message_level(const std::string& channel, int level)
{
    return get_controller()->set_message_level(channel, level);
}

void set_all_message_levels(int level)
{
    get_controller()->set_all_message_levels(level);
}

int get_message_level(const std::string& channel)
{
    const debug_channel* found = get_controller()->find_channel(channel);
    return found ? found->message_level() : 0;
}

bool general_messages_enabled()
{
    return general_channel().message_level() > 0;
}

bool set_mesh_level(const std::string& channel, int level)
{
    return get_controller()->set_mesh_level(channel, level);
}

void set_all_mesh_levels(int level)
{
    get_controller()->set_all_mesh_levels(level);
}

bool set_debug_output(const std::wstring& target)
{
    if (narrow(target) == "STDOUT") {
        get_outputter()->use_stdout();
        return true;
    }
    return get_outputter()->open_file(target);
}

bool set_debug_directory(const std::wstring& path)
{
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(std::filesystem::path(narrow(path)), error);
    get_outputter()->set_directory(error ? path : platform::win::fromOsText(absolute.string()));
    return true;
}

namespace {

using Clock = std::chrono::steady_clock;

struct Timers {
    std::array<std::atomic<std::int64_t>, kDebugTimerSlots> start{};
    std::array<std::atomic<std::int64_t>, kDebugTimerSlots> stop{};
};

Timers& timers()
{
    static Timers t;
    return t;
}

std::int64_t ticks()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch()).count();
}

bool validSlot(int slot) { return slot >= 0 && slot < kDebugTimerSlots; }

} // namespace

void DebugTimerStart(int slot)
{
    if (validSlot(slot))
        timers().start[slot].store(ticks(), std::memory_order_relaxed);
}

void DebugTimerStop(int slot)
{
    if (validSlot(slot))
        timers().stop[slot].store(ticks(), std::memory_order_relaxed);
}

double DebugTimerSeconds(int slot)
{
    if (!validSlot(slot))
        return 0.0;
    const std::int64_t elapsed =
        timers().stop[slot].load(std::memory_order_relaxed) - timers().start[slot].load(std::memory_order_relaxed);
    return double(elapsed) * 1e-9;
}

} // namespace qvt_debug

std::ostream& DebugOutputStream()
{
    return qvt_debug::get_outputter()->stream();
}
