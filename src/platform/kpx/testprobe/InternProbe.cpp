#include "platform/kpx/testprobe/InternProbe.h"

#include "platform/kpx/Kpx/Objects/UString.h"

Kpx::Objects::UString* kpxProbeIntern(const wchar_t* text) { return Kpx::Objects::Intern(text); }
