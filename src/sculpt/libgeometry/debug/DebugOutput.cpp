#include "sculpt/libgeometry/debug/DebugOutput.h"

#include "platform/win/TextCodec.h"

#include <atomic>
#include <fstream>
#include <iostream>
#include <map>
#include <mutex>

namespace qvt_debug {
namespace {

// File names and channel texts reach the file system and the console as UTF-8.
std::string narrow(const std::wstring& text) { return platform::win::toOsText(text); }

struct Channels {
    std::mutex lock;
    std::map<std::string, int> levels{{"general", 0}, {"volumetric", 0}, {"polycut", 0}};
    std::atomic<int> general{0};
};

Channels& channels()
{
    static Channels c;
    return c;
}

} // namespace

struct debug_outputter::State {
    std::mutex lock;
    std::ofstream file;
    std::ostream* external = nullptr;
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

debug_outputter* get_outputter()
{
    static debug_outputter outputter;
    return &outputter;
}

bool set_message_level(const std::string& channel, int level)
{
    Channels& c = channels();
    std::lock_guard<std::mutex> guard(c.lock);
    auto it = c.levels.find(channel);
    if (it == c.levels.end())
        return false;
    it->second = level;
    if (channel == "general")
        c.general.store(level);
    return true;
}

void set_all_message_levels(int level)
{
    Channels& c = channels();
    std::lock_guard<std::mutex> guard(c.lock);
    for (auto& entry : c.levels)
        entry.second = level;
    c.general.store(level);
}

int get_message_level(const std::string& channel)
{
    Channels& c = channels();
    std::lock_guard<std::mutex> guard(c.lock);
    auto it = c.levels.find(channel);
    return it == c.levels.end() ? 0 : it->second;
}

bool general_messages_enabled()
{
    return channels().general.load(std::memory_order_relaxed) > 0;
}

bool set_debug_output(const std::wstring& target)
{
    if (narrow(target) == "STDOUT") {
        get_outputter()->use_stdout();
        return true;
    }
    return get_outputter()->open_file(target);
}

} // namespace qvt_debug

std::ostream& DebugOutputStream()
{
    return qvt_debug::get_outputter()->stream();
}
