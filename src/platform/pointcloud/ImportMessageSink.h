#pragma once
// Where an import plug-in reports what it could not import as asked (a
// texture that cannot be read, a mesh without its material), so that the
// point-cloud program can tell the user instead of showing quietly degraded
// scans. The host owns the sink; a plug-in only keeps the pointer.

#include <string>

namespace Norvel::Esmira::Zkt {

class ImportMessageSink {
public:
    virtual ~ImportMessageSink() = default;
    virtual void warning(const std::wstring& text) = 0;
};

} // namespace Norvel::Esmira::Zkt
