#pragma once

#include <cstdint>

namespace QBCore {

// Quality-of-service level of a task queue. Level 0 runs on the main
// (user-interface) thread; levels 1 to 4 run on background workers of
// falling thread priority. Other values name no global queue.
enum EQualityOfService : std::int32_t {
    EQualityOfService_GUI = 0,
    EQualityOfService_High = 1,
    EQualityOfService_Normal = 2,
    EQualityOfService_Low = 3,
    EQualityOfService_Idle = 4,
};

} // namespace QBCore
