#include "platform/vdp/zip64/physical/zip64/ByteCursor.h"

#include "platform/vdp/core/Exception.h"
#include "platform/win/TextCodec.h"

namespace norvel::platform::zip64 {

std::wstring describeOffset(const std::wstring& source, std::uint64_t offset)
{
    std::wstring text = source.empty() ? std::wstring(L"archive") : source;
    return text + L", byte " + std::to_wstring(offset);
}

void ByteCursor::fail(std::size_t wanted) const
{
    const std::wstring what = ::platform::win::utf8ToWideLenient(m_what);
    VDP_RAISE_AT(IOException,
                 what + L": " + std::to_wstring(wanted) + L" bytes needed, " + std::to_wstring(remaining()) +
                     L" left",
                 describeOffset(m_source, fileOffset()), "norvel::platform::zip64::ByteCursor::take",
                 "src/physical/zip64/ByteCursor");
}

} // namespace norvel::platform::zip64
