#include "platform/pointcloud/IImportPluginFileParser.h"

#include <gtest/gtest.h>

#include <cstddef>

namespace {

using Norvel::Esmira::Zkt::IImportPluginFileParser;

std::ptrdiff_t placeOf(const IImportPluginFileParser::ScanMetadata& record, const void* field)
{
    return static_cast<const unsigned char*>(field) - reinterpret_cast<const unsigned char*>(&record);
}

// The program reads the record by byte positions; a reordered or re-typed
// field would silently shift everything after it.
TEST(ScanMetadataLayout, FieldsSitWhereTheProgramReadsThem)
{
    const IImportPluginFileParser::ScanMetadata record;
    struct Expected {
        const char* field;
        const void* address;
        std::ptrdiff_t place;
    };
    const Expected table[] = {
        {"name", &record.name, 0},
        {"transform", &record.transform, 32},
        {"scanKind", &record.scanKind, 160},
        {"registered", &record.registered, 164},
        {"structured", &record.structured, 165},
        {"cartesian", &record.cartesian, 166},
        {"reserved", &record.reserved, 167},
        {"scannerPosition", &record.scannerPosition, 168},
        {"scannerDirection", &record.scannerDirection, 192},
        {"acquisitionTime", &record.acquisitionTime, 216},
    };
    for (const auto& row : table)
        EXPECT_EQ(placeOf(record, row.address), row.place) << row.field;
}

TEST(ScanMetadataLayout, StartsAsAnIdentityTransformWithEverythingElseZero)
{
    const IImportPluginFileParser::ScanMetadata record;
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column)
            EXPECT_EQ(record.transform[row * 4 + column], row == column ? 1.0 : 0.0);
    EXPECT_EQ(record.scanKind, 0);
    EXPECT_EQ(record.registered + record.structured + record.cartesian + record.reserved, 0);
    EXPECT_EQ(record.acquisitionTime, 0u);
}

} // namespace
