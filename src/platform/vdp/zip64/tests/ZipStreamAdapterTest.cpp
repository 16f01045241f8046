// The adapters between the engine and the platform's streams.

#include <gtest/gtest.h>

#include "platform/vdp/zip64/physical/zip64/ZipArchiveStreamAdapter.h"
#include "platform/vdp/core/Exception.h"
#include "platform/vdp/core/MemoryDataIOStream.h"

using namespace norvel::platform;

namespace {

// A stream whose opening can be refused and whose closing is seen.
class ProbeStream final : public core::MemoryDataIOStream {
public:
    ProbeStream(bool opens, bool* closed)
        : core::MemoryDataIOStream(std::make_shared<Bytes>(1000, 7)), m_opens(opens), m_closed(closed)
    {
    }
    bool openForRead() override { return m_opens && core::MemoryDataIOStream::openForRead(); }
    bool open() override { return m_opens && core::MemoryDataIOStream::open(); }
    bool closeForRead() override { *m_closed = true; return true; }
    bool close() override { *m_closed = true; return true; }

private:
    bool m_opens;
    bool* m_closed;
};

TEST(StreamAdapters, ReadAdapterSizesSeeksAndRefusesWrites)
{
    bool closed = false;
    auto* stream = new ProbeStream(true, &closed);
    {
        zip64::ZipCrtIODataReadStreamAdapter adapter(stream, nullptr, true);
        EXPECT_EQ(adapter.size(), 1000u);
        EXPECT_EQ(adapter.rtell(), 1000u);
        EXPECT_EQ(adapter.rseek(-10, 7), 990u) << "unknown origins count from the end";
        EXPECT_EQ(adapter.readByte(), 7);
        EXPECT_FALSE(adapter.truncate(10));
        adapter.writeByte(1); // silently nothing
        EXPECT_EQ(stream->bytes()->size(), 1000u);
    }
    EXPECT_TRUE(closed);
}

TEST(StreamAdapters, AnAdapterWithoutOwnershipLeavesItsStreamAlone)
{
    bool closed = false;
    ProbeStream stream(true, &closed);
    {
        zip64::ZipCrtIODataStreamAdapter adapter(&stream, nullptr, false);
        adapter.wseek(0, 2);
        adapter.writeBytes("abc", 3);
        EXPECT_TRUE(adapter.truncate(500));
    }
    EXPECT_FALSE(closed);
    EXPECT_EQ(stream.bytes()->size(), 500u);
}

TEST(StreamAdapters, StreamsThatDoNotOpenAreRefused)
{
    bool closed = false;
    EXPECT_THROW(zip64::ZipCrtIODataReadStreamAdapter(new ProbeStream(false, &closed), nullptr, true),
                 core::PostconditionException);
    EXPECT_THROW(zip64::ZipCrtIODataStreamAdapter(new ProbeStream(false, &closed), nullptr, true),
                 core::PostconditionException);
}

} // namespace
