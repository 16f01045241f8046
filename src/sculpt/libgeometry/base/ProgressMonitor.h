#pragma once
// Progress and cancel interface that callers hand to long operations of the
// sculpting library; the caller implements it and keeps it alive, the
// library never owns it.

#include <string>

namespace gsk {

class ProgressMonitor
{
public:
    virtual ~ProgressMonitor() = default;
    virtual void SetStatusText(const std::string& sText) = 0;
    virtual void SetProgress(int nDone, int nTotal) = 0;
    // "%1" and "%2" in the text stand for the two numbers.
    virtual void SetProgress(int nDone, int nTotal, const std::string& sText) = 0;
    virtual void SetNumSubStages(int nStages) = 0;
    // Range bounds are fractions; -1.0 means not given.
    virtual void BeginStage(int nStage, const std::string& sText, double dRangeLow, double dRangeHigh, int nStageID,
                            bool bFlag) = 0;
    virtual void EndStage() = 0;
    // True when the user asked to stop.
    virtual bool IsCancelled() = 0;
};

} // namespace gsk
