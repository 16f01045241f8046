#pragma once
// Brush stamps: the falloff shape of a brush in 3D or in a parameter plane,
// with a radius. Owners clone stamps so that each holds its own.

#include "sculpt/libmeshtools/Brushes/ScalarFunction.h"

#include <boost/shared_ptr.hpp>

#include <string>

namespace gsk {

class Stamp
{
public:
    virtual ~Stamp() = default;
    virtual boost::shared_ptr<Stamp> Clone() const = 0;
    virtual std::string GetClassName() const = 0;
    virtual std::string GetShortName() const = 0;
};

class ScalarStamp3D : public Stamp, public IFunctionXYZToScalar
{
public:
    ScalarStamp3D() = default;
    boost::shared_ptr<Stamp> Clone() const override;
    virtual boost::shared_ptr<ScalarStamp3D> CloneStamp3D() const = 0;
    virtual void SetRadius(float fRadius) = 0;
    virtual float GetRadius() const = 0;
};

class ScalarStampUV : public Stamp, public IFunctionUVToScalar
{
public:
    ScalarStampUV() = default;
    boost::shared_ptr<Stamp> Clone() const override;
    virtual boost::shared_ptr<ScalarStampUV> CloneStampUV() const = 0;
    virtual void SetRadius(float fRadius) = 0;
    virtual float GetRadius() const = 0;
};

} // namespace gsk
