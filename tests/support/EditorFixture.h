#pragma once

// Shared by the editor's tests: a fresh session with sheets in a given order
// of last event and strokes on them; the editor page opened in the window at
// a fixed zoom, and the mouse driven on its editing view in sheet units.

#include "support/AppSheetFixture.h"

#include "zerOdori/drawing/MarkRenderer.h"
#include "zerOdori/editor/EditorScene.h"
#include "zerOdori/editor/WorksheetEditorView.h"
#include "zerOdori/platform/ColourPanel.h"
#include "zerOdori/scenes/SceneIds.h"

#include "common/pel/Geometry.h"

#include <QApplication>
#include <QMouseEvent>
#include <QString>

#include <ctime>
#include <initializer_list>
#include <string>

namespace Corvane {
namespace TEST {

class EditorFixture : public AppSheetFixture {
protected:
    void TearDown() override
    {
        HCI::Platform::ColourPanel::reset();
        AppSheetFixture::TearDown();
    }

    // Sheets latest first: the first id gets the latest time.
    void sheetsInOrder(std::initializer_list<std::string> ids)
    {
        std::time_t time = 1000 + static_cast<std::time_t>(ids.size());
        for (const std::string& id : ids) {
            addSheet(id, time--);
        }
    }

    // The editor page as the navigation bar opens it, its view at zoom 0.5.
    HCI::EditorScene& openEditor()
    {
        controller().changeViewControllerNow(HCI::SceneIds::Editor);
        auto* page = qobject_cast<HCI::EditorScene*>(controller().currentScene());
        EXPECT_NE(nullptr, page);
        page->getRenderer()->setZoom(0.5f);
        page->getRenderer()->setScale();
        page->getRenderer()->redraw(true);
        return *page;
    }

    HCI::WorksheetEditorView& view() const
    {
        return *qobject_cast<HCI::EditorScene*>(m_controller->currentScene())->getRenderer();
    }

    // The view point (rounded to a pixel) over a sheet point.
    QPoint at(const PEL::Point& sheetPoint) const
    {
        const HCI::WorksheetEditorView& v = view();
        const QRectF inset = v.insetRect();
        const QSizeF size = v.getSize();
        return QPoint(
            qRound(inset.left() + (sheetPoint.x() + 0.5) * inset.width() / size.width()),
            qRound(inset.top() + (sheetPoint.y() + 0.5) * inset.height() / size.height()));
    }

    // The sheet point under a view point, as the view maps a press.
    PEL::Point sheetAt(const QPoint& viewPoint) const
    {
        return view().markRenderer()->convertPointToPel(view().toImagePoint(viewPoint));
    }

    void mouse(QEvent::Type type, const QPoint& p, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
        const Qt::MouseButtons held =
            type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent event(type, QPointF(p), view().mapToGlobal(QPointF(p)), button, held,
                          modifiers);
        QApplication::sendEvent(&view(), &event);
    }

    void click(const QPoint& p, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        mouse(QEvent::MouseButtonPress, p, modifiers);
        mouse(QEvent::MouseButtonRelease, p, modifiers);
    }

    // Press at `from`, one drag on the way and one at `to`, release at `to`.
    void drag(const QPoint& from, const QPoint& to,
              Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        mouse(QEvent::MouseButtonPress, from, modifiers);
        mouse(QEvent::MouseMove, (from + to) / 2, modifiers);
        mouse(QEvent::MouseMove, to, modifiers);
        view().redraw(true);
        mouse(QEvent::MouseButtonRelease, to, modifiers);
    }

    static PEL::BoundingBox envelope(const PEL::MarkPtr& mark) { return mark->getEnvelope(); }

    // How many snapshots the undo stack holds (undoing them all).
    static int undoDepth()
    {
        int depth = 0;
        while (FACADE::Model::getInstance()->canUndo() && depth < 10) {
            FACADE::Control::getInstance()->actionUndo();
            ++depth;
        }
        return depth;
    }

    static PEL::WorksheetPtr liveSheet(const std::string& id)
    {
        return FACADE::Model::getInstance()->getWorksheet(id);
    }

    static QString q(const char* text) { return QString::fromUtf8(text); }
};

}  // namespace TEST
}  // namespace Corvane
