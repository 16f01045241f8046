#pragma once

namespace didido {

// Process-wide identifier of a (text, category) pair, 0, 1, 2 ... in order of
// first use.
class FbxPairId {
public:
    FbxPairId(const char* text, const char* category);
    int GetId() const { return mId; }
    bool operator==(const FbxPairId& other) const { return mId == other.mId; }
    bool operator!=(const FbxPairId& other) const { return mId != other.mId; }

private:
    int mId;
};

} // namespace didido
