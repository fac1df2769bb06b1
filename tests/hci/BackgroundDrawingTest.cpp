// What draws on the drawing threads while the GUI thread goes on: a batch of
// jobs, their results handed over through the event loop (tiles, and one
// picture drawn in bands), and the tiles of the scale before standing in.
// Real threads throughout.
#include "zerOdori/drawing/BackgroundDrawing.h"
#include "zerOdori/drawing/DrawingBatch.h"
#include "zerOdori/drawing/DrawingThreads.h"
#include "zerOdori/drawing/ParallelDraw.h"
#include "zerOdori/drawing/PictureBands.h"
#include "zerOdori/drawing/RegionDraw.h"
#include "zerOdori/drawing/SheetTiles.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QObject>
#include <QPainter>

#include <boost/thread/locks.hpp>
#include <boost/thread/mutex.hpp>
#include <boost/thread/thread.hpp>

#include <atomic>
#include <map>
#include <memory>
#include <set>
#include <stdexcept>
#include <vector>

namespace {

using Corvane::HCI::BackgroundDrawing;
using Corvane::HCI::DrawingBatch;
using Corvane::HCI::PictureBands;
using Corvane::HCI::RegionDraw;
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
RegionDraw fillWith(QColor colour, std::atomic<int>* calls = nullptr)
{
    return [colour, calls](QPainter& painter, const QRect& region, const std::atomic<bool>&) {
        if (calls) {
            ++*calls;
        }
        painter.fillRect(region, colour);
    };
}

// Tiles drawn by jobs and handed over, by key, with the thread each was
// drawn on.
struct Received {
    std::map<quint64, QImage> tiles;
    std::map<quint64, boost::thread::id> drawnOn;
    int handed = 0;
    std::vector<BackgroundDrawing::Job> jobsFor(const std::vector<SheetTiles::Tile>& all,
                                                const RegionDraw& draw)
    {
        std::vector<BackgroundDrawing::Job> jobs;
        for (const SheetTiles::Tile& tile : all) {
            jobs.push_back([this, tile, draw](const std::atomic<bool>& cancelled) {
                QImage image(tile.rect.size(), QImage::Format_ARGB32_Premultiplied);
                {
                    QPainter painter(&image);
                    painter.translate(-tile.rect.topLeft());
                    draw(painter, tile.rect, cancelled);
                }
                const boost::thread::id on = boost::this_thread::get_id();
                return BackgroundDrawing::HandOver([this, tile, image, on] {
                    ++handed;
                    tiles[tile.key] = image;
                    drawnOn[tile.key] = on;
                });
            });
        }
        return jobs;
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

// Batches run on the program's drawing threads, started once: one batch after
// another finds the same threads, never more than the most; after a shutdown
// the next batch starts them again.
TEST(DrawingThreadsTest, BatchesRunOnTheSameThreadsUntilTheyAreShutDown)
{
    boost::mutex lock;
    std::set<boost::thread::id> seen;
    const auto runBatch = [&] {
        std::set<boost::thread::id> ids;
        DrawingBatch batch;
        const int threads = batch.start(
            64,
            [&](std::size_t, const std::atomic<bool>&) {
                boost::this_thread::sleep_for(boost::chrono::microseconds(200));
                boost::lock_guard<boost::mutex> guard(lock);
                ids.insert(boost::this_thread::get_id());
            },
            4);
        EXPECT_EQ(4, threads);
        batch.wait();
        // The owner helps while it waits.
        ids.erase(boost::this_thread::get_id());
        EXPECT_LE(ids.size(), 4u) << "no more drawing threads at once than asked";
        return ids;
    };
    for (int round = 0; round < 5; ++round) {
        const std::set<boost::thread::id> ids = runBatch();
        seen.insert(ids.begin(), ids.end());
    }
    EXPECT_LE(seen.size(), static_cast<std::size_t>(Corvane::HCI::DrawingThreads::C_MOST))
        << "the same threads, batch after batch";
    Corvane::HCI::DrawingThreads::shutdown();
    EXPECT_FALSE(runBatch().empty()) << "started again";
}

// Jobs run on the drawing threads and their hand-overs come in through the
// event loop, each once; finish() brings in the rest at once.
TEST(BackgroundDrawingTest, JobsAreHandedOverOnceThroughTheEventLoop)
{
    QObject context;
    Received received;
    BackgroundDrawing background(&context);
    std::atomic<int> draws{0};
    const QSize area(3 * C_TILE, 2 * C_TILE);
    const std::vector<SheetTiles::Tile> all = tilesOf(area);
    background.add(received.jobsFor(all, fillWith(Qt::red, &draws)));
    EXPECT_TRUE(background.isBusy());
    EXPECT_EQ(0, received.handed) << "nothing is handed over outside the event loop";
    ASSERT_TRUE(processUntil([&] { return !background.isBusy(); }));
    EXPECT_EQ(6, received.handed);
    EXPECT_EQ(6, draws.load()) << "each job is run once";
    for (const SheetTiles::Tile& tile : all) {
        const QImage& image = received.tiles[tile.key];
        EXPECT_EQ(tile.rect.size(), image.size());
        EXPECT_EQ(qRgb(255, 0, 0), image.pixel(0, 0) | 0xFF000000);
        EXPECT_NE(boost::this_thread::get_id(), received.drawnOn[tile.key])
            << "on a drawing thread";
    }

    background.add(received.jobsFor(tilesOf(QSize(C_TILE, C_TILE)), fillWith(Qt::blue)));
    background.finish();
    EXPECT_FALSE(background.isBusy());
    EXPECT_EQ(7, received.handed);
    EXPECT_EQ(qRgb(0, 0, 255), received.tiles[all[0].key].pixel(5, 5) | 0xFF000000);

    // Jobs added while a batch runs make the next batch: all come in.
    std::atomic<bool> release{false};
    background.add(received.jobsFor(
        {all[1]}, [&](QPainter& painter, const QRect& region, const std::atomic<bool>&) {
            while (!release) {
                boost::this_thread::yield();
            }
            painter.fillRect(region, Qt::green);
        }));
    QCoreApplication::processEvents();
    background.add(received.jobsFor({all[2]}, fillWith(Qt::green)));
    release = true;
    ASSERT_TRUE(processUntil([&] { return !background.isBusy(); }));
    EXPECT_EQ(9, received.handed);
    EXPECT_EQ(qRgb(0, 255, 0), received.tiles[all[2].key].pixel(5, 5) | 0xFF000000);
}

// After stop() nothing more is handed over, not even what had been drawn
// and waited in the event queue; a job that throws hands nothing over and
// the others go on.
TEST(BackgroundDrawingTest, StopHandsNothingOverAndAFailedJobNothing)
{
    QObject context;
    Received received;
    BackgroundDrawing background(&context);
    std::atomic<bool> release{false};
    const std::vector<SheetTiles::Tile> all = tilesOf(QSize(4 * C_TILE, C_TILE));
    background.add(received.jobsFor(
        all, [&](QPainter& painter, const QRect& region, const std::atomic<bool>& cancelled) {
            while (!release && !cancelled) {
                boost::this_thread::yield();
            }
            painter.fillRect(region, Qt::green);
        }));
    // The threads begin once the asking event is done: here, at the next
    // events, and then hold every job.
    QCoreApplication::processEvents();
    background.stop();
    EXPECT_FALSE(background.isBusy());
    QCoreApplication::processEvents();
    EXPECT_EQ(0, received.handed);

    // Drawn and waiting in the event queue, then stopped before the queue is
    // read.
    std::atomic<int> draws{0};
    background.add(received.jobsFor({all[0]}, fillWith(Qt::green, &draws)));
    QCoreApplication::sendPostedEvents(&context, QEvent::MetaCall);
    while (draws == 0) {
        boost::this_thread::yield();
    }
    boost::this_thread::sleep_for(boost::chrono::milliseconds(20));
    background.stop();
    QCoreApplication::processEvents();
    EXPECT_EQ(0, received.handed);
    release = true;

    std::vector<BackgroundDrawing::Job> jobs = received.jobsFor(all, fillWith(Qt::red));
    jobs[1] = [](const std::atomic<bool>&) -> BackgroundDrawing::HandOver {
        throw std::runtime_error("no memory");
    };
    background.add(std::move(jobs));
    background.finish();
    EXPECT_FALSE(background.isBusy()) << "the batch ends all the same";
    EXPECT_EQ(3, received.handed);
}

// A view that goes while its tiles are being drawn: the drawing threads end
// with it and nothing reaches the object that is gone.
TEST(BackgroundDrawingTest, GoingAwayWhileDrawingEndsTheThreads)
{
    Received received;
    std::atomic<int> draws{0};
    {
        QObject context;
        BackgroundDrawing background(&context);
        background.add(
            received.jobsFor(tilesOf(QSize(8 * C_TILE, 8 * C_TILE)), fillWith(Qt::red, &draws)));
        QCoreApplication::processEvents();
    }
    QCoreApplication::processEvents();
    EXPECT_LT(received.handed, 64);
    const int drawn = draws;
    boost::this_thread::sleep_for(boost::chrono::milliseconds(20));
    EXPECT_EQ(drawn, draws.load()) << "no thread draws on";
}

// One picture, drawn in bands by jobs straight into its rows, is whole once
// the last band is handed over; a picture asked for anew (the drawing
// stopped first) replaces the one being drawn.
TEST(BackgroundDrawingTest, APictureDrawnInBandsIsWholeOnceTheLastIsHandedOver)
{
    QObject context;
    BackgroundDrawing background(&context);
    std::vector<QImage> handed;
    const QSize size(300, 1000);
    const QPoint origin(40, 70);
    std::set<int> tops;
    boost::mutex topsLock;
    const auto paint = [&](QColor colour) -> RegionDraw {
        return [&, colour](QPainter& painter, const QRect& region, const std::atomic<bool>&) {
            {
                boost::lock_guard<boost::mutex> lock(topsLock);
                tops.insert(region.top());
            }
            painter.fillRect(region, colour);
        };
    };
    int bandsLeft = 0;
    const auto start = [&](QColor colour) {
        background.stop();
        const auto picture = std::make_shared<QImage>(size, QImage::Format_ARGB32_Premultiplied);
        PictureBands::detach(*picture);
        bandsLeft = PictureBands::count(*picture);
        std::vector<BackgroundDrawing::Job> jobs;
        for (int band = 0; band < bandsLeft; ++band) {
            jobs.push_back([&, picture, band, draw = paint(colour)](
                               const std::atomic<bool>& cancelled) -> BackgroundDrawing::HandOver {
                PictureBands::draw(*picture, origin, band, draw, cancelled);
                return [&, picture] {
                    if (--bandsLeft == 0) {
                        handed.push_back(*picture);
                    }
                };
            });
        }
        background.add(std::move(jobs));
    };
    start(Qt::red);
    start(Qt::blue);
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

    start(Qt::red);
    background.finish();
    EXPECT_EQ(2u, handed.size());
    start(Qt::red);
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
    tiles.ensure(QRect(0, 0, 10, 10), [](QPainter& p, const QRect& r, const std::atomic<bool>&) {
        p.fillRect(r, Qt::red);
    });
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
