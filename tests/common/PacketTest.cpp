/*
 * Checks a byte packet whose copies share one array until one of them is changed, which then gets
 * an array of its own. Helpers turn byte lists into packets and packets back into vectors, so that
 * tables of cases can apply a change to a fresh packet and compare the whole content. Counts that
 * reach past the end are cut to what is there, while a start position at or past the end is a
 * programming error that aborts.
 */
#include "common/util/Packet.h"

#include <boost/thread/thread.hpp>
#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <vector>

using Corvane::UTIL::Packet;

namespace {

// The vector is gone when this returns, so the packet must have copied the bytes from the raw
// pointer.
Packet bytes(std::initializer_list<uint8_t> list)
{
    const std::vector<uint8_t> v(list);
    return Packet(v.data(), v.size());
}

std::vector<uint8_t> contents(const Packet& p)
{
    return p.size() == 0 ? std::vector<uint8_t>()
                         : std::vector<uint8_t>(p.data(), p.data() + p.size());
}

std::string printed(const Packet& p)
{
    std::ostringstream os;
    os << p;
    return os.str();
}

// In the tables of changes, A to D are the bytes a packet starts with, and x and y are bytes put
// in.
const uint8_t A = 'A', B = 'B', C = 'C', D = 'D', x = 'x', y = 'y';

}  // namespace

TEST(Packet, Construction)
{
    const Packet none;
    EXPECT_EQ(0u, none.size());
    EXPECT_EQ(nullptr, none.data());

    const uint8_t raw[] = {7};
    // Raw bytes with a size of 0 still yield a non-null array, unlike the default packet, yet the
    // two compare equal.
    const Packet emptyRaw(raw, 0);
    EXPECT_EQ(0u, emptyRaw.size());
    EXPECT_NE(nullptr, emptyRaw.data());
    EXPECT_TRUE(none == emptyRaw);

    // A plain 0 could also be taken as a null pointer to bytes, so the suffix steers the call to
    // the size-and-fill constructor.
    const Packet noFill(0ul, 0x55);
    EXPECT_EQ(0u, noFill.size());
    EXPECT_EQ(nullptr, noFill.data());
    EXPECT_EQ((std::vector<uint8_t>{0x55, 0x55, 0x55}), contents(Packet(3, 0x55)));

    const Packet abcd = bytes({A, B, C, D});
    EXPECT_EQ((std::vector<uint8_t>{B, C}), contents(Packet(abcd, 1, 2)));
    // Only 2 bytes are left from position 2 on, so the requested 100 are cut to 2.
    EXPECT_EQ((std::vector<uint8_t>{C, D}), contents(Packet(abcd, 2, 100)));
    const Packet nothing(abcd, 3, 0);
    EXPECT_EQ(0u, nothing.size());
    EXPECT_EQ(nullptr, nothing.data());
}

TEST(Packet, CopiesShareTheBytesAndChangesNeverShowThrough)
{
    const Packet abcd = bytes({A, B, C, D});
    const Packet shared(abcd);
    EXPECT_EQ(abcd.data(), shared.data());

    // A Bytes array is adopted without copying, so its holder and the packet see the same memory.
    Packet::Bytes array(new uint8_t[2]{x, y});
    EXPECT_EQ(array.get(), Packet(array, 2).data());

    const struct {
        const char* what;
        std::function<void(Packet&)> change;
    } changes[] = {
        {"+=", [](Packet& p) { p += bytes({x}); }},
        {"append fill", [](Packet& p) { p.append(2, 0); }},
        {"replace",
         [](Packet& p) {
             p.replace(1, 2, bytes({x, y}));
         }},
        {"insert", [](Packet& p) { p.insert(0, bytes({x})); }},
        {"assign", [](Packet& p) { p = bytes({y}); }},
    };
    for (const auto& c : changes) {
        SCOPED_TRACE(c.what);
        // Three packets share one array before the change. Since abcd and q keep it alive, the new
        // array of p cannot land at the same address, and the pointer comparison is reliable.
        Packet p = abcd;
        const Packet q = p;
        c.change(p);
        EXPECT_EQ((std::vector<uint8_t>{A, B, C, D}), contents(q));
        EXPECT_EQ(4u, q.size());
        EXPECT_NE(q.data(), p.data());
        EXPECT_EQ(abcd.data(), q.data());
    }
}

TEST(Packet, Appending)
{
    Packet p = bytes({A, B});
    const uint8_t* before = p.data();
    p += Packet();
    EXPECT_EQ(before, p.data());  // nothing to add: the array stays

    p += p;  // appending to itself doubles it
    EXPECT_EQ((std::vector<uint8_t>{A, B, A, B}), contents(p));

    Packet q;
    const uint8_t raw[] = {C, D};
    q.append(bytes({A})).append(raw, 2).append(Packet::Bytes(new uint8_t[1]{x}), 1);
    // Position 3 leaves one byte of the four, so the count of 9 is cut to 1 and only D is added.
    q.append(2, 0).append(bytes({A, B, C, D}), 3, 9);
    EXPECT_EQ((std::vector<uint8_t>{A, C, D, x, 0, 0, D}), contents(q));
    EXPECT_EQ((std::vector<uint8_t>{A, B, C}), contents(bytes({A}) + bytes({B, C})));
}

TEST(Packet, ReplaceAndInsert)
{
    const Packet xy = bytes({x, y});
    const uint8_t rawXy[] = {x, y};
    // Each case starts from A B C D. A replace names the start and the count to remove before the
    // new bytes; an insert removes nothing. Replacing by itself removes B and puts the old content
    // there, A + A B C D + C D, so the source bytes must survive until the result is built.
    const struct {
        const char* what;
        std::function<void(Packet&)> change;
        std::vector<uint8_t> expected;
    } cases[] = {
        {"replace(1, 2, X)", [&](Packet& p) { p.replace(1, 2, xy); }, {A, x, y, D}},
        {"replace(2, 10, X) clamps", [&](Packet& p) { p.replace(2, 10, xy); }, {A, B, x, y}},
        {"replace(0, 0, X)", [&](Packet& p) { p.replace(0, 0, xy); }, {x, y, A, B, C, D}},
        {"replace(3, 1, empty)", [&](Packet& p) { p.replace(3, 1, Packet()); }, {A, B, C}},
        {"replace(0, 4, X)", [&](Packet& p) { p.replace(0, 4, xy); }, {x, y}},
        {"replace with part", [&](Packet& p) { p.replace(0, 1, xy, 1, 5); }, {y, B, C, D}},
        {"replace with raw", [&](Packet& p) { p.replace(1, 1, rawXy, 2); }, {A, x, y, C, D}},
        {"replace with array",
         [&](Packet& p) { p.replace(1, 3, Packet::Bytes(new uint8_t[1]{x}), 1); },
         {A, x}},
        {"replace with fill", [&](Packet& p) { p.replace(1, 2, 3, 0); }, {A, 0, 0, 0, D}},
        {"replace with no fill", [&](Packet& p) { p.replace(1, 2, 0ul, 9); }, {A, D}},
        {"replace by itself", [&](Packet& p) { p.replace(1, 1, p); }, {A, A, B, C, D, C, D}},
        {"insert(0, X)", [&](Packet& p) { p.insert(0, xy); }, {x, y, A, B, C, D}},
        {"insert(3, X)", [&](Packet& p) { p.insert(3, xy); }, {A, B, C, x, y, D}},
        {"insert part", [&](Packet& p) { p.insert(1, xy, 1, 1); }, {A, y, B, C, D}},
        {"insert raw", [&](Packet& p) { p.insert(2, rawXy, 1); }, {A, B, x, C, D}},
        {"insert array",
         [&](Packet& p) {
             p.insert(1, Packet::Bytes(new uint8_t[2]{x, y}), 2);
         },
         {A, x, y, B, C, D}},
        {"insert fill", [&](Packet& p) { p.insert(0, 2, 0xFF); }, {0xFF, 0xFF, A, B, C, D}},
    };
    for (const auto& c : cases) {
        Packet p = bytes({A, B, C, D});
        c.change(p);
        EXPECT_EQ(c.expected, contents(p)) << c.what;
        EXPECT_EQ(c.expected.size(), p.size()) << c.what;
    }
}

TEST(Packet, Reading)
{
    // Multi-byte values are little-endian: 34 12 at position 0 reads as 0x1234.
    const Packet p = bytes({0x34, 0x12, 0x78, 0x56, 0x34, 0x12, 0xEF, 0xCD, 0xAB});
    EXPECT_EQ(0x34, p.getu8(0));
    EXPECT_EQ(0x34, p.at(0));
    EXPECT_EQ(0x12, p[1]);
    EXPECT_EQ(0x1234, p.getu16(0));
    EXPECT_EQ(0x12345678u, p.getu32(2));
    // The position need not be aligned: this takes the eight bytes from 1 to the last one at 8.
    EXPECT_EQ(0xABCDEF1234567812ull, p.getu64(1));
    EXPECT_EQ((std::vector<uint8_t>{0x56, 0x34, 0x12}), contents(p.subpkt(3, 3)));
    EXPECT_EQ((std::vector<uint8_t>{0xCD, 0xAB}), contents(p.subpkt(7, 100)));
    EXPECT_EQ(0u, p.subpkt(4, 0).size());
}

TEST(Packet, Comparison)
{
    // Equality looks at size and content, not at the array: the default packet equals one that
    // holds three bytes of memory but has size 0.
    const struct {
        Packet a, b;
        bool equal;
    } cases[] = {
        {bytes({A, B}), bytes({A, B}), true},
        {bytes({A, B}), bytes({A, C}), false},
        {bytes({A, B}), bytes({A, B, C}), false},  // equal start, other size
        {Packet(), Packet(Packet::Bytes(new uint8_t[3]{1, 2, 3}), 0), true},
        {Packet(), bytes({0}), false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.equal, c.a == c.b) << printed(c.a) << " vs " << printed(c.b);
        EXPECT_EQ(!c.equal, c.a != c.b) << printed(c.a) << " vs " << printed(c.b);
    }
}

TEST(Packet, Printing)
{
    EXPECT_EQ("Corvane::UTIL::Packet( 01 ab )", printed(bytes({0x01, 0xAB})));
    EXPECT_EQ("Corvane::UTIL::Packet(  )", printed(Packet()));
}

// Copies of one packet on several threads: the shared array's count and bytes
// must hold up (the sanitizer builds check the rest).
TEST(Packet, CopiesMayLiveOnDifferentThreads)
{
    const Packet original(64, 0xA5);
    boost::thread_group group;
    // Each thread writes only its own element and the vector does not grow meanwhile, so the sums
    // need no lock.
    std::vector<int> sums(4, 0);
    for (int t = 0; t < 4; ++t)
        group.create_thread([&, t] {
            for (int i = 0; i < 500; ++i) {
                Packet copy = original;
                copy += Packet(1, static_cast<uint8_t>(t));
                // Position 64 exists only after the append and holds t; the other read gives 0xA5.
                // Thread 3 therefore sums to 500 * (3 + 165) = 84000.
                sums[t] += copy.getu8(64) + copy.getu8(i % 64);
            }
        });
    group.join_all();
    for (int t = 0; t < 4; ++t)
        EXPECT_EQ(500 * (t + 0xA5), sums[t]);
    EXPECT_EQ(64u, original.size());
}

TEST(PacketDeathTest, PositionsOutsideThePacketAreProgrammingErrors)
{
    const Packet five = bytes({1, 2, 3, 4, 5});
    const Packet ab = bytes({A, B});
    const Packet empty;
    // The multi-byte reads start inside the packet and fail at a later byte: getu16(4) finds byte
    // 4 but not byte 5. Insert and replace refuse a start equal to the size, even with nothing to
    // remove, so bytes go onto the end with append or += instead.
    const struct {
        const char* what;
        std::function<void()> call;
        const char* check;
    } cases[] = {
        {"at(size)", [&] { five.at(5); }, "pos < m_size"},
        {"getu8 of empty", [&] { empty.getu8(0); }, "pos < m_size"},
        {"getu16 over the end", [&] { five.getu16(4); }, "pos < m_size"},
        {"getu32 over the end", [&] { five.getu32(2); }, "pos < m_size"},
        {"getu64 over the end", [&] { five.getu64(0); }, "pos < m_size"},
        {"subpkt(5, 0)", [&] { five.subpkt(5, 0); }, "pos < m_size"},
        {"subpkt of empty", [&] { empty.subpkt(0, 1); }, "pos < m_size"},
        {"cut constructor", [&] { Packet(ab, 2, 1); }, "pos < thePacket.m_size"},
        {"append part", [&] { Packet().append(ab, 2, 1); }, "pos < thePacket.m_size"},
        {"insert at the end", [&] { Packet(ab).insert(2, ab); }, "pos1 < m_size"},
        {"insert into empty", [&] { Packet().insert(0, 1, 0); }, "pos1 < m_size"},
        {"insert raw at the end", [&] { Packet(ab).insert(2, ab.data(), 1); }, "pos1 < m_size"},
        {"replace at the end", [&] { Packet(ab).replace(2, 0, ab); }, "pos1 < m_size"},
        {"replace in empty", [&] { Packet().replace(0, 0, 1, 0); }, "pos1 < m_size"},
        {"replace from outside", [&] { Packet(ab).replace(0, 1, ab, 2, 1); },
         "pos2 < thePacket.m_size"},
        {"insert from outside", [&] { Packet(ab).insert(0, ab, 5, 1); }, "pos2 < thePacket.m_size"},
    };
    // The call dies in a child process, so the loop goes on; the text tells which check stopped
    // it.
    for (const auto& c : cases)
        EXPECT_DEATH(c.call(), std::string("Assertion failed: ") + c.check + ", file ") << c.what;
}
