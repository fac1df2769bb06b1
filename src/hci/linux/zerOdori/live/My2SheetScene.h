#pragma once

#include "zerOdori/live/LiveSheetScene.h"

#include <memory>

namespace Ui {
class My2SheetScene;
}

namespace Corvane {
namespace HCI {

class CorvaneClipView;
class SheetOrder;

// The two-sheet page (scene 3): the two sheets written last, side by side.
//
// Its rule: a tick that sees the newest sheet's last event later than the
// remembered time remembers that time (whether or not a view changes) and
// places the two newest sheets: nothing when a view shows the newest already;
// otherwise the view that shows the second-newest keeps it and the other
// takes the newest; when neither does, the right view takes the newest and
// the left the second. Stepping moves the pair along the list.
class My2SheetScene : public LiveSheetScene {
    Q_OBJECT
public:
    My2SheetScene(const QString& resourceName, WindowController* windowController);
    ~My2SheetScene() override;

    void setupScene() override;
    void updateSheets(bool force) override;
    WorksheetRendererView* getRenderer() override;

    // Hands the id to that view, then reads both views' ids back.
    void activate(WorksheetRendererView* view, const QString& worksheetId);
    // The placement of the newest and the second-newest sheet.
    void activateSortedSheets(const QString& newest, const QString& second);

    const QString& leftWorksheetId() const;
    const QString& rightWorksheetId() const;
    WorksheetRendererView* leftRenderer() const;
    WorksheetRendererView* rightRenderer() const;

public slots:
    void shiftRight() override;
    void shiftLeft() override;

protected:
    void zoomBy(float factor) override;
    QWidget* createView() override;
    void tearDownOwn() override;

private:
    // The first position that holds either shown id, or -1.
    int firstShownPosition(const SheetOrder& list) const;
    bool isShown(const QString& id) const;

    std::unique_ptr<Ui::My2SheetScene> m_ui;
    CorvaneClipView* m_scrollView1 = nullptr;
    CorvaneClipView* m_scrollView2 = nullptr;
    WorksheetRendererView* m_leftRenderer = nullptr;
    WorksheetRendererView* m_rightRenderer = nullptr;
    QString m_leftWorksheetId;
    QString m_rightWorksheetId;
};

}  // namespace HCI
}  // namespace Corvane
