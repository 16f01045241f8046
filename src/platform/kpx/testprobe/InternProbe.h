#pragma once

namespace Kpx::Objects {
class UString;
}

// Interns a text from inside a separate shared library.
Kpx::Objects::UString* kpxProbeIntern(const wchar_t* text);
