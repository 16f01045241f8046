#pragma once
// The falloff stamps of the brushes. Each evaluates its falloff at an offset
// from the brush centre given in the stamp's frame; 0 outside its support.

#include "sculpt/libmeshtools/Brushes/Stamp.h"

namespace gsk {

class WyvillPointStamp3D : public ScalarStamp3D
{
public:
    explicit WyvillPointStamp3D(float fRadius);
    using ScalarStamp3D::Value;
    float Value(float x, float y, float z) const override;
    boost::shared_ptr<ScalarStamp3D> CloneStamp3D() const override;
    std::string GetClassName() const override;
    std::string GetShortName() const override;
    void SetRadius(float fRadius) override;
    float GetRadius() const override;

private:
    float m_fRadius;
};

class WyvillDiscStamp3D : public ScalarStamp3D
{
public:
    WyvillDiscStamp3D(float fRadius, float fFlatRatio);
    using ScalarStamp3D::Value;
    float Value(float x, float y, float z) const override;
    boost::shared_ptr<ScalarStamp3D> CloneStamp3D() const override;
    std::string GetClassName() const override;
    std::string GetShortName() const override;
    void SetRadius(float fRadius) override;
    float GetRadius() const override;

private:
    float m_fRadius;
    float m_fFlatRatio;
};

class CosineStamp3D : public ScalarStamp3D
{
public:
    explicit CosineStamp3D(float fRadius);
    using ScalarStamp3D::Value;
    float Value(float x, float y, float z) const override;
    boost::shared_ptr<ScalarStamp3D> CloneStamp3D() const override;
    std::string GetClassName() const override;
    std::string GetShortName() const override;
    void SetRadius(float fRadius) override;
    float GetRadius() const override;

private:
    float m_fRadius;
};

class LinearStamp3D : public ScalarStamp3D
{
public:
    explicit LinearStamp3D(float fRadius);
    using ScalarStamp3D::Value;
    float Value(float x, float y, float z) const override;
    boost::shared_ptr<ScalarStamp3D> CloneStamp3D() const override;
    std::string GetClassName() const override;
    std::string GetShortName() const override;
    void SetRadius(float fRadius) override;
    float GetRadius() const override;

private:
    float m_fRadius;
};

class SpikeStamp3D : public ScalarStamp3D
{
public:
    explicit SpikeStamp3D(float fRadius);
    using ScalarStamp3D::Value;
    float Value(float x, float y, float z) const override;
    boost::shared_ptr<ScalarStamp3D> CloneStamp3D() const override;
    std::string GetClassName() const override;
    std::string GetShortName() const override;
    void SetRadius(float fRadius) override;
    float GetRadius() const override;

private:
    float m_fRadius;
};

class HemisphereStamp3D : public ScalarStamp3D
{
public:
    explicit HemisphereStamp3D(float fRadius);
    using ScalarStamp3D::Value;
    float Value(float x, float y, float z) const override;
    boost::shared_ptr<ScalarStamp3D> CloneStamp3D() const override;
    std::string GetClassName() const override;
    std::string GetShortName() const override;
    void SetRadius(float fRadius) override;
    float GetRadius() const override;

private:
    float m_fRadius;
};

class ConstantStampUV : public ScalarStampUV
{
public:
    // SetRadius and GetRadius write and read the half width.
    ConstantStampUV(float fHalfWidth, float fValue);
    using ScalarStampUV::Value;
    float Value(float u, float v) const override;
    boost::shared_ptr<ScalarStampUV> CloneStampUV() const override;
    std::string GetClassName() const override;
    std::string GetShortName() const override;
    void SetRadius(float fRadius) override;
    float GetRadius() const override;

private:
    float m_fValue;
    float m_fHalfWidth;
};

class WyvillPointStampUV : public ScalarStampUV
{
public:
    explicit WyvillPointStampUV(float fRadius);
    using ScalarStampUV::Value;
    float Value(float u, float v) const override;
    boost::shared_ptr<ScalarStampUV> CloneStampUV() const override;
    std::string GetClassName() const override;
    std::string GetShortName() const override;
    void SetRadius(float fRadius) override;
    float GetRadius() const override;

private:
    float m_fRadius;
};

class WyvillDiscStampUV : public ScalarStampUV
{
public:
    WyvillDiscStampUV(float fRadius, float fFlatRatio);
    using ScalarStampUV::Value;
    float Value(float u, float v) const override;
    boost::shared_ptr<ScalarStampUV> CloneStampUV() const override;
    std::string GetClassName() const override;
    std::string GetShortName() const override;
    void SetRadius(float fRadius) override;
    float GetRadius() const override;

private:
    float m_fRadius;
    float m_fFlatRatio;
};

class CosineStampUV : public ScalarStampUV
{
public:
    explicit CosineStampUV(float fRadius);
    using ScalarStampUV::Value;
    float Value(float u, float v) const override;
    boost::shared_ptr<ScalarStampUV> CloneStampUV() const override;
    std::string GetClassName() const override;
    std::string GetShortName() const override;
    void SetRadius(float fRadius) override;
    float GetRadius() const override;

private:
    float m_fRadius;
};

class HemisphereStampUV : public ScalarStampUV
{
public:
    explicit HemisphereStampUV(float fRadius);
    using ScalarStampUV::Value;
    float Value(float u, float v) const override;
    boost::shared_ptr<ScalarStampUV> CloneStampUV() const override;
    std::string GetClassName() const override;
    std::string GetShortName() const override;
    void SetRadius(float fRadius) override;
    float GetRadius() const override;

private:
    float m_fRadius;
};

} // namespace gsk
