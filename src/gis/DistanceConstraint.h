#pragma once

#include <cstdint>
#include <memory>
#include <utility>

namespace Morvik::GIS {

// A known distance between two markers of a survey. Built with id 0 it takes
// the next id of the process-wide constraint counter; copies keep their id.
class DistanceConstraint {
public:
    DistanceConstraint(const std::int32_t& id = 0, const std::int32_t& from = 0, const std::int32_t& to = 0,
                       const double& distance = 0.0);
    DistanceConstraint(const DistanceConstraint& other);
    DistanceConstraint& operator=(const DistanceConstraint& other);
    ~DistanceConstraint();

    std::int32_t& getID();
    const std::int32_t& getID() const;
    void setID(const std::int32_t& id);

    // (from, to) marker ids.
    std::pair<std::int32_t, std::int32_t> getTiePoints() const;
    void setTiePoints(const std::int32_t& from, const std::int32_t& to);

    double getDistance() const;
    void setDistance(const double& distance);

    bool isConnectedToTiePoint(const std::int32_t& markerId) const;

private:
    struct Private;
    std::unique_ptr<Private> d;
};

} // namespace Morvik::GIS
