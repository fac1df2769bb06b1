// What draws on the drawing threads while the GUI thread goes on: a batch of
// jobs, tiles handed over through the event loop, one picture drawn in bands,
// and the tiles of the scale before standing in. Real threads throughout.
#include "zerOdori/drawing/BackgroundPicture.h"
#include "zerOdori/drawing/BackgroundTiles.h"
#include "zerOdori/drawing/DrawingBatch.h"
#include "zerOdori/drawing/SheetTiles.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QObject>
#include <QPainter>

#include <boost/thread/thread.hpp>

#include <atomic>
#include <map>
#include <memory>
#include <set>
#include <vector>

namespace {

using Corvane::HCI::BackgroundPicture;
using Corvane::HCI::BackgroundTiles;
using Corvane::HCI::DrawingBatch;
using Corvane::HCI::SheetTiles;

const int C_TILE = SheetTiles::C_TILE;

// Events for `context` until `done` holds; false when they never come.
template <typename Done>
bool processUntil(const Done& done)
{
    QElapsedTimer waited;
    waited.start();
    while (!done()) {
        if (waited.elapsed() > 10000) {
            return false;
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
}

// A region filled in one colour.
BackgroundTiles::Draw fillWith(QColor colour, std::atomic<int>* calls = nullptr)
{
    return [colour, calls](QPainter& painter, const QRect& region, const std::atomic<bool>&) {
        if (calls) {
            ++*calls;
        }
        painter.fillRect(region, colour);
    };
}

// Tiles handed over by a BackgroundTiles, by key.
struct Received {
    std::map<quint64, QImage> tiles;
    int handed = 0;
    BackgroundTiles::Deliver deliver()
    {
        return [this](const SheetTiles::Tile& tile, const QImage& image) {
            ++handed;
            tiles[tile.key] = image;
        };
    }
};

std::vector<SheetTiles::Tile> tilesOf(const QSize& area)
{
    SheetTiles tiles;
    tiles.reset(area);
    return tiles.missingIn(QRect(QPoint(0, 0), area));
}

TEST(DrawingBatchTest, WaitRunsEveryJobOnceAndCancelDropsWhatHasNotBegun)
{
    const struct {
        const char* name;
        int threads;
    } cases[] = {{"on four threads", 4}, {"on none: the owner runs them", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::atomic<int>> runs(200);
        DrawingBatch batch;
        const int started = batch.start(
            runs.size(), [&](std::size_t i, const std::atomic<bool>&) { ++runs[i]; }, c.threads);
        EXPECT_EQ(c.threads, started);
        EXPECT_TRUE(batch.isRunning());
        batch.wait();
        EXPECT_FALSE(batch.isRunning());
        for (const auto& r : runs) {
            EXPECT_EQ(1, r.load());
        }
    }
    // Two threads hold the first two jobs until they are cancelled: the
    // other jobs never begin.
    std::atomic<int> begun{0};
    DrawingBatch batch;
    batch.start(
        100,
        [&](std::size_t, const std::atomic<bool>& cancelled) {
            ++begun;
            while (!cancelled) {
                boost::this_thread::yield();
            }
        },
        2);
    while (begun < 2) {
        boost::this_thread::yield();
    }
    batch.cancel();
    EXPECT_EQ(2, begun.load());
    EXPECT_FALSE(batch.isRunning());
}

// The tiles asked for come in through the event loop, each once, drawn on
// the drawing threads; finish() brings in the rest at once.
TEST(BackgroundTilesTest, TilesAskedForAreHandedOverOnceThroughTheEventLoop)
{
    QObject context;
    Received received;
    BackgroundTiles background(&context, received.deliver());
    std::atomic<int> draws{0};
    const QSize area(3 * C_TILE, 2 * C_TILE);
    const std::vector<SheetTiles::Tile> all = tilesOf(area);
    background.request(all, fillWith(Qt::red, &draws));
    background.request({all[0], all[1]}, fillWith(Qt::red, &draws));
    EXPECT_TRUE(background.isBusy());
    EXPECT_EQ(0, received.handed) << "nothing is handed over outside the event loop";
    ASSERT_TRUE(processUntil([&] { return !background.isBusy(); }));
    EXPECT_EQ(6, received.handed);
    EXPECT_EQ(6, draws.load()) << "a tile asked for twice is drawn once";
    for (const SheetTiles::Tile& tile : all) {
        const QImage& image = received.tiles[tile.key];
        EXPECT_EQ(tile.rect.size(), image.size());
        EXPECT_EQ(qRgb(255, 0, 0), image.pixel(0, 0) | 0xFF000000);
    }

    background.request(tilesOf(QSize(C_TILE, C_TILE)), fillWith(Qt::blue));
    background.finish();
    EXPECT_FALSE(background.isBusy());
    EXPECT_EQ(7, received.handed);
    EXPECT_EQ(qRgb(0, 0, 255), received.tiles[all[0].key].pixel(5, 5) | 0xFF000000);
}

// After stop() nothing more is handed over, not even what had been drawn
// and waited in the event queue; the tiles not handed over are told back.
TEST(BackgroundTilesTest, StopHandsNothingOverAndTellsWhatWasLeft)
{
    QObject context;
    Received received;
    BackgroundTiles background(&context, received.deliver());
    std::atomic<bool> release{false};
    const std::vector<SheetTiles::Tile> all = tilesOf(QSize(4 * C_TILE, C_TILE));
    background.request(
        all, [&](QPainter& painter, const QRect& region, const std::atomic<bool>& cancelled) {
            while (!release && !cancelled) {
                boost::this_thread::yield();
            }
            painter.fillRect(region, Qt::green);
        });
    // The threads begin once the asking event is done: here, at the next
    // events, and then hold every tile.
    QCoreApplication::processEvents();
    const std::vector<SheetTiles::Tile> left = background.stop();
    EXPECT_EQ(all.size(), left.size());
    EXPECT_FALSE(background.isBusy());
    QCoreApplication::processEvents();
    EXPECT_EQ(0, received.handed);

    // Drawn and waiting in the event queue, then stopped before the queue is
    // read.
    std::atomic<int> draws{0};
    background.request({all[0]}, fillWith(Qt::green, &draws));
    QCoreApplication::sendPostedEvents(&context, QEvent::MetaCall);
    while (draws == 0) {
        boost::this_thread::yield();
    }
    boost::this_thread::sleep_for(boost::chrono::milliseconds(20));
    background.stop();
    QCoreApplication::processEvents();
    EXPECT_EQ(0, received.handed);
    release = true;
}

// A view that goes while its tiles are being drawn: the drawing threads end
// with it and nothing reaches the object that is gone.
TEST(BackgroundTilesTest, GoingAwayWhileDrawingEndsTheThreads)
{
    Received received;
    std::atomic<int> draws{0};
    {
        QObject context;
        BackgroundTiles background(&context, received.deliver());
        background.request(tilesOf(QSize(8 * C_TILE, 8 * C_TILE)), fillWith(Qt::red, &draws));
        QCoreApplication::processEvents();
    }
    QCoreApplication::processEvents();
    EXPECT_LT(received.handed, 64);
    const int drawn = draws;
    boost::this_thread::sleep_for(boost::chrono::milliseconds(20));
    EXPECT_EQ(drawn, draws.load()) << "no thread draws on";
}

// One picture, drawn in bands on the drawing threads, handed over whole;
// a picture started anew replaces the one being drawn.
TEST(BackgroundPictureTest, ThePictureIsHandedOverWholeAndALaterOneReplacesIt)
{
    QObject context;
    std::vector<QImage> handed;
    BackgroundPicture background(&context, [&](const QImage& p) { handed.push_back(p); });
    const QSize size(300, 1000);
    const QPoint origin(40, 70);
    std::set<int> tops;
    boost::mutex topsLock;
    const auto paint = [&](QColor colour) {
        return [&, colour](QPainter& painter, const QRect& region, const std::atomic<bool>&) {
            {
                boost::lock_guard<boost::mutex> lock(topsLock);
                tops.insert(region.top());
            }
            painter.fillRect(region, colour);
        };
    };
    background.start(QImage(size, QImage::Format_ARGB32_Premultiplied), origin, paint(Qt::red));
    background.start(QImage(size, QImage::Format_ARGB32_Premultiplied), origin, paint(Qt::blue));
    EXPECT_TRUE(background.isBusy());
    ASSERT_TRUE(processUntil([&] { return !background.isBusy(); }));
    ASSERT_EQ(1u, handed.size()) << "only the picture asked for last";
    const QImage& picture = handed.front();
    EXPECT_EQ(size, picture.size());
    for (int y = 0; y < size.height(); y += 37) {
        EXPECT_EQ(qRgb(0, 0, 255), picture.pixel(y % size.width(), y) | 0xFF000000) << y;
    }
    EXPECT_EQ(70, *tops.begin()) << "the picture's pixels begin at its origin";
    EXPECT_EQ(8u, tops.size()) << "in bands of 128 rows";

    background.start(QImage(size, QImage::Format_ARGB32_Premultiplied), origin, paint(Qt::red));
    background.finish();
    EXPECT_EQ(2u, handed.size());
    background.start(QImage(size, QImage::Format_ARGB32_Premultiplied), origin, paint(Qt::red));
    background.stop();
    QCoreApplication::processEvents();
    EXPECT_EQ(2u, handed.size()) << "nothing after stop()";
}

// The tiles of the scale before stand in, scaled, where a tile of the new
// scale is not drawn yet; white where they have nothing; gone with reset().
TEST(SheetTilesTest, TheTilesOfTheScaleBeforeStandInUntilTheirOwnAreDrawn)
{
    SheetTiles tiles;
    const QSize before(2 * C_TILE, 2 * C_TILE);
    tiles.reset(before);
    // Only the top-left tile was drawn at the scale before: red.
    tiles.ensure(QRect(0, 0, 10, 10), [](QPainter& p, const QRect& r) { p.fillRect(r, Qt::red); });
    const QSize after(4 * C_TILE, 4 * C_TILE);
    tiles.rescale(after);
    EXPECT_TRUE(tiles.hasStandIn());
    EXPECT_EQ(16u, tiles.missingIn(QRect(QPoint(0, 0), after)).size());
    // The new top-left tile drawn: green.
    tiles.insert(tiles.missingIn(QRect(0, 0, 1, 1)).front(), [] {
        QImage green(C_TILE, C_TILE, QImage::Format_ARGB32_Premultiplied);
        green.fill(Qt::green);
        return green;
    }());
    const auto composed = [&] {
        QImage picture(after, QImage::Format_ARGB32_Premultiplied);
        picture.fill(Qt::black);
        QPainter painter(&picture);
        tiles.compose(painter, QRect(QPoint(0, 0), after));
        return picture;
    };
    const QImage shown = composed();
    const struct {
        QPoint at;
        QRgb colour;
        const char* why;
    } probes[] = {
        {{10, 10}, qRgb(0, 255, 0), "a tile of its own"},
        {{C_TILE + 10, 10}, qRgb(255, 0, 0), "the old tile, scaled to twice its size"},
        {{2 * C_TILE - 1, 2 * C_TILE - 1}, qRgb(255, 0, 0), "its far corner"},
        {{2 * C_TILE + 10, 10}, qRgb(255, 255, 255), "nothing drawn there before: white"},
    };
    for (const auto& p : probes) {
        EXPECT_EQ(p.colour, shown.pixel(p.at) | 0xFF000000) << p.why;
    }
    // Another step before the new tiles are in: the last whole picture stays
    // the stand-in (the red tile, now at half its size).
    tiles.rescale(QSize(C_TILE, C_TILE));
    QImage smaller(C_TILE, C_TILE, QImage::Format_ARGB32_Premultiplied);
    {
        QPainter painter(&smaller);
        tiles.compose(painter, QRect(0, 0, C_TILE, C_TILE));
    }
    EXPECT_EQ(qRgb(255, 0, 0), smaller.pixel(100, 100) | 0xFF000000);
    EXPECT_EQ(qRgb(255, 255, 255), smaller.pixel(200, 200) | 0xFF000000);
    tiles.reset(after);
    EXPECT_FALSE(tiles.hasStandIn());
}

}  // namespace
