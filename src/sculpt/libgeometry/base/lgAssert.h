#pragma once
// Invariant checks of the sculpting library.
//
// A failed check is reported with the source path, line and the text of the
// condition, then handled by the process-wide assertion mode:
//   0 (default)  development errors return, fatal errors throw "QVTFatalError"
//   1            both throw ("QVTDevelError" / "QVTFatalError")
//   other        the process stops in the debugger (SIGTRAP)
// The exceptions are the constant C strings themselves, caught as const char*.
//
// lgASSERT / lgASSERT_FATAL take the reporting path from the name
// `lgAssertSourcePath` visible at the call site, so each source file (or
// class) names itself once:
//   namespace gsk { namespace { constexpr const char* lgAssertSourcePath = "Src/libgeometry/mesh/IDMap"; } }

#include <functional>
#include <string>

namespace gsk {

inline constexpr const char* kDevelErrorText = "QVTDevelError";
inline constexpr const char* kFatalErrorText = "QVTFatalError";

// Formats "lgASSERT FAILED - [path:line] - expression\n" (cut at 1024
// characters), hands it to the debugger output and returns 1.
int lgAssertReport(const char* sourcePath, int line, const char* expression);

void lgRaiseDevelError();
void lgRaiseFatalError();

void lgSetAssertMode(int mode);
int lgGetAssertMode();

// printf-style diagnostic into the library's debug output ("general"
// channel); silent unless that channel's message level is above 0. Each call
// formats into its own buffer, so concurrent calls never share one.
int lgDebugPrint(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Where assertion reports go besides standard error. Tests install a sink to
// read the reports; an empty function restores the default. Returns the
// previous sink.
using AssertReportSink = std::function<void(const std::string&)>;
AssertReportSink lgSetAssertReportSink(AssertReportSink sink);

// Debug geometry for inspection of algorithms; nothing in the system reads it.
struct DebugSegment {
    float p0[3];
    float p1[3];
    float fA;
    float fB;
    int nTag;
};
struct DebugPoint {
    float p[3];
    int nParam[3];
};
void AddDebugSegment(const float p0[3], const float p1[3], float fA, float fB, int nTag);
void AddDebugPoint(const float p[3], int n0, int n1, int n2);
void ClearDebugSegments();
void ClearDebugPoints();
void ClearDebugTriangles();
std::size_t DebugSegmentCount();
std::size_t DebugPointCount();

} // namespace gsk

// Default reporting path for code that does not name its own file.
inline constexpr const char* lgAssertSourcePath = "Src/libgeometry";

#define lgASSERT(cond)                                                          \
    do {                                                                        \
        if (!(cond) && ::gsk::lgAssertReport(lgAssertSourcePath, __LINE__, #cond)) \
            ::gsk::lgRaiseDevelError();                                         \
    } while (0)

#define lgASSERT_FATAL(cond)                                                    \
    do {                                                                        \
        if (!(cond) && ::gsk::lgAssertReport(lgAssertSourcePath, __LINE__, #cond)) \
            ::gsk::lgRaiseFatalError();                                         \
    } while (0)
