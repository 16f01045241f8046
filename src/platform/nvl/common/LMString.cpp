#include "platform/nvl/common/LMString.h"

#include "platform/win/TextCodec.h"

namespace Norvel::Esmira::Common {

// A value that is no code point is replaced rather than encoded wrongly.
std::string LMString::toUtf8() const { return platform::win::wideToUtf8Lenient(m_text); }

} // namespace Norvel::Esmira::Common
