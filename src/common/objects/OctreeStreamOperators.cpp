#include "common/objects/OctreeStreamOperators.h"

#include "common/objects/LittleEndianStream.h"


namespace Morvik::Objects {

using Norvel::Esmira::Common::LMUUID;

void writeNodeId(std::ostream& out, const LMUUID& id)
{
    out.write(reinterpret_cast<const char*>(id.data()), static_cast<std::streamsize>(LMUUID::size()));
}

bool readNodeId(std::istream& in, LMUUID& id)
{
    unsigned char bytes[LMUUID::size()];
    if (!in.read(reinterpret_cast<char*>(bytes), sizeof(bytes)))
        return false;
    id = LMUUID(bytes, sizeof(bytes));
    return true;
}

std::ostream& operator<<(std::ostream& out, const VxmNodeVertex& vertex)
{
    writeNodeId(out, vertex.node);
    LittleEndian::write<std::int32_t>(out, vertex.index);
    return out;
}

std::istream& operator>>(std::istream& in, VxmNodeVertex& vertex)
{
    if (readNodeId(in, vertex.node))
        LittleEndian::read(in, vertex.index);
    return in;
}

std::ostream& operator<<(std::ostream& out, const OctreeCellAdress& address)
{
    LittleEndian::write(out, static_cast<std::int32_t>(address.size()));
    if (address.size() > 0)
        out.write(static_cast<const char*>(address.data()), static_cast<std::streamsize>(address.size()));
    return out;
}

std::istream& operator>>(std::istream& in, OctreeCellAdress& address)
{
    address.clear();
    std::int32_t count = 0;
    if (!LittleEndian::read(in, count) || count <= 0)
        return in;
    if (!LittleEndian::countFits(in, count, 1))
        return in;
    // Read in chunks: a stream that cannot tell its length must not make a
    // corrupt count allocate before the bytes are seen.
    char chunk[256];
    for (std::int32_t left = count; left > 0;) {
        const std::int32_t wanted = left < 256 ? left : 256;
        in.read(chunk, wanted);
        for (std::streamsize i = 0; i < in.gcount(); ++i)
            address.push_back(static_cast<std::uint8_t>(chunk[i]));
        if (!in)
            break;
        left -= wanted;
    }
    return in;
}

std::ostream& operator<<(std::ostream& out, const OctreeNodeAddress& address)
{
    out << address.cell;
    writeNodeId(out, address.id);
    return out;
}

std::istream& operator>>(std::istream& in, OctreeNodeAddress& address)
{
    if (in >> address.cell)
        readNodeId(in, address.id);
    return in;
}

std::ostream& operator<<(std::ostream& out, const OctreeCellVertexIndex& vertex)
{
    out << vertex.address;
    LittleEndian::write(out, vertex.index);
    return out;
}

std::istream& operator>>(std::istream& in, OctreeCellVertexIndex& vertex)
{
    if (in >> vertex.address)
        LittleEndian::read(in, vertex.index);
    return in;
}

} // namespace Morvik::Objects
