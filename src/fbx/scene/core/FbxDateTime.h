#pragma once

#include <cstdint>

#include "fbx/core/base/FbxString.h"

namespace didido {

// Calendar date and time; the all-zero value is unset (and invalid). A setter
// that would leave any field out of range zeroes every field.
class FbxDateTime {
public:
    FbxDateTime() = default;
    FbxDateTime(int day, int month, int year, int hour, int minute, int second, int millisecond);
    void SetDate(int day, int month, int year);
    void SetTime(int hour, int minute, int second, int millisecond);
    bool IsValid() const;
    void Clear();
    void SetToCurrentTime();
    // "%02d/%02d/%04d %02d:%02d:%02d.%03d", day first; empty when invalid.
    FbxString ToString() const;
    bool FromString(const char* text);
    bool Equals(const FbxDateTime& other) const;
    bool operator==(const FbxDateTime& other) const { return Equals(other); }
    bool operator!=(const FbxDateTime& other) const { return !Equals(other); }

    int GetDay() const { return mDay; }
    int GetMonth() const { return mMonth; }
    int GetYear() const { return mYear; }
    int GetHour() const { return mHour; }
    int GetMinute() const { return mMinute; }
    int GetSecond() const { return mSecond; }
    int GetMillisecond() const { return mMillisecond; }

private:
    uint16_t mMillisecond = 0;
    int16_t mYear = 0;
    uint8_t mMonth = 0;
    uint8_t mDay = 0;
    uint8_t mHour = 0;
    uint8_t mMinute = 0;
    uint8_t mSecond = 0;
};

} // namespace didido
