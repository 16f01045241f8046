#pragma once
// Formatted diagnostics of the sculpting library: printf-style text written
// to the debug stream when the "general" channel's message level is above 0.
// Nothing is added to the text (formats end in "\n" themselves); text beyond
// 1023 characters is cut. Each message is written whole, so messages from
// several threads do not interleave. Always returns 0.

int DebugPrintf(const char* format, ...) __attribute__((format(printf, 1, 2)));
