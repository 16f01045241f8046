#pragma once
// Collects the assertion reports made while it lives (and keeps them off
// standard error), so tests can check what the library reported.

#include "sculpt/libgeometry/base/lgAssert.h"

#include <string>
#include <vector>

struct AssertCapture {
    std::vector<std::string> reports;
    gsk::AssertReportSink previous;

    AssertCapture()
    {
        previous = gsk::lgSetAssertReportSink([this](const std::string& r) { reports.push_back(r); });
    }
    ~AssertCapture() { gsk::lgSetAssertReportSink(previous); }

    bool contains(const std::string& text) const
    {
        for (const auto& r : reports)
            if (r.find(text) != std::string::npos)
                return true;
        return false;
    }
};
