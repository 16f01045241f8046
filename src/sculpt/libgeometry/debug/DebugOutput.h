#pragma once
// The sculpting library's diagnostic output: one outputter that owns the
// stream diagnostics go to, and named channels whose message level gates the
// formatted messages. Every level starts at 0, so the library is silent
// unless someone turns a channel on.

#include <cstdint>
#include <iosfwd>
#include <set>
#include <string>
#include <vector>

namespace gsk {
class VFTriangleMesh;
}

namespace qvt_debug {

class debug_outputter {
public:
    debug_outputter();
    ~debug_outputter();
    debug_outputter(const debug_outputter&) = delete;
    debug_outputter& operator=(const debug_outputter&) = delete;

    // Switches the output to standard output, closing a debug file.
    void use_stdout();
    // Opens (truncates) the file as the output; on failure falls back to
    // standard output, says so there and returns false.
    bool open_file(const std::wstring& path);
    // Directs the output to a caller-owned stream (used by tests and tools
    // that collect diagnostics); null returns to standard output.
    void use_stream(std::ostream* stream);

    // The current stream. Writers from several threads should prefer write(),
    // which keeps each message whole.
    std::ostream& stream();
    void write(const char* text);

    // Debug mesh files go below this directory ("." at start).
    void set_directory(const std::wstring& path);
    std::wstring directory() const;
    // The file of the next dump of that name: its stem numbered with the
    // process-wide dump counter (which this call advances), extension ".obj",
    // below the debug directory. A directory part of the name stays below
    // the debug directory too, even when it is absolute or climbs with "..".
    std::wstring dump_path(const std::string& name);
    // True when the file was written.
    bool write_mesh(const std::string& name, const gsk::VFTriangleMesh& mesh);
    bool write_submesh(const std::string& name, const gsk::VFTriangleMesh& mesh,
                       const std::set<std::uint32_t>& triangles);
    bool write_submesh(const std::string& name, const gsk::VFTriangleMesh& mesh,
                       const std::vector<std::uint32_t>& triangles);

private:
    struct State;
    State* m_state;
};

debug_outputter* get_outputter();

// Message levels of the channels ("general" gates every formatted message).
bool set_message_level(const std::string& channel, int level);
void set_all_message_levels(int level);
int get_message_level(const std::string& channel);
bool general_messages_enabled();

// "STDOUT" (exactly) switches to standard output; anything else is opened as
// the debug file.
bool set_debug_output(const std::wstring& target);

// Mesh levels of the channels (they gate debug mesh dumps).
bool set_mesh_level(const std::string& channel, int level);
void set_all_mesh_levels(int level);

// Debug mesh files go below this directory, made absolute against the
// current working directory.
bool set_debug_directory(const std::wstring& path);

// The mesh file readers' timers: 16 slots of start and stop readings,
// process-wide. DebugTimerSeconds gives the seconds between the two.
constexpr int kDebugTimerSlots = 16;
void DebugTimerStart(int slot);
void DebugTimerStop(int slot);
double DebugTimerSeconds(int slot);

} // namespace qvt_debug

// The current debug stream of the library's output.
std::ostream& DebugOutputStream();
