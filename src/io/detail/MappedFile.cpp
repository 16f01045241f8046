#include "io/detail/MappedFile.h"

#include <QFile>
#include <QString>

namespace Morvik::IO::detail {

MappedFile::MappedFile() = default;

MappedFile::~MappedFile() { close(); }

bool MappedFile::open(const std::wstring& path)
{
    close();
    auto file = std::make_unique<QFile>(QString::fromStdWString(path));
    if (!file->open(QIODevice::ReadOnly)) return false;
    const qint64 length = file->size();
    if (length > 0) {
        uchar* mapped = file->map(0, length);
        if (!mapped) return false;
        m_data = reinterpret_cast<const char*>(mapped);
        m_size = static_cast<std::size_t>(length);
    }
    m_file = std::move(file);
    return true;
}

void MappedFile::close()
{
    if (m_file) m_file->close(); // also unmaps
    m_file.reset();
    m_data = nullptr;
    m_size = 0;
}

} // namespace Morvik::IO::detail
