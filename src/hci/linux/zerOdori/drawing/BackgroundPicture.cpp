#include "zerOdori/drawing/BackgroundPicture.h"

#include "zerOdori/drawing/ParallelDraw.h"
#include "zerOdori/platform/GuiThreadCall.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QObject>

#include <utility>

namespace Corvane {
namespace HCI {

BackgroundPicture::BackgroundPicture(QObject* context, Deliver deliver)
    : m_context(context), m_deliver(std::move(deliver))
{
}

BackgroundPicture::~BackgroundPicture()
{
    stop();
}

void BackgroundPicture::start(QImage picture, const QPoint& origin, const PictureBands::Draw& draw)
{
    stop();
    m_picture = std::move(picture);
    PictureBands::detach(m_picture);
    m_origin = origin;
    m_draw = draw;
    m_busy = true;
    // Begun once the event asking for it (a paint) is done, so that the frame
    // shown meanwhile has the machine to itself.
    QMetaObject::invokeMethod(
        m_context,
        [this, generation = m_generation] {
            if (generation == m_generation && m_busy && !m_batch.isRunning()) {
                begin();
            }
        },
        Qt::QueuedConnection);
}

void BackgroundPicture::begin()
{
    const int bands = PictureBands::count(m_picture);
    m_bandsLeft = bands;
    const int started = m_batch.start(
        static_cast<std::size_t>(bands),
        [this, generation = m_generation](std::size_t band, const std::atomic<bool>& cancelled) {
            drawBand(generation, band, cancelled);
        },
        ParallelDraw::threads());
    if (bands == 0) {
        delivered(m_generation);
    } else if (started == 0) {
        // No thread to be had: drawn here, handed over by the event loop.
        m_batch.wait();
    }
}

void BackgroundPicture::drawBand(uint64_t generation, std::size_t band,
                                 const std::atomic<bool>& cancelled)
{
    PictureBands::draw(m_picture, m_origin, static_cast<int>(band), m_draw, cancelled);
    if (!cancelled && --m_bandsLeft == 0) {
        // Through GuiThreadCall, so that the thread checker sees the queue's
        // hand-over of the picture.
        Platform::GuiThreadCall::post(m_context, [this, generation] { delivered(generation); });
    }
}

void BackgroundPicture::delivered(uint64_t generation)
{
    if (generation != m_generation || !m_busy) {
        return;
    }
    m_batch.wait();
    m_busy = false;
    const QImage picture = std::move(m_picture);
    m_picture = QImage();
    m_draw = PictureBands::Draw();
    m_deliver(picture);
}

bool BackgroundPicture::isBusy() const
{
    return m_busy;
}

void BackgroundPicture::stop()
{
    ++m_generation;
    m_batch.cancel();
    m_busy = false;
    m_picture = QImage();
    m_draw = PictureBands::Draw();
}

void BackgroundPicture::finish()
{
    if (m_busy && !m_batch.isRunning()) {
        begin();
    }
    while (m_busy) {
        m_batch.wait();
        QCoreApplication::sendPostedEvents(m_context, QEvent::MetaCall);
    }
}

}  // namespace HCI
}  // namespace Corvane
