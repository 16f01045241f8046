#pragma once

#include <string>

namespace QBCore {

class Progress;

// Observer protocol of Progress. Both events do nothing unless overridden.
class ProgressReportingProtocol {
public:
    virtual void progressUpdated(Progress* progress, float fractionCompleted, const std::wstring& description)
    {
        (void)progress;
        (void)fractionCompleted;
        (void)description;
    }
    virtual void progressCompleted(Progress* progress, const std::wstring& description)
    {
        (void)progress;
        (void)description;
    }

protected:
    ~ProgressReportingProtocol() = default;
};

} // namespace QBCore
