#pragma once

#include "zerOdori/live/LiveSheetScene.h"

#include <QStringList>

#include <array>
#include <memory>

namespace Ui {
class My4SheetScene;
}

namespace Corvane {
namespace HCI {

class CorvaneClipView;
class SheetOrder;

// The four-sheet page (scene 4): the four sheets written last, view 1 the
// newest.
//
// Its rule: a tick remembers the greatest last event time among the four
// newest sheets when it is later than the remembered time; then, when one of
// the four newest is not shown in any view, the four views take positions 0
// to 3 in order. When all four are shown somewhere, nothing moves, even in
// another order. Stepping moves the window of four along the list.
class My4SheetScene : public LiveSheetScene {
    Q_OBJECT
public:
    static constexpr int C_VIEWS = 4;

    My4SheetScene(const QString& resourceName, WindowController* windowController);
    ~My4SheetScene() override;

    void setupScene() override;
    void updateSheets(bool force) override;
    // Always view 1, whatever it shows.
    WorksheetRendererView* getRenderer() override;

    // The four ids the views show, view 1 first ("" for none).
    const QStringList& worksheetIds() const;
    WorksheetRendererView* rendererAt(int index) const;

public slots:
    void shiftRight() override;
    void shiftLeft() override;

protected:
    void zoomBy(float factor) override;
    QWidget* createView() override;
    void tearDownOwn() override;

private:
    void activate(int index, const QString& worksheetId);
    // Views 1 to 4 take the positions from `start` on, "" past the end.
    void showWindowAt(const SheetOrder& list, size_t start);
    // The position of view 1's sheet: 0 when it shows none, the list's size
    // when its sheet is not in the list.
    size_t firstViewPosition(const SheetOrder& list) const;

    std::unique_ptr<Ui::My4SheetScene> m_ui;
    std::array<CorvaneClipView*, C_VIEWS> m_scrollView{};
    QStringList m_worksheetId;
    std::array<WorksheetRendererView*, C_VIEWS> m_worksheet{};
};

}  // namespace HCI
}  // namespace Corvane
