#include "zerOdori/drawing/BackgroundTiles.h"

#include "zerOdori/drawing/ParallelDraw.h"
#include "zerOdori/platform/GuiThreadCall.h"

#include "common/util/Log.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QObject>
#include <QPainter>

#include <exception>
#include <utility>

namespace Corvane {
namespace HCI {

BackgroundTiles::BackgroundTiles(QObject* context, Deliver deliver)
    : m_context(context), m_deliver(std::move(deliver))
{
}

BackgroundTiles::~BackgroundTiles()
{
    stop();
}

void BackgroundTiles::request(const std::vector<SheetTiles::Tile>& tiles, const Draw& draw)
{
    for (const SheetTiles::Tile& tile : tiles) {
        if (!m_asked.contains(tile.key)) {
            m_asked.insert(tile.key);
            m_waiting.push_back(tile);
        }
    }
    if (m_waiting.empty()) {
        return;
    }
    m_draw = draw;
    if (m_undelivered == 0) {
        // Begun once the event asking for them (a paint) is done, so that the
        // frame shown meanwhile has the machine to itself.
        QMetaObject::invokeMethod(
            m_context,
            [this, generation = m_generation] {
                if (generation == m_generation && m_undelivered == 0) {
                    startBatch();
                }
            },
            Qt::QueuedConnection);
    }
}

bool BackgroundTiles::isBusy() const
{
    return !m_asked.isEmpty();
}

void BackgroundTiles::startBatch()
{
    m_running = std::move(m_waiting);
    m_waiting.clear();
    m_runningDraw = m_draw;
    m_undelivered = m_running.size();
    if (m_running.empty()) {
        return;
    }
    const int started = m_batch.start(
        m_running.size(),
        [this, generation = m_generation](std::size_t job, const std::atomic<bool>& cancelled) {
            drawTile(generation, job, cancelled);
        },
        ParallelDraw::threads());
    if (started == 0) {
        // No thread to be had: drawn here, handed over by the event loop.
        m_batch.wait();
    }
}

void BackgroundTiles::drawTile(uint64_t generation, std::size_t job,
                               const std::atomic<bool>& cancelled)
{
    const SheetTiles::Tile tile = m_running[job];
    QImage image;
    try {
        image = QImage(tile.rect.size(), QImage::Format_ARGB32_Premultiplied);
        if (!image.isNull()) {
            QPainter painter(&image);
            painter.translate(-tile.rect.topLeft());
            m_runningDraw(painter, tile.rect, cancelled);
        }
    } catch (const std::exception& e) {
        CORVANE_LOG(UTIL::logERROR) << "BackgroundTiles a tile failed: " << e.what();
        image = QImage();
    }
    if (cancelled) {
        return;
    }
    // A tile that could not be drawn is handed over empty: the batch ends all
    // the same. Through GuiThreadCall, so that the thread checker sees the
    // queue's hand-over of the tile.
    Platform::GuiThreadCall::post(
        m_context, [this, generation, tile, image] { delivered(generation, tile, image); });
}

void BackgroundTiles::delivered(uint64_t generation, const SheetTiles::Tile& tile,
                                const QImage& image)
{
    if (generation != m_generation) {
        return;
    }
    m_asked.remove(tile.key);
    if (--m_undelivered == 0) {
        m_batch.wait();
        startBatch();
    }
    if (!image.isNull()) {
        m_deliver(tile, image);
    }
}

std::vector<SheetTiles::Tile> BackgroundTiles::stop()
{
    ++m_generation;
    m_batch.cancel();
    std::vector<SheetTiles::Tile> left;
    for (const SheetTiles::Tile& tile : m_running) {
        if (m_asked.contains(tile.key)) {
            left.push_back(tile);
        }
    }
    left.insert(left.end(), m_waiting.begin(), m_waiting.end());
    m_running.clear();
    m_waiting.clear();
    m_asked.clear();
    m_undelivered = 0;
    m_runningDraw = Draw();
    return left;
}

void BackgroundTiles::finish()
{
    // Every job of a batch hands its tile over, so each round ends a batch.
    while (isBusy()) {
        if (m_undelivered == 0) {
            startBatch();
        }
        m_batch.wait();
        QCoreApplication::sendPostedEvents(m_context, QEvent::MetaCall);
    }
}

}  // namespace HCI
}  // namespace Corvane
