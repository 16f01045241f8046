#pragma once

#include "foundation/EVxmStatus.h"

namespace Morvik::Core {

// Interface of every kernel-style service: brought up by Initialize, taken
// down by Terminate.
class IService {
public:
    IService() = default;
    IService(const IService&) = default;
    IService& operator=(const IService&) = default;
    virtual ~IService() = default;

    virtual EVxmStatus Initialize() = 0;
    virtual void Terminate() {}
};

} // namespace Morvik::Core
