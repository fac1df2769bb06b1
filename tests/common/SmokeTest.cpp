/*
 * Checks that a packet built from a count reports that size.
 */
#include "common/util/Packet.h"

#include <gtest/gtest.h>

TEST(Smoke, PacketBuilds)
{
    Corvane::UTIL::Packet p(3, 0x55);
    EXPECT_EQ(3u, p.size());
}
