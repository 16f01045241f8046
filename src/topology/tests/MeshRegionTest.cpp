#include "topology/MeshRegion.h"

#include <gtest/gtest.h>

#include <oneapi/tbb/parallel_for.h>

#include <algorithm>

using Morvik::Topology::MeshRegion;

TEST(MeshRegion, SetSemanticsCopiesAndMoves)
{
    MeshRegion r;
    EXPECT_EQ(r.Size(), 0);
    EXPECT_TRUE(r.empty());
    std::vector<unsigned> out{99};
    r.Faces(out);
    EXPECT_EQ(out, (std::vector<unsigned>{99}));
    r.addF(4);
    r.addF(4);
    r.addF(0xFFFFFFFFu);
    EXPECT_EQ(r.Size(), 2);
    r.Faces(out);
    EXPECT_EQ(out.front(), 99u); // earlier content stays in front
    EXPECT_EQ(out.size(), 3u);

    MeshRegion copy(r);
    r.clear();
    EXPECT_EQ(copy.Size(), 2);
    MeshRegion moved(std::move(copy));
    EXPECT_EQ(copy.Size(), 0);
    EXPECT_EQ(moved.Size(), 2);
    MeshRegion target;
    target = std::move(moved);
    EXPECT_EQ(moved.Size(), 0);
    EXPECT_EQ(target.Size(), 2);
    MeshRegion& self = target;
    target = self;
    EXPECT_EQ(target.Size(), 2);
    EXPECT_EQ(target.Faces().size(), 2u);
}

TEST(MeshRegion, ManyThreadsFillOneRegion)
{
    MeshRegion r;
    tbb::parallel_for(0u, 20000u, [&](unsigned i) { r.addF(i % 15000); });
    EXPECT_EQ(r.Size(), 15000);
    std::vector<unsigned> out;
    r.Faces(out);
    std::sort(out.begin(), out.end());
    EXPECT_EQ(std::unique(out.begin(), out.end()), out.end());
    EXPECT_EQ(out.size(), 15000u);
}
