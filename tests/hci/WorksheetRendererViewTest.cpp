#include "hci/SheetFixture.h"

#include "zerOdori/WorksheetRendererView.h"

#include <gtest/gtest.h>

#include <QWidget>

namespace {

using Corvane::HCI::WorksheetRendererView;

class WorksheetRendererViewTest : public Corvane::TEST::SheetFixture {
protected:
    // A view in a plain container of that size, showing the sheet.
    WorksheetRendererView* viewOf(const QString& id, QSize container = QSize(600, 800))
    {
        m_container.resize(container);
        auto* view = new WorksheetRendererView(&m_container);
        view->awakeFromNib();
        view->setNewWorkSheet(id);
        return view;
    }

    QWidget m_container;
};

TEST_F(WorksheetRendererViewTest, StrokesAMarkInItsColourAtItsPlace)
{
    const auto sheet = addSheet("A 10");
    addMark(sheet, 0xFF0000FF, {{100, 100}, {1000, 100}});
    WorksheetRendererView* view = viewOf("A 10", QSize(2121, 3000));
    ASSERT_FLOAT_EQ(1.0f, view->zoom());
    const QImage image = view->getImage();
    EXPECT_EQ("0,0,255,255", rgba(image.pixel(500, 100)));
    EXPECT_EQ("255,255,255,255", rgba(image.pixel(500, 110)));
}

}  // namespace
