#pragma once

#include "foundation/EVxmStatus.h"
#include "kernel/core/IService.h"
#include "kernel/core/Waypoint.h"

#include <cstdint>
#include <functional>
#include <mutex>
#include <vector>

namespace Morvik::Core {

class IProfilerSource;

// Records named waypoints: time, frames drawn and memory change since the
// previous waypoint. Waypoints come from the main thread and from workers, so
// every reading and the list are guarded by one lock.
class Profiler : public IService {
public:
    // A monotonic counter and its ticks per second; the default is the
    // steady clock.
    struct Clock {
        std::function<std::int64_t()> counter;
        std::function<std::int64_t()> frequency;
    };
    static Clock SteadyClock();

    explicit Profiler(Clock clock = SteadyClock());
    ~Profiler() override;

    // Reads the counter frequency: VXM_STATUS_FAILURE when it is 0.
    EVxmStatus Initialize() override;
    // Stops (recording "END" when running).
    void Terminate() override;

    void Start();
    void Stop();
    bool IsRunning() const;

    // VXM_STATUS_NOT_RUNNING (and nothing recorded) while stopped.
    EVxmStatus AddWaypoint(const wchar_t* name);

    // A new source while running ends the run with "END".
    EVxmStatus SetSource(IProfilerSource* source);
    IProfilerSource* Source() const;

    std::vector<Waypoint> Waypoints() const;

    // Writes the waypoint document (XML, UTF-8) to `path`, through a temporary
    // file in the same folder. Throws std::runtime_error naming the file when
    // it cannot be written.
    EVxmStatus SaveToXml(const wchar_t* path) const;

    // One line per waypoint for the log summary, as a wide printf format and
    // its values.
    static constexpr const wchar_t* kSummaryFormat = L"%S >>>> Frame count: %lld / Elapsed: %.3f s / Memory: %+lld MB";

private:
    void StopLocked();
    EVxmStatus AddWaypointLocked(const wchar_t* name);
    void ReadSource(std::int64_t& frames, std::int64_t& memory) const;

    Clock m_clock;
    mutable std::mutex m_lock;
    IProfilerSource* m_source = nullptr;
    std::int64_t m_frequency = 0;
    std::int64_t m_lastCounter = 0; // 0: not running
    std::int64_t m_lastMemory = 0;
    std::int64_t m_lastFrames = 0;
    std::vector<Waypoint> m_waypoints;
};

} // namespace Morvik::Core
