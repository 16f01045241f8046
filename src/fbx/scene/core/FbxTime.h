#pragma once

#include <cstdint>

#include "fbx/core/base/FbxString.h"

namespace didido {

// Signed 64-bit count of ticks, 46186158000 ticks per second. The largest
// value stands for plus infinity, every value at or below -(2^63 - 1) for
// minus infinity. Time modes 0-17 (0: the process-wide default mode).
class FbxTime {
public:
    enum EMode {
        eDefaultMode = 0,
        eFrames120 = 1,
        eFrames100 = 2,
        eFrames60 = 3,
        eFrames50 = 4,
        eFrames48 = 5,
        eFrames30 = 6,
        eFrames30Drop = 7,  // no such mode: zero ticks per frame
        eNTSCDropFrame = 8,
        eNTSCFullFrame = 9,
        ePAL = 10,
        eFrames24 = 11,
        eFrames1000 = 12,
        eFilmFullFrame = 13,
        eCustom = 14,
        eFrames96 = 15,
        eFrames72 = 16,
        eFrames59dot94 = 17,
        eModesCount = 18,
    };
    enum EProtocol { eSMPTE = 0, eFrameCount = 1, eDefaultProtocol = 2 };
    enum EElement { eHours = 1, eMinutes = 2, eSeconds = 3, eFrames = 4, eField = 5, eResidual = 6 };

    static constexpr int64_t kTicksPerSecond = 46186158000LL;
    static constexpr int64_t kTicksPerMinute = 2771169480000LL;
    static constexpr int64_t kTicksPerHour = 166270168800000LL;
    static constexpr int64_t kInfinite = INT64_MAX;
    static constexpr int64_t kMinusInfinite = -INT64_MAX;

    constexpr FbxTime(int64_t ticks = 0) : mTime(ticks) {}
    void Set(int64_t ticks) { mTime = ticks; }
    int64_t Get() const { return mTime; }

    void SetSecondDouble(double seconds);
    double GetSecondDouble() const;
    int64_t GetHourCount() const;
    int64_t GetMinuteCount() const;
    int64_t GetSecondCount() const;
    int64_t GetMilliSeconds() const;
    void SetMilliSeconds(int64_t milliseconds);

    void SetTime(int hours, int minutes, int seconds, int frames = 0, int fields = 0, int mode = eDefaultMode);
    void SetTimeWithResidual(int hours, int minutes, int seconds, int frames, int fields, int residual, int mode);
    // False, every output 0, for mode 7 or a mode outside 0-17.
    bool GetTime(int& hours, int& minutes, int& seconds, int& frames, int& fields, int& residual,
                 int mode = eDefaultMode) const;
    int GetResidual(int mode = eDefaultMode) const;
    void SetFrame(int64_t frames, int mode = eDefaultMode);
    void SetFramePrecise(double frames, int mode = eDefaultMode);
    int64_t GetFrameCount(int mode = eDefaultMode) const;
    double GetFrameCountPrecise(int mode = eDefaultMode) const;
    int64_t GetFieldCount(int mode = eDefaultMode) const;
    FbxTime GetFramedTime(bool round = true) const;
    static int64_t GetOneFrameValue(int mode = eDefaultMode);
    static bool IsDropFrame(int mode = eDefaultMode);
    static char GetFrameSeparator(int mode = eDefaultMode);

    FbxTime Add(const FbxTime& other) const { return FbxTime(mTime + other.mTime); }
    FbxTime Subtract(const FbxTime& other) const { return FbxTime(mTime - other.mTime); }
    FbxTime MultiplyBy(int factor) const { return FbxTime(mTime * factor); }
    int64_t DivideBy(const FbxTime& other) const { return mTime / other.mTime; }
    FbxTime MultiplyByTime(const FbxTime& other) const { return FbxTime(mTime * other.mTime); }
    FbxTime operator+(const FbxTime& other) const { return Add(other); }
    FbxTime operator-(const FbxTime& other) const { return Subtract(other); }
    FbxTime operator-() const { return FbxTime(-mTime); }
    FbxTime& operator+=(const FbxTime& other)
    {
        mTime += other.mTime;
        return *this;
    }
    FbxTime& operator-=(const FbxTime& other)
    {
        mTime -= other.mTime;
        return *this;
    }
    bool operator==(const FbxTime& other) const { return mTime == other.mTime; }
    bool operator!=(const FbxTime& other) const { return mTime != other.mTime; }
    bool operator<(const FbxTime& other) const { return mTime < other.mTime; }
    bool operator<=(const FbxTime& other) const { return mTime <= other.mTime; }
    bool operator>(const FbxTime& other) const { return mTime > other.mTime; }
    bool operator>=(const FbxTime& other) const { return mTime >= other.mTime; }

    // Writes the text form into buffer (at most bufferSize bytes, always
    // terminated) and returns buffer. info selects the last element shown.
    char* GetTimeString(char* buffer, uint16_t bufferSize, int info = eResidual, int mode = eDefaultMode,
                        int protocol = eDefaultProtocol) const;
    FbxString GetTimeStringRange(int start, int end, int mode = eDefaultMode, int protocol = eDefaultProtocol) const;
    // False, the time unchanged, for an empty, too long or malformed text.
    bool SetTimeString(const char* text, int mode = eDefaultMode, int protocol = eDefaultProtocol);

    static void SetGlobalTimeMode(int mode, double customRate = 0.0);
    static void SetGlobalTimeModeChecked(int mode, double customRate = 0.0);
    static int GetGlobalTimeMode();
    static void SetGlobalTimeProtocol(int protocol);
    static int GetGlobalTimeProtocol();
    static void InitDefaultTimeMode();
    static double GetFrameRate(int mode);
    static double GetTimeModeRate(int mode);
    static int ConvertFrameRateToTimeMode(double rate, double precision = 0.00000001);
    static const char* GetTimeModeName(int mode);
    static const char* GetTimeModeLongName(int mode);
    static int GetTimeModeFileNumber(int mode);
    static int GetTimeModeFromFileNumber(int number);
    static int GetTimeModeFromName(const char* name);
    // Writes the "~"-joined long names listed for the protocol; the buffer
    // holds at most bufferSize bytes, always terminated.
    static void GetTimeModeNameList(char* buffer, size_t bufferSize, int protocol);
    static bool IsValidCustomFrameRate(double rate);
    static bool GetNearestCustomFrameRate(double rate, double& out);
    static void GetRationalFrameRate(int mode, unsigned int& numerator, unsigned int& denominator);

    // Per-mode composition of h:m:s:f:d into ticks and the reverse split,
    // returning the ticks left over after the field.
    static int64_t ComposeGeneric(int64_t h, int64_t m, int64_t s, int64_t f, int64_t ticksPerFrame);
    static int64_t DecomposeGeneric(int64_t t, int64_t ticksPerFrame, int& h, int& m, int& s, int& f);
    static int64_t ComposeFrames30(int64_t h, int64_t m, int64_t s, int64_t f, int64_t d);
    static int64_t DecomposeFrames30(int64_t t, int& h, int& m, int& s, int& f, int& d);
    static int64_t ComposeNtscDrop(int64_t h, int64_t m, int64_t s, int64_t f, int64_t d);
    static int64_t DecomposeNtscDrop(int64_t t, int& h, int& m, int& s, int& f, int& d);
    static int64_t ComposeNtscFull(int64_t h, int64_t m, int64_t s, int64_t f, int64_t d);
    static int64_t DecomposeNtscFull(int64_t t, int& h, int& m, int& s, int& f, int& d);
    static int64_t ComposePal(int64_t h, int64_t m, int64_t s, int64_t f, int64_t d);
    static int64_t DecomposePal(int64_t t, int& h, int& m, int& s, int& f, int& d);
    static int64_t ComposeFrames24(int64_t h, int64_t m, int64_t s, int64_t f, int64_t d);
    static int64_t DecomposeFrames24(int64_t t, int& h, int& m, int& s, int& f, int& d);
    static int64_t ComposeFilm(int64_t h, int64_t m, int64_t s, int64_t f, int64_t d);
    static int64_t DecomposeFilm(int64_t t, int& h, int& m, int& s, int& f, int& d);
    static int64_t ComposeFrames5994(int64_t h, int64_t m, int64_t s, int64_t f, int64_t d);
    static int64_t DecomposeFrames5994(int64_t t, int& h, int& m, int& s, int& f, int& d);

private:
    int64_t mTime;
};

// Start and stop times; a span whose stop is before its start runs backwards.
class FbxTimeSpan {
public:
    FbxTimeSpan() = default;
    FbxTimeSpan(FbxTime start, FbxTime stop) : mStart(start), mStop(stop) {}
    void Set(FbxTime start, FbxTime stop)
    {
        mStart = start;
        mStop = stop;
    }
    void SetStart(FbxTime start) { mStart = start; }
    void SetStop(FbxTime stop) { mStop = stop; }
    FbxTime GetStart() const { return mStart; }
    FbxTime GetStop() const { return mStop; }
    FbxTime GetDuration() const;
    FbxTime GetSignedDuration() const { return mStop - mStart; }
    int GetDirection() const { return mStop >= mStart ? 1 : -1; }
    bool IsInside(FbxTime time) const;
    FbxTimeSpan Intersect(const FbxTimeSpan& other) const;
    void UnionAssign(const FbxTimeSpan& other, int direction = 1);
    bool operator==(const FbxTimeSpan& other) const { return mStart == other.mStart && mStop == other.mStop; }
    bool operator!=(const FbxTimeSpan& other) const { return !(*this == other); }

private:
    FbxTime mStart;
    FbxTime mStop;
};

// Local wall-clock stamp written into file headers.
class FbxLocalTimeStamp {
public:
    void Clear();
    void SetToNow();
    int mYear = 0;
    int mMonth = 0;
    int mDay = 0;
    int mHour = 0;
    int mMinute = 0;
    int mSecond = 0;
    int mMillisecond = 0;
};

} // namespace didido
