#pragma once

namespace didido {

// Process-wide ids of event type names: a new name gets the next id
// (counting from 2); thread-safe.
class FbxEventTypeRegistry {
public:
    static int GetId(const char* name);
};

} // namespace didido
