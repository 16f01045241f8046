#include "platform/vdp/core/Exception.h"

#include "platform/vdp/core/IReportingEntry.h"
#include "platform/win/TextCodec.h"

namespace norvel::platform::core {

Exception::Exception(std::wstring message, std::string method, std::string source, int line)
    : m_message(std::move(message)), m_method(std::move(method)), m_source(std::move(source)), m_line(line)
{
    compose();
}

Exception::Exception(std::wstring message, std::wstring location, std::string method, std::string source,
                     int line)
    : m_message(std::move(message)), m_location(std::move(location)), m_method(std::move(method)),
      m_source(std::move(source)), m_line(line)
{
    compose();
}

void Exception::compose()
{
    m_what = ::platform::win::wideToUtf8Lenient(m_message);
    if (!m_location.empty())
        m_what += " (" + ::platform::win::wideToUtf8Lenient(m_location) + ")";
    if (!m_method.empty())
        m_what += " [" + m_method + "]";
}

void reportMessage(const std::wstring& message)
{
    if (IReportingEntry* entry = GetReportingEntry())
        entry->report(message, 0);
}

} // namespace norvel::platform::core
