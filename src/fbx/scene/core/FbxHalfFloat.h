#pragma once

#include <cstdint>

namespace didido {

// IEEE 754 binary16 bit pattern. Equality compares the bits.
class FbxHalfFloat {
public:
    FbxHalfFloat() = default;
    explicit FbxHalfFloat(float value) { FromFloat(value); }
    // Sign kept, exponent rebiased, mantissa truncated; magnitudes of 65536
    // and above become infinity.
    void FromFloat(float value);
    float ToFloat() const;
    uint16_t GetBits() const { return mBits; }
    void SetBits(uint16_t bits) { mBits = bits; }
    bool Equals(const FbxHalfFloat& other) const { return mBits == other.mBits; }
    bool operator==(const FbxHalfFloat& other) const { return mBits == other.mBits; }
    bool operator!=(const FbxHalfFloat& other) const { return mBits != other.mBits; }

private:
    uint16_t mBits = 0;
};

} // namespace didido
