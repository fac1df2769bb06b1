#pragma once

#include "zerOdori/drawing/SheetSnapshot.h"

#include <QImage>
#include <QPoint>
#include <QRect>

#include <atomic>

class QPainter;

namespace Corvane {
namespace HCI {

// Paints a sheet from its snapshot, one region of device pixels at a time: the white paper, the label (a picture made beforehand on the GUI
// thread), then the marks that the snapshot's R-tree finds in the region, in
// list order, with the ink rules of InkPainter. The same region drawn twice,
// whole or as part of a larger one, gives the same pixels, so tiles, bands
// and redrawn regions join up seamlessly.
//
// Device pixels here are those of the sheet's own area: (0, 0) is the
// sheet's top-left corner, a sheet point (x, y) lies at (x * sx, y * sy).
//
// Threads: draw() may run on several threads at once on different targets;
// the snapshot and the label must not change meanwhile (SheetCanvas keeps
// them still while its drawing threads run).
class SheetPainter {
public:
    enum Layer {
        // Every mark in its colour (the live pages, the ribbon).
        AllMarks,
        // The unselected marks in their colour (the editor's base).
        UnselectedMarks,
        // The selected marks dashed, on nothing (the editor's selection).
        SelectedMarks
    };

    SheetPainter(const SheetSnapshot& snapshot, qreal sx, qreal sy, Layer layer);

    // The label's picture and its place in device pixels; none by default.
    void setLabel(const QImage* label, const QPoint& origin);

    // Draws the region (device pixels) with a painter whose transform maps
    // device pixels to its target; clips to the region. The paper and label
    // only for the two mark layers; the selected layer draws on what is
    // there (a transparent image). Once `cancelled` is set it draws no more
    // marks (the picture is then to be thrown away).
    void draw(QPainter& painter, const QRect& region,
              const std::atomic<bool>* cancelled = nullptr) const;

    // The whole of `target` (device pixels from `origin`), in bands drawn in
    // parallel straight into its rows.
    void drawInBands(QImage& target, const QPoint& origin) const;

    // How far ink reaches beyond the points it joins, in sheet units.
    qreal reach() const;

private:
    const SheetSnapshot& m_snapshot;
    qreal m_sx;
    qreal m_sy;
    Layer m_layer;
    const QImage* m_label = nullptr;
    QPoint m_labelOrigin;
};

}  // namespace HCI
}  // namespace Corvane
