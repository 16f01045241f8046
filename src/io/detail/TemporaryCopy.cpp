#include "io/detail/TemporaryCopy.h"

#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryFile>

namespace Morvik::IO::detail {

namespace {

bool isAsciiLetterOrDigit(wchar_t c)
{
    return (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z') || (c >= L'0' && c <= L'9');
}

// At most `limit` of the characters of `text` that may stand in a file name
// anywhere: ASCII letters and digits, and `extra`.
std::wstring plainPart(const std::wstring& text, const std::wstring& extra, std::size_t limit)
{
    std::wstring part;
    for (wchar_t c : text)
        if ((isAsciiLetterOrDigit(c) || extra.find(c) != std::wstring::npos) && part.size() < limit) part.push_back(c);
    return part;
}

} // namespace

std::shared_ptr<std::wstring> writeTemporaryCopy(const std::wstring& prefix, const std::wstring& extension,
                                                 const unsigned char* data, std::uint64_t size)
{
    const std::wstring cleanPrefix = plainPart(prefix, L"_-", 40);
    const std::wstring pattern =
        (cleanPrefix.empty() ? L"" : cleanPrefix + L"_") + L"XXXXXX." + plainPart(extension, L"", 10);
    QTemporaryFile file(QDir::temp().filePath(QString::fromStdWString(pattern)));
    file.setAutoRemove(false);
    if (!file.open()) return {};
    const bool written = file.write(reinterpret_cast<const char*>(data), qint64(size)) == qint64(size);
    const QString fileName = file.fileName();
    file.close();
    if (!written) {
        QFile::remove(fileName);
        return {};
    }
    return std::shared_ptr<std::wstring>(new std::wstring(fileName.toStdWString()), [](std::wstring* name) {
        QFile::remove(QString::fromStdWString(*name));
        delete name;
    });
}

} // namespace Morvik::IO::detail
