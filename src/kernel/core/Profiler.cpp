#include "kernel/core/Profiler.h"

#include "common/util/Util.h"
#include "kernel/core/IProfilerSource.h"
#include "platform/win/ReplacementFile.h"
#include "platform/win/TextCodec.h"

#include <boost/property_tree/ptree.hpp>
#include <boost/property_tree/xml_parser.hpp>

#include <charconv>
#include <chrono>
#include <sstream>
#include <stdexcept>

namespace Morvik::Core {
namespace {

std::string formatSeconds(std::int64_t milliseconds)
{
    // Like "%.17g", independent of the locale: 153 ms gives 0.153.
    char buffer[64];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, milliseconds / 1000.0, std::chars_format::general, 17);
    return std::string(buffer, result.ptr);
}

std::string lowDecimal32(std::int64_t value)
{
    // The document keeps the low 32 bits of frame and memory changes.
    return std::to_string(static_cast<std::int32_t>(static_cast<std::uint32_t>(value)));
}

void putVersionTexts(boost::property_tree::ptree& tree)
{
    Objects::Util::VersionInfo info;
    if (Objects::Util::QueryVersionInfo(info) != VXM_STATUS_SUCCESS)
        return;
    using platform::win::wideToUtf8Lenient;
    tree.put("Profiler.ProductVersion.<xmlattr>.description", wideToUtf8Lenient(info.ProductName));
    tree.put("Profiler.ProductVersion.<xmlattr>.version", wideToUtf8Lenient(info.ProductVersion));
    tree.put("Profiler.FileVersion.<xmlattr>.description", wideToUtf8Lenient(info.FileDescription));
    tree.put("Profiler.FileVersion.<xmlattr>.version", wideToUtf8Lenient(info.FileVersion));
}

void writeWaypointDocument(const std::string& path, const boost::property_tree::ptree& tree)
{
    std::ostringstream text;
    boost::property_tree::write_xml(text, tree, boost::property_tree::xml_writer_make_settings<std::string>(' ', 2, "utf-8"));
    if (!platform::win::replaceFileContent(path, text.str()))
        throw std::runtime_error("cannot write the waypoint document \"" + path + "\"");
}

} // namespace

Profiler::Clock Profiler::SteadyClock()
{
    using Steady = std::chrono::steady_clock;
    return Clock{
        [] { return static_cast<std::int64_t>(Steady::now().time_since_epoch().count()); },
        [] { return static_cast<std::int64_t>(Steady::period::den / Steady::period::num); },
    };
}

Profiler::Profiler(Clock clock)
    : m_clock(std::move(clock))
{
}

Profiler::~Profiler()
{
    std::lock_guard lock(m_lock);
    m_source = nullptr;
}

EVxmStatus Profiler::Initialize()
{
    std::lock_guard lock(m_lock);
    m_frequency = m_clock.frequency();
    return m_frequency == 0 ? VXM_STATUS_FAILURE : VXM_STATUS_SUCCESS;
}

void Profiler::Terminate()
{
    Stop();
}

bool Profiler::IsRunning() const
{
    std::lock_guard lock(m_lock);
    return m_lastCounter != 0;
}

void Profiler::ReadSource(std::int64_t& frames, std::int64_t& memory) const
{
    frames = m_source ? m_source->FrameCount() : 0;
    memory = m_source ? m_source->MemoryUsage() : 0;
}

EVxmStatus Profiler::AddWaypoint(const wchar_t* name)
{
    std::lock_guard lock(m_lock);
    return AddWaypointLocked(name);
}

EVxmStatus Profiler::AddWaypointLocked(const wchar_t* name)
{
    if (m_lastCounter == 0)
        return VXM_STATUS_NOT_RUNNING;
    std::int64_t frames = 0;
    std::int64_t memory = 0;
    ReadSource(frames, memory);
    const std::int64_t now = m_clock.counter();
    // A zero frequency (never on this platform) gives elapsed 0 rather than a
    // division by zero.
    const std::int64_t elapsed =
        m_frequency == 0 ? 0 : static_cast<std::int64_t>(static_cast<__int128>(now - m_lastCounter) * 1000 / m_frequency);
    m_lastCounter = now;
    m_waypoints.push_back(Waypoint{name ? name : L"", elapsed, frames - m_lastFrames, memory - m_lastMemory});
    m_lastFrames = frames;
    m_lastMemory = memory;
    return VXM_STATUS_SUCCESS;
}

void Profiler::Stop()
{
    std::lock_guard lock(m_lock);
    StopLocked();
}

void Profiler::StopLocked()
{
    if (m_lastCounter == 0)
        return;
    AddWaypointLocked(L"END");
    m_lastCounter = 0;
    m_lastMemory = 0;
    m_lastFrames = 0;
}

void Profiler::Start()
{
    std::lock_guard lock(m_lock);
    StopLocked();
    m_lastCounter = m_clock.counter();
    if (m_lastCounter == 0)
        m_lastCounter = 1; // 0 is kept for "not running"
    ReadSource(m_lastFrames, m_lastMemory);
}

EVxmStatus Profiler::SetSource(IProfilerSource* source)
{
    std::lock_guard lock(m_lock);
    if (source == m_source)
        return VXM_STATUS_SUCCESS;
    StopLocked();
    m_source = source;
    return VXM_STATUS_SUCCESS;
}

IProfilerSource* Profiler::Source() const
{
    std::lock_guard lock(m_lock);
    return m_source;
}

std::vector<Waypoint> Profiler::Waypoints() const
{
    std::lock_guard lock(m_lock);
    return m_waypoints;
}

EVxmStatus Profiler::SaveToXml(const wchar_t* path) const
{
    boost::property_tree::ptree tree;
    putVersionTexts(tree);
    for (const Waypoint& waypoint : Waypoints()) {
        boost::property_tree::ptree entry;
        entry.put("<xmlattr>.name", platform::win::wideToUtf8Lenient(waypoint.name));
        entry.put("<xmlattr>.frames", lowDecimal32(waypoint.frames));
        entry.put("<xmlattr>.elapsed", formatSeconds(waypoint.elapsed));
        entry.put("<xmlattr>.memory", lowDecimal32(waypoint.memory));
        tree.add_child("Profiler.Waypoints.Waypoint", entry);
    }
    writeWaypointDocument(platform::win::toOsText(path ? path : L""), tree);
    return VXM_STATUS_SUCCESS;
}

} // namespace Morvik::Core
