#include "sculpt/libgeometry/base/lgAssert.h"

#include "sculpt/libgeometry/debug/DebugOutput.h"

#include <atomic>
#include <csignal>
#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <vector>

namespace gsk {
namespace {

std::atomic<int> g_assertMode{0};

std::mutex& sinkMutex()
{
    static std::mutex m;
    return m;
}

AssertReportSink& sinkSlot()
{
    static AssertReportSink sink;
    return sink;
}

void stopInDebugger()
{
    std::raise(SIGTRAP);
}

struct DebugGeometry {
    std::mutex lock;
    std::vector<DebugSegment> segments;
    std::vector<DebugPoint> points;
};

DebugGeometry& debugGeometry()
{
    static DebugGeometry g;
    return g;
}

} // namespace

int lgAssertReport(const char* sourcePath, int line, const char* expression)
{
    char buffer[1024];
    std::snprintf(buffer, sizeof buffer, "lgASSERT FAILED - [%s:%d] - %s\n",
                  sourcePath ? sourcePath : "", line, expression ? expression : "");
    std::lock_guard<std::mutex> guard(sinkMutex());
    if (sinkSlot())
        sinkSlot()(buffer);
    else
        std::fputs(buffer, stderr);
    return 1;
}

void lgRaiseDevelError()
{
    const int mode = g_assertMode.load(std::memory_order_relaxed);
    if (mode == 0)
        return;
    if (mode == 1)
        throw kDevelErrorText;
    stopInDebugger();
}

void lgRaiseFatalError()
{
    const int mode = g_assertMode.load(std::memory_order_relaxed);
    if (mode == 0 || mode == 1)
        throw kFatalErrorText;
    stopInDebugger();
}

void lgSetAssertMode(int mode)
{
    g_assertMode.store(mode, std::memory_order_relaxed);
}

int lgGetAssertMode()
{
    return g_assertMode.load(std::memory_order_relaxed);
}

AssertReportSink lgSetAssertReportSink(AssertReportSink sink)
{
    std::lock_guard<std::mutex> guard(sinkMutex());
    AssertReportSink previous = std::move(sinkSlot());
    sinkSlot() = std::move(sink);
    return previous;
}

int lgDebugPrint(const char* format, ...)
{
    if (!qvt_debug::general_messages_enabled())
        return 0;
    char buffer[1024];
    va_list args;
    va_start(args, format);
    std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    qvt_debug::get_outputter()->write(buffer);
    return 0;
}

void AddDebugSegment(const float p0[3], const float p1[3], float fA, float fB, int nTag)
{
    DebugSegment s{{p0[0], p0[1], p0[2]}, {p1[0], p1[1], p1[2]}, fA, fB, nTag};
    std::lock_guard<std::mutex> guard(debugGeometry().lock);
    debugGeometry().segments.push_back(s);
}

void AddDebugPoint(const float p[3], int n0, int n1, int n2)
{
    DebugPoint d{{p[0], p[1], p[2]}, {n0, n1, n2}};
    std::lock_guard<std::mutex> guard(debugGeometry().lock);
    debugGeometry().points.push_back(d);
}

void ClearDebugSegments()
{
    std::lock_guard<std::mutex> guard(debugGeometry().lock);
    debugGeometry().segments.clear();
}

void ClearDebugPoints()
{
    std::lock_guard<std::mutex> guard(debugGeometry().lock);
    debugGeometry().points.clear();
}

void ClearDebugTriangles()
{
    // The triangle list has no producer; clearing it is all that is asked.
}

std::size_t DebugSegmentCount()
{
    std::lock_guard<std::mutex> guard(debugGeometry().lock);
    return debugGeometry().segments.size();
}

std::size_t DebugPointCount()
{
    std::lock_guard<std::mutex> guard(debugGeometry().lock);
    return debugGeometry().points.size();
}

} // namespace gsk
