#pragma once

#include "zerOdori/drawing/BackgroundDrawing.h"
#include "zerOdori/drawing/RegionDraw.h"
#include "zerOdori/drawing/SheetSnapshot.h"

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QRectF>
#include <QSize>
#include <QSizeF>
#include <QTransform>

#include <functional>
#include <memory>
#include <optional>

class QObject;
class QPainter;

namespace Corvane {
namespace HCI {

// The editor's selection layer: the selected marks dashed, as one picture of
// the selection's box, so that a gesture moves the picture and strokes no
// mark. A part of SheetCanvas, which owns the snapshot it draws from.
//
// What the canvas may rely on:
// - The picture covers what is shown and as much again on every side, so
//   that a gesture brings nothing blank into view; above C_PIXELS it is made
//   at a lower resolution (a huge selection at a high zoom looks soft while
//   it is dragged).
// - marksChanged(): the selected marks changed; the picture is made again
//   before it is next shown: drawn at once, or, when the change is the edit
//   of a gesture (expectMove() before it) and the paint is a frame on
//   screen, on the drawing threads while the picture before stands in under
//   the gesture's transform, as the gesture's last frame showed it.
// - At another scale, or scrolled beyond the picture: on screen the picture
//   before stands in, scaled, while the new one is drawn on the drawing
//   threads; off screen it is drawn at once.
// - paint() only composes; bringIn() before it makes or asks for what it
//   shows.
// Threads: GUI thread. Its drawing threads read the snapshot, which the
// canvas changes only after stop(), and write only their own rows of the
// picture being drawn, which the GUI thread does not touch until all are
// done.
class SelectionPicture {
public:
    // The most pixels of the picture (64 MB).
    static constexpr qint64 C_PIXELS = 16 * 1024 * 1024;

    // Where the picture is shown: the sheet's pixels and their scale (per
    // sheet unit), the part of them shown on screen, whether the sheet's view
    // is on screen.
    struct Place {
        QSize pixels;
        qreal sx = 1;
        qreal sy = 1;
        QRect shown;
        bool visible = false;
    };

    // `shown` is told when a picture drawn on the drawing threads is in.
    SelectionPicture(QObject* context, std::function<void()> shown);

    // The selected marks are about to be moved by `transform` (sheet units):
    // the next change of them is a gesture's edit.
    void expectMove(const QTransform& transform);
    // After the copy of the marks changed: `selection` whether the selected
    // marks did.
    void marksChanged(bool selection);
    // Makes or asks for the picture that a paint shows (`onScreen`: a frame of
    // the window, not a grab).
    void bringIn(const SheetSnapshot& snapshot, const Place& place, bool onScreen);
    // Paints the picture with a painter in sheet units (its world transform
    // maps them to the device, `dpr` device pixels a unit of the view);
    // `preview` is the gesture's transform under way, if any.
    void paint(QPainter& painter, const std::optional<QTransform>& preview, const Place& place,
               qreal dpr) const;
    void finish(const SheetSnapshot& snapshot, const Place& place);
    // Drawn on the drawing threads, or to be drawn there at the next frame.
    bool isDrawing() const;
    void stop();
    // Forgets the picture.
    void clear();
    const QImage& picture() const;

private:
    // A picture of the selection: where it lies (sheet units), the scale of
    // the sheet's pixels it was made for, what it may cover of them, and the
    // scale and origin (in its own pixels) it is drawn at.
    struct Made {
        QImage picture;
        QRectF rect;
        QSizeF madeFor;
        QRect reach;
        QPoint origin;
        qreal sx = 1;
        qreal sy = 1;
        bool fullResolution = true;
    };

    // The picture for that place, not drawn yet.
    static Made plan(const SheetSnapshot& snapshot, const Place& place);
    static RegionDraw drawerOf(const SheetSnapshot& snapshot, const Made& made);
    bool covers(const Place& place) const;
    void drawNow(const SheetSnapshot& snapshot, const Place& place);
    void drawInBackground(const SheetSnapshot& snapshot, const Place& place);
    void bandDone(const std::shared_ptr<QImage>& picture);
    void becomeShown(Made made);

    const std::function<void()> m_shownCallback;
    // The picture shown.
    Made m_shown;
    // The marks changed since it was made: it is made again before it is
    // next shown.
    bool m_stale = true;
    // While the marks moved by a gesture are drawn again: the picture shown
    // stands in under this transform (sheet units).
    std::optional<QTransform> m_standIn;
    std::optional<QTransform> m_expectedMove;
    // The one being drawn on the drawing threads, without its picture (theirs
    // until all bands are done).
    Made m_drawing;
    int m_bandsLeft = 0;
    // Last: its threads end before what they read goes.
    BackgroundDrawing m_background;
};

}  // namespace HCI
}  // namespace Corvane
