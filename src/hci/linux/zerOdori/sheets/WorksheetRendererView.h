#pragma once

#include "zerOdori/drawing/MarkRenderer.h"
#include "zerOdori/drawing/SheetCanvas.h"
#include "zerOdori/scenes/CorvaneSceneView.h"

#include "common/pel/WorkSheet.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPixmap>
#include <QPoint>
#include <QPointF>
#include <QPointer>
#include <QRect>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QTransform>

#include <cstdint>
#include <memory>
#include <vector>

class QPainter;
class QTimer;

namespace Corvane {
namespace HCI {

namespace Platform {
class SceneTimer;
}

// The view that shows one worksheet of the open session as a picture of the
// printed sheet: the sheet at the view's zoom, on a frame 5 units wide in the
// colour of the sheet's pad, with the sheet's label and pad icon in its
// bottom-right corner. Every sheet picture of the program is one of these or a
// subclass (the editing view, the print views).
//
// What a caller may rely on:
// - Life: a view from a .ui file is set up by its page with awakeFromNib();
//   a view built in code calls setup() (or a subclass's own). setup() loads
//   the sheet, fits the zoom to the parent and starts the 0.25-second tick
//   (its first at once). teardown() stops the tick and drops the picture, the
//   renderer and the id; afterwards redraw() does nothing.
// - Sheet: setNewWorkSheet() shows the sheet of that id ("" shows an empty
//   white sheet on a frame of the no-sheet colour) and re-fits the zoom; it
//   always reloads the paper and re-fits, and keeps what it drew of the same
//   sheet when the fit gives the same size. A view that lets go of a sheet
//   still in the session leaves its picture for a view that takes that sheet
//   at the same size (PictureHandOver), so sheets moving from view to view
//   are not drawn again.
// - Zoom: setZoom() only stores it; the caller then calls setScale(), which
//   resizes the view to the sheet's size at the zoom (the scroll area's
//   document). The fit (autoZoom) takes the parent's size, 2 % less inside a
//   scroll area, once the parent has been given its size (laid out or
//   resized); until then the zoom stays and the fit runs once it has. A
//   resize of the parent re-fits after it has settled (refit()).
// - Drawing follows change: a tick looks the sheet up and asks its change
//   record whether anything changed since the picture was brought up to date;
//   nothing changed costs O(1) and draws nothing. New ink redraws only the
//   region of its new segments (with the marks found there, in list order,
//   so later marks stay on top), an edit only where the marks it changed lie
//   (before and after); anything else (another sheet object, the session
//   replaced) redraws what is shown. Only the part of the sheet that the view
//   shows is drawn, at the zoom's own resolution, in tiles that are kept
//   until the sheet or the zoom changes; tiles are drawn in parallel
//   (ParallelDraw) from a copy of the marks, never under the sheet's lock.
//   A hidden view (setViewHidden) and a view without a sheet draw nothing; a
//   sheet that has left the session keeps the last picture.
// - The picture is a SheetCanvas, whose stage says how a paint brings in
//   what it shows: a new zoom or size of the same sheet on screen shows at
//   once, the tiles drawn before, scaled, standing in while the tiles of the
//   new scale are drawn on the drawing threads, each shown as it is done; a
//   sheet newly shown (set up, another id) shows at once as a white sheet in
//   its frame, and a sheet drawn anew as a whole as the picture before,
//   while their tiles are drawn on the drawing threads. finishDrawing() waits
//   for them. Everything else, and a grab() or render() of a sheet newly
//   shown or drawn anew, is drawn before it is shown.
// - Picture: getImage() is the whole sheet at the zoom's resolution (the
//   view's size without the frame, rounded up), scaled down to at most
//   C_MAX_PICTURE_PIXELS; copy() puts it on the clipboard as TIFF and PNG
//   (without a sheet set up, the clipboard stays as it was).
// - Mouse: a release over the view emits released(this) (the ribbon's
//   thumbnails connect it); a subclass that handles the mouse itself overrides
//   mouseReleaseEvent. toImagePoint() maps a mouse point to image units
//   (sheet units times the zoom) through the inset as drawn, so a click lands
//   on the sheet point under it; viewToSheet() goes on to sheet units.
//
// Locks: a tick takes the sheet's lock, then each mark's, only to copy what
// changed; it asks the facade for the sheet before, never while it holds
// them. Painting takes no lock. Main thread only (the drawing threads see
// copies).
class WorksheetRendererView : public CorvaneSceneView {
    Q_OBJECT
public:
    // The frame's width, in view units, on every side of the image.
    static constexpr int C_FRAME = 5;
    // The label's font size in sheet units on screen (the one-sheet print
    // view uses 18).
    static constexpr int C_LABEL_SIZE = 54;
    // The largest picture getImage() makes: 2^26 pixels (256 MB).
    static constexpr qint64 C_MAX_PICTURE_PIXELS = 64 * 1024 * 1024;
    // The period of the tick that looks for changes.
    static constexpr int C_REDRAW_MS = 250;

    explicit WorksheetRendererView(QWidget* parent = nullptr);
    ~WorksheetRendererView() override;

    // --- life ---
    // Sets up a view built by a .ui file, showing no sheet yet.
    void awakeFromNib();
    virtual void setup();
    void teardown() override;
    // The scene view's hooks: set up, and draw everything anew.
    void setupView() override;
    void updateView() override;
    bool isSetUp() const;

    // --- the sheet ---
    void setNewWorkSheet(const QString& worksheetId);
    // Loads size, pad colour and label of the sheet.
    virtual void setPaperInfo();
    // The facade's sheet for the id shown; empty (and the check's line) when
    // it has none, empty without a line when no sheet is shown.
    PEL::WorksheetPtr getWorksheet() const;
    const QString& getWorkSheetId() const;
    // Stores the id without loading anything.
    void setM_worksheetId(const QString& worksheetId);
    // W and H in sheet units; 2121 x 3000 while no sheet is shown.
    QSizeF getSize() const;

    // --- zoom and picture ---
    virtual void autoZoom();
    // Resizes the view to the sheet's size at the zoom; the picture is drawn
    // anew at that resolution as it is shown.
    virtual void setScale();
    // Asks for a repaint; moves nothing (the clip view centres).
    void centre();
    float zoom() const;
    void setZoom(float zoom);
    // Brings the picture up to date with the sheet: what changed since the
    // last time, or, forced, everything anew (the sheet copied again, the
    // shown part drawn again).
    virtual void redraw(bool force);
    // Drops the picture.
    void releaseGraphics();
    // One tick: the picture brought up to date if the sheet changed; O(1)
    // when it did not.
    virtual void timerTick();
    // Fits the zoom to the parent again and shows the sheet at it (also after
    // the parent's size has settled).
    void refit();
    virtual void viewDidEndLiveResize();
    Platform::SceneTimer* redrawTimer() const;
    // Draws now what the view shows and is still being drawn in the
    // background; isDrawing() is whether any is.
    virtual void finishDrawing();
    virtual bool isDrawing() const;
    // How often the picture was brought up to date after a change (tests of
    // the change rule).
    int drawCount() const;
    // Device pixels drawn into the kept picture so far (tests of what is
    // drawn: the visible part, the region of new ink).
    int64_t pixelsDrawn() const;
    // The sheet's area on screen, in device pixels, and the sheet units to
    // those pixels.
    QSize sheetPixels() const;
    QTransform sheetToPixels() const;

    // --- the picture ---
    QImage getImage();
    void copy();
    void writeToPasteBoard();

    // --- mapping and drawing helpers ---
    // The rectangle inside the frame that the image is drawn into.
    QRectF insetRect() const;
    // A point of the view (y down, as Qt's mouse points) in image units.
    QPointF toImagePoint(const QPointF& viewPoint) const;
    // The same point in sheet units, as floats.
    QPointF viewToSheet(const QPointF& viewPoint) const;
    MarkRenderer* markRenderer() const;

    // --- label and colours ---
    QColor backColor() const;
    const QString& labelText() const;
    // The pad icon's picture name chosen for the sheet id.
    const QString& labelImageName() const;
    QSizeF labelSize() const;
    // The pad colour for a pad id (the no-sheet colour outside 0 to 4).
    static QColor padColour(int padId);
    static QColor noSheetColour();
    // The pad icon's name for a sheet id, by its first character.
    static QString padIconName(const QString& worksheetId);
    static QString convertToKey(uint64_t value);

signals:
    // The mouse button was released over the view.
    void released(WorksheetRendererView* sender);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool event(QEvent* event) override;

    // Makes the view able to draw, with a label of that size, without loading
    // a sheet or starting the tick: for the print views.
    void setupDrawing(int labelFontSize);
    // Strokes every mark of the sheet in list order with the painter in sheet
    // units, the sheet's lock held (the print views' vector drawing).
    void renderMarks(QPainter& painter, const PEL::MarkSeqPtr& marks);
    void setWorkSheetLabel();
    void renderWorkSheetLabel(QPainter& painter) const;
    // The frame and the sheet's shown part (drawRect).
    void drawFrame(QPainter& painter, const QRect& exposed);
    // The parent's size: the scroll area's viewport when the view is its
    // document, else the parent widget's; empty before it has been given one.
    QSizeF containerSize(bool* inScrollArea) const;

    // --- for the editing view ---
    // A view whose picture has those layers.
    WorksheetRendererView(QWidget* parent, SheetCanvas::Layers layers);
    // Runs after the picture was brought up to date with a change of the
    // sheet.
    virtual void pictureChanged();
    // Draws on top of the composed picture, with a painter whose transform
    // maps sheet units to the view (the editor's selection and preview).
    virtual void drawOverlay(QPainter& painter);
    // Draws on top of the whole-sheet picture of getImage(), with a painter
    // in sheet units at its scale.
    virtual void drawOverlayInPicture(QPainter& painter, qreal sx, qreal sy);
    // The picture: the last copy of the marks, the tiles, the selection.
    SheetCanvas& canvas();
    const SheetCanvas& canvas() const;
    // The part of the sheet's pixels that the view shows on screen; all of
    // them while it shows none (a view drawn off screen).
    QRect shownPixels() const;
    // The device pixels of the sheet's area for a rectangle of the view, and
    // back.
    QRect viewToPixels(const QRectF& viewRect) const;
    QRectF pixelsToView(const QRect& pixels) const;

    Platform::SceneTimer* m_timer = nullptr;
    QString m_worksheetId;
    QSizeF m_size;
    float m_zoom = 1.0f;
    std::unique_ptr<MarkRenderer> m_MarkRenderer;
    QColor m_backcolor;
    QFont m_font;
    QString m_Label;
    QSizeF m_LabelSize;
    QPixmap m_LabelImage;
    QString m_LabelImageName;

private:
    // Watches the container's size, to fit again once it has settled.
    void watchContainer();
    void containerResized();
    // The facade's sheet without the check's line (the tick logs it once).
    PEL::WorksheetPtr fetchSheet() const;
    // Copies what changed and redraws it; nothing when nothing changed.
    void bringUpToDate(const PEL::WorksheetPtr& sheet, bool force);
    // The canvas shows the sheet at the view's present size (none before the
    // fit: the zoom means nothing yet).
    void showOnCanvas();
    // Whether the painter paints a frame of the window on screen (not a
    // grab() or render() of the view).
    bool paintsOnScreen(const QPainter& painter) const;
    // The label (text and icon) as a picture at `sx`, `sy`, with its origin
    // in the sheet's pixels.
    SheetCanvas::Label labelPicture(qreal sx, qreal sy) const;
    SheetCanvas::Display display();

    int m_drawCount = 0;
    bool m_sheetMissing = false;
    // A forced redraw asked for while a file operation ran, for the next tick.
    bool m_redrawWaiting = false;
    bool m_fitPending = false;
    QSizeF m_fittedTo;
    QPointer<QObject> m_watched;
    QTimer* m_resizeSettle = nullptr;
    SheetCanvas m_canvas;
};

}  // namespace HCI
}  // namespace Corvane
