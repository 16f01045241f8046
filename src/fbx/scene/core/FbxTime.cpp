#include "fbx/scene/core/FbxTime.h"

#include <atomic>
#include <cinttypes>
#include <cstdarg>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <mutex>
#include <sys/time.h>

namespace didido {
namespace {

constexpr int64_t kHour = FbxTime::kTicksPerHour;
constexpr int64_t kMinute = FbxTime::kTicksPerMinute;
constexpr int64_t kSecond = FbxTime::kTicksPerSecond;

struct ModeEntry {
    double rate;
    const char* name;
    const char* longName;
    int fileNumber;
    int listFlags;
    int64_t ticksPerFrame;
};

// Indexed by mode; mode 14 (custom) is filled from the custom rate.
const ModeEntry kModes[FbxTime::eModesCount] = {
    {0.0, "", "", 0, 0, 0},
    {120.0, "120", "120 fps", 8, 3, 384884650},
    {100.0, "100", "100 fps", 7, 3, 461861580},
    {60.0, "60", "60 fps", 6, 3, 769769300},
    {50.0, "50", "50 fps", 5, 3, 923723160},
    {48.0, "48", "48 fps", 0, 3, 962211625},
    {30.0, "30", "30 fps", 3, 3, 1539538600},
    {0.0, "", "", 0, 0, 0},
    {29.97002997002997, "29.97 drop", "NTSC Drop", 4, 3, 1541078138},
    {29.97002997002997, "29.97 full", "NTSC Full", 9, 3, 1541078138},
    {25.0, "25", "PAL", 2, 3, 1847446320},
    {24.0, "24", "24 fps", 1, 3, 1924423250},
    {1000.0, "1000", "1000 fps", 11, 0, 46186158},
    {23.976023976023978, "23.976", "23.976 fps", 0, 3, 1926347673},
    {12.5, "", "Custom", 0, 3, 0},
    {96.0, "96", "96 fps", 0, 3, 481105812},
    {72.0, "72", "72 fps", 0, 3, 641474416},
    {59.94005994005994, "59.94", "59.94 fps", 0, 3, 770539069},
};

// Process-wide settings, shared by every manager and thread.
std::atomic<int> gDefaultMode{0};      // 0: unset, meaning mode 6
std::atomic<int> gLastModeSet{0};
std::atomic<int> gProtocol{FbxTime::eFrameCount};
std::mutex gCustomMutex;
double gCustomRate = 12.5;
char gCustomName[20] = "";

double CustomRate()
{
    std::lock_guard<std::mutex> lock(gCustomMutex);
    return gCustomRate;
}

bool ValidMode(int mode) { return mode >= 0 && mode < FbxTime::eModesCount; }

int ResolveMode(int mode)
{
    if (mode != FbxTime::eDefaultMode)
        return mode;
    const int global = gDefaultMode.load();
    return global == 0 ? int(FbxTime::eFrames30) : global;
}

int ResolveProtocol(int protocol) { return protocol == FbxTime::eDefaultProtocol ? gProtocol.load() : protocol; }

int64_t TicksPerFrame(int mode)
{
    mode = ResolveMode(mode);
    if (!ValidMode(mode))
        return 0;
    if (mode == FbxTime::eCustom)
        return int64_t(double(kSecond) / CustomRate());
    return kModes[mode].ticksPerFrame;
}

// Floor division of t by a positive length, and the non-negative rest,
// without a product that could overflow near the infinite times.
int64_t FloorSplit(int64_t t, int64_t length, int64_t& rest)
{
    int64_t quotient = t / length;
    rest = t % length;
    if (rest < 0) {
        --quotient;
        rest += length;
    }
    return quotient;
}

void ApplyCustomRate(double rate)
{
    if (!FbxTime::IsValidCustomFrameRate(rate))
        return;
    std::lock_guard<std::mutex> lock(gCustomMutex);
    gCustomRate = rate;
    std::snprintf(gCustomName, sizeof gCustomName, "%g", rate);
}

// Splits hours (floor), minutes and seconds off with the given lengths;
// returns the remainder.
int64_t SplitHms(int64_t t, int64_t hour, int64_t minute, int64_t second, int& h, int& m, int& s)
{
    int64_t r = 0;
    h = int(FloorSplit(t, hour, r));
    m = int(r / minute);
    r %= minute;
    s = int(r / second);
    return r % second;
}

void Append(char* buffer, size_t size, const char* format, ...)
#if defined(__GNUC__)
    __attribute__((format(printf, 3, 4)))
#endif
    ;

void Append(char* buffer, size_t size, const char* format, ...)
{
    const size_t used = std::strlen(buffer);
    if (used + 1 >= size)
        return;
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(buffer + used, size - used, format, arguments);
    va_end(arguments);
}

} // namespace

void FbxTime::SetSecondDouble(double seconds)
{
    const double ticks = seconds * double(kSecond);
    mTime = int64_t(seconds >= 0.0 ? ticks + 0.005 : ticks - 0.005);
}

double FbxTime::GetSecondDouble() const { return double(mTime) / double(kSecond); }
int64_t FbxTime::GetHourCount() const { return mTime / kHour; }
int64_t FbxTime::GetMinuteCount() const { return mTime / kMinute; }
int64_t FbxTime::GetSecondCount() const { return mTime / kSecond; }
int64_t FbxTime::GetMilliSeconds() const { return mTime / (kSecond / 1000); }
void FbxTime::SetMilliSeconds(int64_t milliseconds) { mTime = milliseconds * (kSecond / 1000); }

int64_t FbxTime::ComposeGeneric(int64_t h, int64_t m, int64_t s, int64_t f, int64_t ticksPerFrame)
{
    return (h * 3600 + m * 60 + s) * kSecond + f * ticksPerFrame;
}

int64_t FbxTime::DecomposeGeneric(int64_t t, int64_t ticksPerFrame, int& h, int& m, int& s, int& f)
{
    const int64_t r = SplitHms(t, kHour, kMinute, kSecond, h, m, s);
    f = ticksPerFrame ? int(r / ticksPerFrame) : 0;
    return ticksPerFrame ? r - f * ticksPerFrame : r;
}

int64_t FbxTime::ComposeFrames30(int64_t h, int64_t m, int64_t s, int64_t f, int64_t d)
{
    return (h * 216000 + m * 3600 + s * 60 + f * 2 + d) * 769769300LL;
}

int64_t FbxTime::DecomposeFrames30(int64_t t, int& h, int& m, int& s, int& f, int& d)
{
    const int64_t r = SplitHms(t, kHour, kMinute, kSecond, h, m, s);
    f = int(r / 1539538600LL);
    const int64_t q = r % 1539538600LL;
    d = int(q / 769769300LL);
    return q % 769769300LL;
}

int64_t FbxTime::ComposeNtscDrop(int64_t h, int64_t m, int64_t s, int64_t f, int64_t d)
{
    const int64_t tens = m / 10;
    const int64_t u = m % 10;
    int64_t part;
    if (u != 0) {
        const int64_t g = s == 0 ? f - 2 : f;
        const int64_t w = 2 * ((s - 1 > 0 ? s - 1 : 0) + 14 * s) + (g > 0 ? g : 0);
        part = (w + (u - 1) * 1798 + 1800) * 1541078138LL + (w * 6) / 10;
    } else {
        part = (s * 30 + f) * 1541078138LL + (f * 6) / 10;
    }
    return ((h * 6 + tens) * 35964 + d) * 770539069LL + part;
}

int64_t FbxTime::DecomposeNtscDrop(int64_t t, int& h, int& m, int& s, int& f, int& d)
{
    int64_t r = 0;
    h = int(FloorSplit(t, 166270002465096LL, r));
    const int64_t tens = r / 27711667077516LL;
    r -= tens * 27711667077516LL;
    r += ((r - 3082156276LL) / 2770858492124LL) * 3082156276LL;
    m = int(tens * 10 + r / 2773940648400LL);
    r %= 2773940648400LL;
    s = int(r / 46232344140LL);
    r %= 46232344140LL;
    f = int(r / 1541078138LL);
    const int64_t rest = r % 1541078138LL;
    d = int(rest / 770539069LL);
    return rest % 770539069LL;
}

int64_t FbxTime::ComposeNtscFull(int64_t h, int64_t m, int64_t s, int64_t f, int64_t d)
{
    return ((((h * 60 + m) * 60 + s) * 30 + f) * 2 + d) * 770539069LL + (f * 6) / 10;
}

int64_t FbxTime::DecomposeNtscFull(int64_t t, int& h, int& m, int& s, int& f, int& d)
{
    const int64_t r = SplitHms(t, 166436438904000LL, 2773940648400LL, 46232344140LL, h, m, s);
    f = int(r / 1541078138LL);
    const int64_t rest = r % 1541078138LL;
    d = int(rest / 770539069LL);
    return rest % 770539069LL;
}

int64_t FbxTime::ComposePal(int64_t h, int64_t m, int64_t s, int64_t f, int64_t d)
{
    return (h * 180000 + m * 3000 + s * 50 + f * 2 + d) * 923723160LL;
}

int64_t FbxTime::DecomposePal(int64_t t, int& h, int& m, int& s, int& f, int& d)
{
    const int64_t r = SplitHms(t, kHour, kMinute, kSecond, h, m, s);
    f = int(r / 1847446320LL);
    const int64_t rest = r % 1847446320LL;
    d = int(rest / 923723160LL);
    return rest % 923723160LL;
}

int64_t FbxTime::ComposeFrames24(int64_t h, int64_t m, int64_t s, int64_t f, int64_t)
{
    return (h * 86400 + m * 1440 + s * 24 + f) * 1924423250LL;
}

int64_t FbxTime::DecomposeFrames24(int64_t t, int& h, int& m, int& s, int& f, int& d)
{
    d = 0;
    return DecomposeGeneric(t, 1924423250LL, h, m, s, f);
}

int64_t FbxTime::ComposeFilm(int64_t h, int64_t m, int64_t s, int64_t f, int64_t d)
{
    return (h * 86400 + m * 1440 + s * 24 + f) * 1926347673LL + d * 963173836LL + f / 4;
}

int64_t FbxTime::DecomposeFilm(int64_t t, int& h, int& m, int& s, int& f, int& d)
{
    const int64_t r = SplitHms(t, 166436438947200LL, 2773940649120LL, 46232344152LL, h, m, s);
    f = int(r / 1926347673LL);
    const int64_t rest = r % 1926347673LL;
    d = int(rest / 963173836LL);
    return rest % 963173836LL;
}

int64_t FbxTime::ComposeFrames5994(int64_t h, int64_t m, int64_t s, int64_t f, int64_t d)
{
    return ((h * 60 + m) * 60 + s) * 46232344140LL + (d * 770539069LL) / 2 + ((f * 6) / 10) / 2 +
           (f * 1541078138LL) / 2;
}

int64_t FbxTime::DecomposeFrames5994(int64_t t, int& h, int& m, int& s, int& f, int& d)
{
    const int64_t r = SplitHms(t, 166436438904000LL, 2773940648400LL, 46232344140LL, h, m, s);
    f = int(r / 770539069LL);
    const int64_t rest = r % 770539069LL;
    d = int(rest / 385269534LL);
    return rest % 385269534LL;
}

void FbxTime::SetTime(int hours, int minutes, int seconds, int frames, int fields, int mode)
{
    mode = ResolveMode(mode);
    switch (mode) {
    case eFrames120:
    case eFrames100:
    case eFrames60:
    case eFrames50:
    case eFrames48:
    case eFrames1000:
    case eCustom: mTime = ComposeGeneric(hours, minutes, seconds, frames, TicksPerFrame(mode)); break;
    case eFrames96: mTime = ComposeGeneric(hours, minutes, seconds, frames, 481105812LL) + frames / 2; break;
    case eFrames72: mTime = ComposeGeneric(hours, minutes, seconds, frames, 641474416LL) + (2 * int64_t(frames)) / 3; break;
    case eFrames30: mTime = ComposeFrames30(hours, minutes, seconds, frames, fields); break;
    case eNTSCDropFrame: mTime = ComposeNtscDrop(hours, minutes, seconds, frames, fields); break;
    case eNTSCFullFrame: mTime = ComposeNtscFull(hours, minutes, seconds, frames, fields); break;
    case ePAL: mTime = ComposePal(hours, minutes, seconds, frames, fields); break;
    case eFrames24: mTime = ComposeFrames24(hours, minutes, seconds, frames, fields); break;
    case eFilmFullFrame: mTime = ComposeFilm(hours, minutes, seconds, frames, fields); break;
    case eFrames59dot94: mTime = ComposeFrames5994(hours, minutes, seconds, frames, fields); break;
    default: break;  // mode 7 and unknown modes leave the time unchanged
    }
}

void FbxTime::SetTimeWithResidual(int hours, int minutes, int seconds, int frames, int fields, int residual, int mode)
{
    if (residual == 0) {
        SetTime(hours, minutes, seconds, frames, fields, mode);
        return;
    }
    FbxTime frame;
    frame.SetTime(0, 0, 0, residual, 0, mode);
    SetTime(hours, minutes, seconds, frames, fields, mode);
    mTime += (frame.mTime + 99) / 100;
}

bool FbxTime::GetTime(int& hours, int& minutes, int& seconds, int& frames, int& fields, int& residual, int mode) const
{
    hours = minutes = seconds = frames = fields = residual = 0;
    mode = ResolveMode(mode);
    if (!ValidMode(mode) || mode == eFrames30Drop)
        return false;
    const int64_t perFrame = TicksPerFrame(mode);
    int64_t rest = 0;
    switch (mode) {
    case eFrames30: rest = DecomposeFrames30(mTime, hours, minutes, seconds, frames, fields); break;
    case eNTSCDropFrame: rest = DecomposeNtscDrop(mTime, hours, minutes, seconds, frames, fields); break;
    case eNTSCFullFrame: rest = DecomposeNtscFull(mTime, hours, minutes, seconds, frames, fields); break;
    case ePAL: rest = DecomposePal(mTime, hours, minutes, seconds, frames, fields); break;
    case eFrames24: rest = DecomposeFrames24(mTime, hours, minutes, seconds, frames, fields); break;
    case eFilmFullFrame: rest = DecomposeFilm(mTime, hours, minutes, seconds, frames, fields); break;
    case eFrames59dot94: rest = DecomposeFrames5994(mTime, hours, minutes, seconds, frames, fields); break;
    default: rest = DecomposeGeneric(mTime, perFrame, hours, minutes, seconds, frames); break;
    }
    if (perFrame == 0)
        return true;
    switch (mode) {
    case eFrames30:
    case eNTSCDropFrame:
    case eNTSCFullFrame:
    case eFilmFullFrame:
    case eFrames59dot94: residual = int((rest * 100 / perFrame + fields * 50) % 100); break;
    case ePAL: residual = int((rest * 100 / 1847446320LL) % 100 + fields * 50); break;
    default:
        fields = 0;
        residual = int((rest * 100 / perFrame) % 100);
        break;
    }
    return true;
}

int FbxTime::GetResidual(int mode) const
{
    int h, m, s, f, d, r;
    GetTime(h, m, s, f, d, r, mode);
    return r;
}

void FbxTime::SetFrame(int64_t frames, int mode) { SetTime(0, 0, 0, int(frames), 0, mode); }

void FbxTime::SetFramePrecise(double frames, int mode) { mTime = int64_t(double(TicksPerFrame(mode)) * frames); }

int64_t FbxTime::GetFrameCount(int mode) const
{
    const int64_t perFrame = TicksPerFrame(mode);
    return perFrame ? mTime / perFrame : 0;
}

double FbxTime::GetFrameCountPrecise(int mode) const
{
    const int64_t perFrame = TicksPerFrame(mode);
    return perFrame ? double(mTime) / double(perFrame) : 0.0;
}

int64_t FbxTime::GetFieldCount(int mode) const
{
    const int64_t perField = TicksPerFrame(mode) / 2;
    return perField ? mTime / perField : 0;
}

FbxTime FbxTime::GetFramedTime(bool round) const
{
    const int64_t perFrame = TicksPerFrame(eDefaultMode);
    if (perFrame == 0)
        return *this;
    FbxTime framed;
    framed.SetTime(0, 0, 0, int(mTime / perFrame), 0, eDefaultMode);
    if (round && !(mTime - framed.mTime < framed.mTime + perFrame - mTime))
        framed.mTime += perFrame;
    return framed;
}

int64_t FbxTime::GetOneFrameValue(int mode)
{
    if (mode == eDefaultMode && gDefaultMode.load() == 0)
        return 0;
    return TicksPerFrame(mode);
}

bool FbxTime::IsDropFrame(int mode) { return ResolveMode(mode) == eNTSCDropFrame; }
char FbxTime::GetFrameSeparator(int mode) { return IsDropFrame(mode) ? ';' : ':'; }

char* FbxTime::GetTimeString(char* buffer, uint16_t bufferSize, int info, int mode, int protocol) const
{
    if (!buffer || bufferSize == 0)
        return buffer;
    buffer[0] = 0;
    const size_t size = bufferSize;
    const bool plusInfinite = mTime == kInfinite;
    const bool minusInfinite = mTime <= kMinusInfinite;
    if (ResolveProtocol(protocol) != eSMPTE) {
        const int64_t perFrame = TicksPerFrame(mode);
        const int64_t frames = perFrame ? mTime / perFrame : 0;
        const uint64_t magnitude = frames < 0 ? 0 - uint64_t(frames) : uint64_t(frames);
        const char* minus = frames < 0 ? "- " : "";
        const int residual = GetResidual(mode);
        if (info >= eHours && info <= eFrames) {
            if (plusInfinite || minusInfinite)
                Append(buffer, size, "---");
            else
                Append(buffer, size, "%s%" PRIu64, minus, magnitude);
        } else if (info == eField) {
            if (plusInfinite)
                Append(buffer, size, "  ---");
            else if (minusInfinite)
                Append(buffer, size, "- ---");
            else
                Append(buffer, size, "%s%" PRIu64 "%s", minus, magnitude, residual ? "*" : "");
        } else if (info == eResidual) {
            if (plusInfinite)
                Append(buffer, size, "  --- (--)");
            else if (minusInfinite)
                Append(buffer, size, "- --- (--)");
            else
                Append(buffer, size, "%s%" PRIu64 " (%02d)", minus, magnitude, residual);
        }
        return buffer;
    }
    int h, m, s, f, d, r;
    if (!GetTime(h, m, s, f, d, r, mode))
        return buffer;
    const char separator = GetFrameSeparator(mode);
    switch (info) {
    case eHours: Append(buffer, size, "%03d", h); break;
    case eMinutes: Append(buffer, size, "%03d:%02d", h, m); break;
    case eSeconds: Append(buffer, size, "%03d:%02d:%02d", h, m, s); break;
    case eFrames: Append(buffer, size, "%03d:%02d:%02d%c%02d", h, m, s, separator, f); break;
    case eField:
        if (plusInfinite)
            Append(buffer, size, "---:--:--%c--", separator);
        else if (minusInfinite)
            Append(buffer, size, "- ---:--:--%c--", separator);
        else
            Append(buffer, size, "%03d:%02d:%02d%c%02d%s", h, m, s, separator, f, r ? "*" : "");
        break;
    case eResidual:
        if (plusInfinite)
            Append(buffer, size, "---:--:--%c-- (--)", separator);
        else if (minusInfinite)
            Append(buffer, size, "- ---:--:--%c-- (--)", separator);
        else
            Append(buffer, size, "%03d:%02d:%02d%c%02d (%02d)", h, m, s, separator, f, r);
        break;
    default: break;
    }
    if (mTime < 0 && !minusInfinite && buffer[0] != 0)
        buffer[0] = '-';
    return buffer;
}

FbxString FbxTime::GetTimeStringRange(int start, int end, int mode, int protocol) const
{
    if (end < start)
        end = start;
    FbxString text;
    char piece[32];
    protocol = ResolveProtocol(protocol);
    if (protocol == eSMPTE) {
        int h, m, s, f, d, r;
        if (!GetTime(h, m, s, f, d, r, mode))
            return text;
        const char separator = GetFrameSeparator(mode);
        for (int element = start; element <= end; ++element) {
            piece[0] = 0;
            switch (element) {
            case 0: std::snprintf(piece, sizeof piece, "%03d", h); break;
            case 1: std::snprintf(piece, sizeof piece, "%s%02d", text.IsEmpty() ? "" : ":", m); break;
            case 2: std::snprintf(piece, sizeof piece, "%s%02d", text.IsEmpty() ? "" : ":", s); break;
            case 3:
                if (text.IsEmpty())
                    std::snprintf(piece, sizeof piece, "%02d", f);
                else
                    std::snprintf(piece, sizeof piece, "%c%02d", separator, f);
                break;
            case 4: std::snprintf(piece, sizeof piece, "%s", r ? "*" : ""); break;
            case 5: std::snprintf(piece, sizeof piece, "%s(%02d)", text.IsEmpty() ? "" : " ", r); break;
            default: break;
            }
            text.AppendCString(piece);
        }
    } else if (protocol == eFrameCount) {
        const int64_t perFrame = TicksPerFrame(mode);
        const double x = perFrame ? std::fabs(double(mTime) / double(perFrame)) : 0.0;
        const double whole = std::floor(x);
        std::snprintf(piece, sizeof piece, "%" PRId64 "%s", int64_t(whole), x != whole ? "*" : "");
        text = piece;
    }
    if (!text.IsEmpty() && mTime < 0)
        text = FbxString("-").Append(text);
    return text;
}

bool FbxTime::SetTimeString(const char* text, int mode, int protocol)
{
    mode = ResolveMode(mode);
    if (!text)
        return false;
    const size_t length = std::strlen(text);
    if (length == 0 || length > 18)
        return false;
    if (ResolveProtocol(protocol) != eSMPTE) {
        double number = 0.0;
        int residualText = 0;
        const int read = std::sscanf(text, "%lf (%d)", &number, &residualText);
        int d = 0;
        FbxTime time;
        if (read >= 1) {
            const double whole = std::trunc(number);
            time.SetTime(0, 0, 0, int(whole), 0, mode);
            d = int(std::floor((number - whole) * 100.0 + 0.5));
            if (read == 2)
                d = text[0] == '-' ? -residualText : residualText;
            if (d < 0)
                d = -d - 100;
        } else {
            int value = 0;
            if (std::sscanf(text, "(%d)", &value) == 1) {
                d = value;
            } else if (text[0] == '-' && std::sscanf(text + 1, " (%d)", &value) == 1) {
                d = value < 1 ? value + 100 : value - 100;
            } else {
                return false;
            }
            time.mTime = 0;
        }
        if (d != 0) {
            FbxTime residual;
            residual.SetTimeWithResidual(0, 0, 0, 0, 0, d, mode);
            time.mTime += residual.mTime;
        }
        *this = time;
        return true;
    }
    char work[25];
    bool decimal = false;
    size_t i = 0;
    for (; text[i] && i < sizeof work - 1; ++i) {
        char c = text[i];
        if (c < ' ' || c > ';')
            return false;
        if ((c >= '!' && c <= '\'') || (c >= '*' && c <= ',') || c == '/')
            return false;
        if (c == '.')
            decimal = true;
        if (c == '(' || c == ';' || c == '.')
            c = ':';
        work[i] = c;
    }
    work[i] = 0;
    int h = 0, m = 0, s = 0, f = 0, r = 0;
    if (std::sscanf(work, "%d :%d :%d :%d :%d", &h, &m, &s, &f, &r) < 1)
        return false;
    if (decimal && r < 10)
        r *= 10;
    SetTimeWithResidual(h, m, s, f, 0, r, mode);
    return true;
}

void FbxTime::SetGlobalTimeMode(int mode, double customRate)
{
    if (mode == gDefaultMode.load())
        return;
    gDefaultMode.store(mode);
    gLastModeSet.store(mode);
    if (mode == eCustom)
        ApplyCustomRate(customRate);
}

void FbxTime::SetGlobalTimeModeChecked(int mode, double customRate)
{
    if (mode == eDefaultMode || (mode == gLastModeSet.load() && mode != eCustom))
        return;
    gDefaultMode.store(mode);
    gLastModeSet.store(mode);
    if (mode == eCustom)
        ApplyCustomRate(customRate);
}

int FbxTime::GetGlobalTimeMode() { return ResolveMode(eDefaultMode); }
void FbxTime::SetGlobalTimeProtocol(int protocol) { gProtocol.store(protocol); }
int FbxTime::GetGlobalTimeProtocol() { return gProtocol.load(); }

void FbxTime::InitDefaultTimeMode()
{
    int unset = 0;
    gDefaultMode.compare_exchange_strong(unset, int(eFrames30));
}

double FbxTime::GetFrameRate(int mode) { return GetTimeModeRate(ResolveMode(mode)); }

double FbxTime::GetTimeModeRate(int mode)
{
    if (!ValidMode(mode))
        return 0.0;
    return mode == eCustom ? CustomRate() : kModes[mode].rate;
}

int FbxTime::ConvertFrameRateToTimeMode(double rate, double precision)
{
    for (int mode = 1; mode < eModesCount; ++mode) {
        const double r = GetTimeModeRate(mode);
        if (r - precision <= rate && rate <= r + precision)
            return mode;
    }
    return 0;
}

const char* FbxTime::GetTimeModeName(int mode)
{
    if (!ValidMode(mode))
        return "";
    return mode == eCustom ? gCustomName : kModes[mode].name;
}

const char* FbxTime::GetTimeModeLongName(int mode) { return ValidMode(mode) ? kModes[mode].longName : ""; }
int FbxTime::GetTimeModeFileNumber(int mode) { return ValidMode(mode) ? kModes[mode].fileNumber : 0; }

int FbxTime::GetTimeModeFromFileNumber(int number)
{
    for (int mode = 0; mode < eModesCount; ++mode)
        if (kModes[mode].fileNumber == number)
            return mode;
    return eFrames30;
}

int FbxTime::GetTimeModeFromName(const char* name)
{
    if (!name)
        return eCustom;
    for (int mode = 1; mode < eModesCount; ++mode) {
        if (mode == eFrames30Drop)
            continue;
        if (std::strcmp(GetTimeModeName(mode), name) == 0 || std::strcmp(kModes[mode].longName, name) == 0)
            return mode;
    }
    ApplyCustomRate(std::strtod(name, nullptr));
    return eCustom;
}

void FbxTime::GetTimeModeNameList(char* buffer, size_t bufferSize, int protocol)
{
    if (!buffer || bufferSize == 0)
        return;
    buffer[0] = 0;
    const int flag = protocol == eSMPTE ? 0x1 : (protocol == eFrameCount ? 0x2 : 0);
    for (int mode = 0; mode < eModesCount && flag; ++mode) {
        if (!(kModes[mode].listFlags & flag))
            continue;
        Append(buffer, bufferSize, "%s%s", kModes[mode].longName, mode == eFrames59dot94 ? "" : "~");
    }
}

bool FbxTime::IsValidCustomFrameRate(double rate)
{
    if (!(rate >= 1.0))
        return false;
    const double ticks = 1000.0 / rate * 46186158.0;
    return ticks == std::floor(ticks);
}

bool FbxTime::GetNearestCustomFrameRate(double rate, double& out)
{
    if (IsValidCustomFrameRate(rate)) {
        out = rate;
        return true;
    }
    for (double candidate = std::floor(rate) + 1.0; candidate < 6000.0; candidate += 1.0)
        if (IsValidCustomFrameRate(candidate)) {
            out = candidate;
            return true;
        }
    return false;
}

void FbxTime::GetRationalFrameRate(int mode, unsigned int& numerator, unsigned int& denominator)
{
    switch (mode) {
    case eNTSCDropFrame:
    case eNTSCFullFrame:
        numerator = 2997002997u;
        denominator = 100000000;
        return;
    default: break;
    }
    if (mode == eFilmFullFrame) {
        numerator = 2397602397u;
        denominator = 100000000;
        return;
    }
    if (mode == eFrames59dot94) {
        numerator = 2997002997u;
        denominator = 50000000;
        return;
    }
    const double rate = GetTimeModeRate(mode);
    if (rate == std::floor(rate)) {
        numerator = unsigned(rate);
        denominator = 1;
    } else {
        numerator = unsigned(int64_t(rate * 100000000.0));
        denominator = 100000000;
    }
}

FbxTime FbxTimeSpan::GetDuration() const
{
    const FbxTime d = mStop - mStart;
    return d < FbxTime(0) ? -d : d;
}

bool FbxTimeSpan::IsInside(FbxTime time) const
{
    if (mStop >= mStart)
        return mStart <= time && time < mStop;
    return mStop <= time && time < mStart;
}

FbxTimeSpan FbxTimeSpan::Intersect(const FbxTimeSpan& other) const
{
    const bool forward = mStop >= mStart;
    if (forward != (other.mStop >= other.mStart))
        return FbxTimeSpan();
    FbxTimeSpan result;
    if (forward) {
        result.mStart = mStart > other.mStart ? mStart : other.mStart;
        result.mStop = mStop < other.mStop ? mStop : other.mStop;
        if (result.mStop < result.mStart)
            return FbxTimeSpan();
    } else {
        result.mStart = mStart < other.mStart ? mStart : other.mStart;
        result.mStop = mStop > other.mStop ? mStop : other.mStop;
        if (result.mStop > result.mStart)
            return FbxTimeSpan();
    }
    return result;
}

void FbxTimeSpan::UnionAssign(const FbxTimeSpan& other, int direction)
{
    if (direction == 1) {
        mStart = mStart < other.mStart ? mStart : other.mStart;
        mStop = mStop > other.mStop ? mStop : other.mStop;
    } else {
        mStart = mStart > other.mStart ? mStart : other.mStart;
        mStop = mStop < other.mStop ? mStop : other.mStop;
    }
}

void FbxLocalTimeStamp::Clear() { *this = FbxLocalTimeStamp(); }

void FbxLocalTimeStamp::SetToNow()
{
    timeval now{};
    gettimeofday(&now, nullptr);
    std::tm local{};
    localtime_r(&now.tv_sec, &local);
    mYear = local.tm_year + 1900;
    mMonth = local.tm_mon + 1;
    mDay = local.tm_mday;
    mHour = local.tm_hour;
    mMinute = local.tm_min;
    mSecond = local.tm_sec;
    mMillisecond = int(now.tv_usec / 1000);
}

} // namespace didido
