#pragma once
// Collects the library's "general" debug messages while it lives (the
// channel is raised to level 1) and restores the silent start state after.

#include "sculpt/libgeometry/debug/DebugController.h"
#include "sculpt/libgeometry/debug/DebugOutput.h"

#include <sstream>
#include <string>

class DebugTextCapture
{
public:
    DebugTextCapture()
    {
        qvt_debug::get_outputter()->use_stream(&m_text);
        qvt_debug::set_message_level("general", 1);
    }
    ~DebugTextCapture()
    {
        qvt_debug::set_all_message_levels(0);
        qvt_debug::get_outputter()->use_stdout();
    }
    std::string Text() const { return m_text.str(); }
    bool Contains(const std::string& sText) const { return Text().find(sText) != std::string::npos; }

private:
    std::ostringstream m_text;
};
