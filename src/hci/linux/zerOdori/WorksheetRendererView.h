#pragma once

#include "zerOdori/CorvaneSceneView.h"
#include "zerOdori/MarkRenderer.h"
#include "zerOdori/SheetFingerprint.h"

#include "common/pel/WorkSheet.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPixmap>
#include <QPointF>
#include <QPointer>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QTransform>

#include <cstdint>
#include <memory>

class QPainter;
class QTimer;

namespace Corvane {
namespace HCI {

namespace Platform {
class SceneTimer;
}

// The view that shows one worksheet of the open session as a picture of the
// printed sheet: the sheet's image at the view's zoom, on a frame 5 units wide
// in the colour of the sheet's pad, with the sheet's label and pad icon in its
// bottom-right corner. Every sheet picture of the program is one of these or a
// subclass (the editing view, the print views).
//
// What a caller may rely on:
// - Life: a view from a .ui file is set up by its page with awakeFromNib();
//   a view built in code calls setup() (or a subclass's own). setup() loads
//   the sheet, fits the zoom to the parent, makes the image, draws it and
//   starts the 0.25-second redraw timer (its first tick at once). teardown()
//   stops the timer and drops the image, the renderer and the id; afterwards
//   redraw() does nothing.
// - Sheet: setNewWorkSheet() shows the sheet of that id ("" shows an empty
//   white sheet on a frame of the no-sheet colour) and re-fits the zoom; it
//   always reloads, so a page hands a view an id only when its rule says so.
// - Zoom: setZoom() only stores it; the caller then calls setScale(), which
//   resizes the view to the image's size and makes a new image. The fit
//   (autoZoom) takes the parent's size, 2 % less inside a scroll area; while
//   the parent has no size yet the zoom stays and the fit runs again once it
//   has one. A resize of the parent re-fits (viewDidEndLiveResize()) after it
//   has settled. setScale() resizes with resize(): a view inside a layout sits
//   in a container of its own without a layout, as a scroll area's document.
// - Image: m_Image is the whole sheet. Its pixels are at most
//   C_MAX_IMAGE_PIXELS: above that zoom it is drawn smaller and shown scaled
//   up (imageScale() < zoom()), so image units, the hit tests and the picture
//   stay those of the zoom. getImage() is a copy; a null image before setup()
//   and after teardown().
// - Redraw: a tick redraws the image only when the sheet changed since the
//   last drawing (SheetFingerprint), and while a pen writes it draws only the
//   new points and marks (renderGrowth); redraw(true) draws the whole sheet
//   with renderMarks(). A subclass whose renderMarks() draws more than the
//   marks (the editing view) redraws with force. A hidden view
//   (setViewHidden) and a view without a sheet draw nothing; a sheet that has
//   left the session keeps the last picture.
// - Mouse: a release over the view emits released(this) (the ribbon's
//   thumbnails connect it); a subclass that handles the mouse itself overrides
//   mouseReleaseEvent. toImagePoint() maps a mouse point to image units
//   through the inset as drawn, so a click lands on the sheet point under it;
//   viewToSheet() goes on to sheet units.
// - Copy: copy() puts the picture on the clipboard as TIFF and PNG; without a
//   picture the clipboard stays as it was.
//
// Locks: redraw() takes the sheet's lock, then each mark's, and calls nothing
// that takes the model lock while it holds them; the facade is asked for the
// sheet before. Main thread only.
class WorksheetRendererView : public CorvaneSceneView {
    Q_OBJECT
public:
    // The frame's width, in view units, on every side of the image.
    static constexpr int C_FRAME = 5;
    // The label's font size in sheet units on screen (the one-sheet print
    // view uses 18).
    static constexpr int C_LABEL_SIZE = 54;
    // The largest image, in pixels, that a view keeps (about 32 MB).
    static constexpr qint64 C_MAX_IMAGE_PIXELS = 8 * 1024 * 1024;
    // The redraw period.
    static constexpr int C_REDRAW_MS = 250;

    explicit WorksheetRendererView(QWidget* parent = nullptr);
    ~WorksheetRendererView() override;

    // --- life ---
    // Pad colour of no sheet, then setup(): for views built by a .ui file.
    void awakeFromNib();
    // Label font, a new renderer, then setPaperInfo(), autoZoom(),
    // setScale(), centre(), redraw(true); then starts the timer and fires it.
    virtual void setup();
    void teardown() override;
    // The scene view's hooks: setup() and redraw(true).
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

    // --- zoom and image ---
    virtual void autoZoom();
    // Resizes the view to the image's size and makes a new image.
    virtual void setScale();
    // Asks for a repaint; moves nothing (the clip view centres).
    void centre();
    float zoom() const;
    void setZoom(float zoom);
    // Image pixels per sheet unit: the zoom, or less above the size cap.
    float imageScale() const;
    // Renders the sheet into the image when it changed since the last
    // drawing, or always when forced.
    virtual void redraw(bool force);
    // Drops the image and the transform.
    void releaseGraphics();
    // The timer's tick: redraw(false).
    virtual void timerTick();
    // The parent's size settled: autoZoom(), setScale(), centre(), redraw(true).
    virtual void viewDidEndLiveResize();
    Platform::SceneTimer* redrawTimer() const;
    // How often the image has been drawn (tests of the change rule).
    int drawCount() const;

    // --- the picture ---
    QImage getImage() const;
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

    // Label font of that size and a new renderer: the first part of setup(),
    // for the print views, which load no sheet and start no timer.
    void setupDrawing(int labelFontSize);
    // Steps 2 to 5 of setScale(): a new white image, the transform, the
    // renderer's zoom. The print views call it without resizing the view.
    void makeImage();
    // Begins drawing into the image: white, antialiased, the scale applied
    // (coordinates are sheet units from here), the label drawn. False when
    // there is no image.
    bool beginImage(QPainter& painter);
    // Draws the marks, the sheet's lock held; the base strokes every mark
    // with renderNormal() in list order.
    virtual void renderMarks(QPainter& painter, const PEL::WorksheetPtr& sheet,
                             const PEL::MarkSeqPtr& marks);
    // Draws onto the image what the marks from index `first` on added since
    // the last drawing, the sheet's lock held.
    void renderGrowth(QPainter& painter, const PEL::MarkSeq& marks, size_t first);
    void setWorkSheetLabel();
    void renderWorkSheetLabel(QPainter& painter);
    // The frame and the image (drawRect).
    void drawFrame(QPainter& painter);
    // The parent's size: the scroll area's viewport when the view is its
    // document, else the parent widget's; empty before it has one.
    QSizeF containerSize(bool* inScrollArea) const;

    Platform::SceneTimer* m_timer = nullptr;
    QString m_worksheetId;
    QSizeF m_size;
    float m_zoom = 1.0f;
    QImage m_Image;
    std::unique_ptr<MarkRenderer> m_MarkRenderer;
    // Sheet units to image pixels (scale by imageScale()).
    QTransform m_Xform;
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

    SheetFingerprint m_drawn;
    int m_drawCount = 0;
    bool m_sheetMissing = false;
    bool m_fitPending = false;
    QSizeF m_fittedTo;
    QPointer<QObject> m_watched;
    QTimer* m_resizeSettle = nullptr;
};

}  // namespace HCI
}  // namespace Corvane
