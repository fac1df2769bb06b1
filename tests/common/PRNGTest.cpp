/*
 * Pins the generator to exact sequences for given ranges and seeds, so that a change in its
 * arithmetic shows up. Single reads, buffer reads and reset work on one state: a number or a
 * buffer byte moves it one step, and reset takes it back to the start.
 */
#include "common/util/PRNG.h"

#include <gtest/gtest.h>

#include <vector>

using Corvane::UTIL::PRNG;

TEST(PRNG, KnownSequences)
{
    // A result is the state modulo the range: with seed 0 the states 2396403 and 938935110 give
    // 243 and 70 for range 256, and range 1 leaves only 0.
    const struct {
        uint32_t range, seed;
        std::vector<uint32_t> expected;
    } cases[] = {
        {100, 1, {32, 95, 50, 49}},
        {256, 0, {243, 70, 249}},
        {0xFFFFFFFF, 0, {2396403, 938935110}},  // the states themselves
        {1, 12345, {0, 0, 0}},
    };
    for (const auto& c : cases) {
        PRNG generator(c.range, c.seed);
        std::vector<uint32_t> got;
        for (size_t i = 0; i < c.expected.size(); ++i)
            got.push_back(generator.read());
        EXPECT_EQ(c.expected, got) << "range " << c.range << ", seed " << c.seed;
    }
}

TEST(PRNG, ResetReplaysTheSequence)
{
    PRNG generator(100, 1);
    for (int i = 0; i < 4; ++i)
        generator.read();
    generator.reset();
    EXPECT_EQ(32u, generator.read());
    EXPECT_EQ(95u, generator.read());
}

TEST(PRNG, BufferTakesOneStepPerByte)
{
    PRNG filled(256, 0);
    // The last byte is a guard: reading 3 bytes must leave 0xEE in place.
    uint8_t buffer[4] = {0, 0, 0, 0xEE};
    filled.read(buffer, 3);
    EXPECT_EQ(243, buffer[0]);
    EXPECT_EQ(70, buffer[1]);
    EXPECT_EQ(249, buffer[2]);
    EXPECT_EQ(0xEE, buffer[3]);

    // Each byte is the low 8 bits of the result, and a count of 0 changes nothing.
    PRNG wide(100000, 1), stepped(100000, 1);
    uint8_t low[2];
    wide.read(low, 0);
    wide.read(low, 2);
    EXPECT_EQ(stepped.read() & 0xFF, low[0]);
    EXPECT_EQ(stepped.read() & 0xFF, low[1]);
}

TEST(PRNGDeathTest, RangeOfZeroIsAProgrammingError)
{
    EXPECT_DEATH(PRNG(0, 1), "Assertion failed: m_range != 0");
}
