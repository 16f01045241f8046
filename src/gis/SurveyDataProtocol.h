#pragma once

#include <cstdint>

namespace Morvik::GIS {

// Observer of the changes to a survey's markers; every operation does nothing
// unless a subclass overrides it. Observers are not owned through this base,
// so its destructor is protected rather than virtual.
struct SurveyDataProtocol {
    virtual void groundControlPointAdded(const std::int32_t& id) { (void)id; }
    virtual void groundControlPointRemoved(const std::int32_t& id) { (void)id; }
    virtual void groundControlPointChanged(const std::int32_t& id) { (void)id; }
    virtual void checkPointAdded(const std::int32_t& id) { (void)id; }
    virtual void checkPointRemoved(const std::int32_t& id) { (void)id; }
    virtual void checkPointChanged(const std::int32_t& id) { (void)id; }
    virtual void tiePointAdded(const std::int32_t& id) { (void)id; }
    virtual void tiePointRemoved(const std::int32_t& id) { (void)id; }
    virtual void tiePointChanged(const std::int32_t& id) { (void)id; }

    SurveyDataProtocol() = default;
    SurveyDataProtocol(const SurveyDataProtocol&) {}
    SurveyDataProtocol(SurveyDataProtocol&&) {}
    SurveyDataProtocol& operator=(const SurveyDataProtocol&) { return *this; }
    SurveyDataProtocol& operator=(SurveyDataProtocol&&) { return *this; }

protected:
    ~SurveyDataProtocol() = default;
};

} // namespace Morvik::GIS
