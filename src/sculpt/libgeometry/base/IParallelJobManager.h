#pragma once

#include "sculpt/libgeometry/base/ISimpleBlockJob.h"

namespace gsk {

class IParallelJobManager {
public:
    virtual ~IParallelJobManager() = default;
    // Runs every block of the job; false when the progress callback cancelled.
    virtual bool RunJobs(ISimpleBlockJob* job, const JobProgressCallback* progress) = 0;
    virtual bool IsSerial() const { return false; }
};

// Runs the blocks in ascending order on the calling thread, asking the
// progress callback after blocks 0, 100, 200, ...
class TrivialParallelJobManager : public IParallelJobManager {
public:
    bool RunJobs(ISimpleBlockJob* job, const JobProgressCallback* progress) override;
    bool IsSerial() const override { return true; }
};

} // namespace gsk
