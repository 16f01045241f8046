#pragma once

#include <cstdint>

#include "fbx/FbxForward.h"

namespace didido {

class FbxSortedStringTable {
public:
    void Clear();
    void Add(const char* text, intptr_t value);
    intptr_t Find(const char* text, bool* found = nullptr) const;
};

} // namespace didido
