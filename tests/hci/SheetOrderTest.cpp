/*
 * Checks how SheetOrder turns a list of sheet ids into positions, neighbours and ids, first on a
 * fixed list and then on one taken from a session. The fixed list is handed over as a shared
 * pointer, so those tests need no session, while the fixture's test adds sheets at chosen times
 * and builds the order without arguments. Positions count from 0 at the newest sheet, and -1 or an
 * empty id means there is no answer.
 */
#include "support/AppSheetFixture.h"

#include "zerOdori/sheets/SheetOrder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using Corvane::HCI::SheetOrder;
using Corvane::HOST::WorksheetIdSeq;

// Newest first. "\xC3\x9C" is a U with diaeresis in UTF-8; the last entry
// holds the same letter as a single Latin-1 byte, which no text names.
SheetOrder fourSheets()
{
    return SheetOrder(
        std::make_shared<WorksheetIdSeq>(WorksheetIdSeq{"A 3", "B 1", "\xC3\x9C 2", "\xDC 4"}));
}

TEST(SheetOrderTest, FindsIdsByTheirUtf8BytesAndStepsWithoutWrapping)
{
    const SheetOrder order = fourSheets();
    // "B 1" sits at 1, so its newer neighbour is 0 and its older one 2. "A 3" sits at 0 and gets
    // -1 for newer, not 3.
    const struct {
        const char* what;
        QString id;
        int position;
        int newer;  // neighbour(id, -1)
        int older;  // neighbour(id, +1)
    } cases[] = {
        {"the newest", "A 3", 0, -1, 1},
        {"in the middle", "B 1", 1, 0, 2},
        {"a letter beyond ASCII, by its UTF-8 bytes", QString::fromUtf8("\xC3\x9C 2"), 2, 1, 3},
        {"the same letter never matches another encoding", QString::fromLatin1("\xDC 4"), -1, -1,
         -1},
        {"not in the list", "A 9", -1, -1, -1},
        {"no id", "", -1, -1, -1},
        {"text compares whole", "A", -1, -1, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.position, order.positionOf(c.id));
        EXPECT_EQ(c.newer, order.neighbour(c.id, -1));
        EXPECT_EQ(c.older, order.neighbour(c.id, 1));
    }
    // The QString of the same letter turns into the two bytes C3 9C in UTF-8 and so misses this
    // entry. A std::string is compared as it stands, so the single byte DC finds it.
    EXPECT_EQ(3, order.positionOf(std::string("\xDC 4"))) << "the list's own bytes";
    EXPECT_EQ(2, order.neighbour("A 3", 2));
    EXPECT_EQ(-1, order.neighbour("B 1", 3)) << "past the oldest";
    EXPECT_EQ(-1, order.neighbour("B 1", -2)) << "before the newest";
    EXPECT_EQ(1, order.neighbour("B 1", 0));
}

TEST(SheetOrderTest, GivesTheIdAtAPositionAndNothingPastTheEnd)
{
    const SheetOrder order = fourSheets();
    EXPECT_EQ(4u, order.size());
    EXPECT_FALSE(order.empty());
    EXPECT_EQ(QString("A 3"), order.idAt(0));
    EXPECT_EQ(QString::fromUtf8("\xC3\x9C 2"), order.idAt(2));
    EXPECT_TRUE(order.idAt(4).isEmpty());
    // The largest std::size_t: a bounds test that added 1 to it would wrap to 0 and let it
    // through.
    EXPECT_TRUE(order.idAt(static_cast<std::size_t>(-1)).isEmpty());

    const SheetOrder none(std::make_shared<WorksheetIdSeq>());
    EXPECT_TRUE(none.empty());
    EXPECT_TRUE(none.idAt(0).isEmpty());
    EXPECT_EQ(-1, none.positionOf(QString("A 3")));
}

class SheetOrderFromTheSession : public Corvane::TEST::AppSheetFixture {};

// One order answers every question from the list it fetched, however the
// session changes meanwhile; the next one sees the change.
TEST_F(SheetOrderFromTheSession, FetchesTheListOnceInTheOrderOfLastEvent)
{
    addSheet("A 1", 100);
    addSheet("B 2", 300);
    addSheet("C 3", 200);
    const SheetOrder before;
    // The times 300, 200 and 100 decide the order, which differs from the order the sheets were
    // added in.
    EXPECT_EQ((WorksheetIdSeq{"B 2", "C 3", "A 1"}), *before.ids());

    // Both changes hit the front of the list, so an order that fetched again would no longer have
    // "B 2" at 0.
    addSheet("D 4", 400);
    removeSheet("B 2");
    EXPECT_EQ(3u, before.size());
    EXPECT_EQ(QString("B 2"), before.idAt(0));
    EXPECT_EQ(-1, before.positionOf(QString("D 4")));

    const SheetOrder after;
    EXPECT_EQ((WorksheetIdSeq{"D 4", "C 3", "A 1"}), *after.ids());
}

}  // namespace
