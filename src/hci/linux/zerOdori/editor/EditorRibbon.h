#pragma once

#include "zerOdori/scenes/CorvaneScene.h"

#include <QString>

#include <cstdint>
#include <memory>

namespace Ui {
class EditorRibbon;
}

namespace Corvane {
namespace HCI {

class HoverButton;
class SheetOrder;
class WorksheetRendererView;

// The sheet ribbon (scene 10): three thumbnails, the previous, the current and
// the next sheet of the session in the order of their last pen event (latest
// first), with an up and a down arrow to step through them. The editor and the
// metadata form embed one and ask it for its current sheet (getWorksheetId());
// currentSheetChanged() says when that id has changed, so that what belongs to
// the sheet shown can follow it at once.
//
// What a parent may rely on:
// - Life: the parent builds it with WindowController::createScene(10, parent,
//   box, nullptr) and then calls setupScene() itself (building it does not);
//   setupScene() shows the first two sheets of the list at position 0.
// - Position: an index into the sheet list (a SheetOrder, fetched anew at
//   every step and refresh); the same position can name another sheet once
//   pens write. It changes only through next(), prev() and move(); the
//   thumbnails change only through update() (which the steps call), so a list
//   that changed is shown at the next step or forced refresh.
// - Wrapping: with three sheets or more (as counted at the last refresh) the
//   steps wrap at both ends; with one or two they stop there.
// - Bounds: a position past the end of a list that shrank shows no current
//   sheet and keeps the last current id; previous and next positions outside
//   the list show no sheet; an empty list shows three empty thumbnails.
// Main thread only.
class EditorRibbon : public CorvaneScene {
    Q_OBJECT
public:
    EditorRibbon(const QString& resourceName, WindowController* windowController);
    ~EditorRibbon() override;

    void setupScene() override;
    // Shows a step that is not shown yet; a list that changed under the shown
    // position waits for the next step or a forced update().
    void updateScene() override;

    // Refreshes the three ids and thumbnails from the list; without force only
    // when the position differs from the one shown at the last refresh.
    void update(bool force);
    // The current sheet's id; empty for none.
    const QString& getWorksheetId() const;
    // Jumps to the sheet of that id; an id not in the list, or the sheet
    // shown already, changes nothing. A sheet new at the shown position is
    // shown.
    void move(const std::string& worksheetId);

    // The ids the previous and next thumbnails are to show.
    const QString& previousWorksheetId() const;
    const QString& nextWorksheetId() const;
    uint32_t position() const;
    uint32_t lastPosition() const;
    bool allowsWrapRound() const;

    WorksheetRendererView* previousThumbnail() const;
    WorksheetRendererView* currentThumbnail() const;
    WorksheetRendererView* nextThumbnail() const;
    HoverButton* upButton() const;
    HoverButton* downButton() const;

signals:
    // The current sheet's id changed (a step or a refresh).
    void currentSheetChanged();

public slots:
    // One sheet on (towards older sheets).
    void next();
    // One sheet back (towards the latest).
    void prev();

protected:
    QWidget* createView() override;
    bool setsUpOnLoad() const override;
    void tearDownOwn() override;

private:
    void updatePreviousString(const SheetOrder& ids);
    void updateNextString(const SheetOrder& ids);
    void updateCurrentString(const SheetOrder& ids);
    // Hands the id to the thumbnail unless it shows it already.
    static void showIn(WorksheetRendererView* thumbnail, const QString& worksheetId);

    std::unique_ptr<Ui::EditorRibbon> m_ui;
    WorksheetRendererView* m_worksheetPrev = nullptr;
    WorksheetRendererView* m_worksheet = nullptr;
    WorksheetRendererView* m_worksheetNext = nullptr;
    HoverButton* m_upButton = nullptr;
    HoverButton* m_downButton = nullptr;
    QString m_worksheetIdPrev;
    QString m_worksheetId;
    QString m_worksheetIdNext;
    bool m_allowWrapRound = false;
    uint32_t m_lastPos = 0;
    uint32_t m_pos = 0;
    // The position shown at the last refresh.
    uint32_t m_shownPos = 0;
};

}  // namespace HCI
}  // namespace Corvane
