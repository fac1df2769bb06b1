#pragma once

#include <QColor>
#include <QPointF>
#include <QScrollArea>

namespace Corvane {
namespace HCI {

// The scroll area of every sheet page: it holds one sheet view as its
// document (setWidget), centres it on every axis where it is smaller than the
// visible area, and keeps the point looked at when the document is zoomed or
// the area resized: horizontally the same relative point stays at the centre,
// vertically the offset stays, clamped to the document. Its background is the
// pages' blue-grey.
//
// The document is not resized by the area (widgetResizable is off): the sheet
// view sizes itself to its zoom. Main thread only.
class CorvaneClipView : public QScrollArea {
    Q_OBJECT
public:
    explicit CorvaneClipView(QWidget* parent = nullptr);

    // The origin to show for a proposed one, per axis: where the document is
    // smaller than the visible area, (D - V) / 2 (negative: centred);
    // otherwise the proposal clamped to 0 .. D - V; rounded half away from
    // zero. Records lookingAt() from the result.
    QPointF constrainScrollPoint(const QPointF& proposed);
    // Scrolls so that the document is centred or the point looked at is kept.
    void centerDocument();
    // The centre of the visible area as a fraction of the document's width
    // and height, as recorded at the last scroll; (0, 0) before the first.
    QPointF lookingAt() const;
    // The visible origin in document coordinates (the scroll bars' values).
    QPointF scrollOrigin() const;

    static QColor backgroundColour();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    QPointF m_lookingAt;
    bool m_centring = false;
};

}  // namespace HCI
}  // namespace Corvane
