#pragma once
// Running a job elsewhere: an executor runs a function object (with a flag)
// and returns when it has finished; an execution controller also locks and
// unlocks the context it works in.

#include <boost/function.hpp>

namespace gsk {

class IGenericFunctionExecutor
{
public:
    virtual bool ExecuteFunction(boost::function<bool()> function, bool bFlag) = 0;
    virtual void ExecuteFunction(boost::function<void()> function, bool bFlag) = 0;

protected:
    ~IGenericFunctionExecutor() = default;
};

class IExectionController : public IGenericFunctionExecutor
{
public:
    virtual ~IExectionController() = default;
    virtual void LockContext() = 0;
    virtual void UnlockContext() = 0;
};

} // namespace gsk
