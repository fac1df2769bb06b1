#pragma once

#include "zerOdori/live/LiveSheetScene.h"

#include <memory>

namespace Ui {
class SingleSheetScene;
}

namespace Corvane {
namespace HCI {

class CorvaneClipView;

// The one-sheet page (scene 2): the sheet written last, followed live.
//
// Its rule: a tick switches to the newest sheet when that sheet's last event
// is later than the remembered time and it is not the one shown; only a
// switch sets the remembered time. So after the user steps to an older
// sheet, the page comes back to the newest as soon as that one is written on
// again, and not before. Stepping never changes the remembered time.
class SingleSheetScene : public LiveSheetScene {
    Q_OBJECT
public:
    SingleSheetScene(const QString& resourceName, WindowController* windowController);
    ~SingleSheetScene() override;

    void setupScene() override;
    void updateSheets(bool force) override;
    WorksheetRendererView* getRenderer() override;

    // Shows the sheet of that id ("" for none) and keeps its id.
    void activate(const QString& worksheetId);
    const QString& worksheetId() const;
    CorvaneClipView* scrollView() const;
    WorksheetRendererView* renderer() const;

public slots:
    void shiftRight() override;
    void shiftLeft() override;

protected:
    void zoomBy(float factor) override;
    QWidget* createView() override;
    void tearDownOwn() override;

private:
    void step(int offset);

    std::unique_ptr<Ui::SingleSheetScene> m_ui;
    CorvaneClipView* m_scrollView = nullptr;
    WorksheetRendererView* m_renderer = nullptr;
    QString m_worksheetId;
};

}  // namespace HCI
}  // namespace Corvane
