#pragma once

namespace didido {

// Process-wide pool of interned names: equal texts give one pointer, so
// case-sensitive name comparison is a pointer comparison. Made by the first
// manager and deleted by the last; interning is guarded by a lock because
// loader threads run managers side by side.
class FbxNamePool {
public:
    static void Create();
    static void Destroy();
    static bool Exists();
    // The pool's copy of the text; null when there is no pool or no text.
    static const char* Intern(const char* text);
};

} // namespace didido
