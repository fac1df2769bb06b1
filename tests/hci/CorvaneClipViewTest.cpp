/*
 * Checks where a clip view puts its document, with V for the visible size and D for the document's
 * size on an axis. make() builds the view and its document; the tests then scroll or resize them
 * and read the result from the scroll bars, the document's position or lookingAt(). An axis with D
 * above V scrolls from 0 to D - V, and one with D below V is centred.
 */
#include "zerOdori/sheets/CorvaneClipView.h"

#include <gtest/gtest.h>

#include <QScrollBar>
#include <QWidget>

namespace {

using Corvane::HCI::CorvaneClipView;

class CorvaneClipViewTest : public ::testing::Test {
protected:
    // A clip view whose visible area is `visible`, holding a document of `document`.
    void make(QSize visible, QSize document)
    {
        m_clip.resize(visible);
        m_document = new QWidget;
        m_document->resize(document);
        m_clip.setWidget(m_document);
        // With both scroll bars off, neither takes room from the visible area, so the limits in
        // the tests are plain D - V.
        m_clip.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        m_clip.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        m_clip.show();
    }

    CorvaneClipView m_clip;
    QWidget* m_document = nullptr;
};

// On y the centred origin is (301 - 400) / 2 = -49.5, rounded away from zero to -50 whatever was
// proposed. On x the range is 0 to 1000 - 400 = 600.
TEST_F(CorvaneClipViewTest, ConstrainsTheOriginPerAxis)
{
    make(QSize(400, 400), QSize(1000, 301));
    const struct {
        const char* name;
        QPointF proposed;
        QPointF origin;
    } cases[] = {
        {"inside the range; y centred (301 < 400)", {250.4, 10}, {250, -50}},
        {"x below 0", {-30, 0}, {0, -50}},
        {"x beyond D - V", {900, 0}, {600, -50}},
        {"x rounded half away from zero", {250.5, 0}, {251, -50}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.origin, m_clip.constrainScrollPoint(c.proposed));
    }
    // The point looked at follows the last row of the table: its origin 251 plus half the visible
    // 400, over the document's width. A row added at the end changes these numbers.
    EXPECT_NEAR((251 + 200) / 1000.0, m_clip.lookingAt().x(), 1e-9);
    EXPECT_NEAR((-50 + 200) / 301.0, m_clip.lookingAt().y(), 1e-9);
}

TEST_F(CorvaneClipViewTest, ASmallerDocumentSitsInTheMiddle)
{
    make(QSize(600, 800), QSize(300, 400));
    EXPECT_EQ(QPoint(150, 200), m_document->pos());
    m_clip.resize(800, 1000);
    // The margins are halved anew: (800 - 300) / 2 = 250 and (1000 - 400) / 2 = 300.
    EXPECT_EQ(QPoint(250, 300), m_document->pos()) << "also after a resize";
}

// Zoomed, the horizontal point looked at stays in the middle; the vertical
// offset stays, clamped to the document.
TEST_F(CorvaneClipViewTest, ZoomKeepsThePointLookedAt)
{
    make(QSize(400, 400), QSize(1000, 1000));
    m_clip.horizontalScrollBar()->setValue(300);
    m_clip.verticalScrollBar()->setValue(100);
    EXPECT_NEAR(0.5, m_clip.lookingAt().x(), 1e-9);
    m_document->resize(2000, 2000);
    // The middle was at (300 + 200) / 1000 = 0.5, so at twice the width the offset is 0.5 * 2000 -
    // 200 = 800.
    EXPECT_EQ(800, m_clip.horizontalScrollBar()->value());
    EXPECT_EQ(100, m_clip.verticalScrollBar()->value());
    EXPECT_NEAR(0.5, m_clip.lookingAt().x(), 1e-9);
    m_clip.verticalScrollBar()->setValue(1500);
    m_document->resize(1000, 1000);
    EXPECT_EQ(300, m_clip.horizontalScrollBar()->value());
    EXPECT_EQ(600, m_clip.verticalScrollBar()->value()) << "clamped to D - V";
}

TEST_F(CorvaneClipViewTest, ADocumentWithoutASizeKeepsTheHorizontalPosition)
{
    make(QSize(400, 400), QSize(1000, 1000));
    m_clip.horizontalScrollBar()->setValue(300);
    // Only the height becomes 0; the width still allows an offset of 300, which the explicit
    // centerDocument() must leave alone.
    m_document->resize(1000, 0);
    m_clip.centerDocument();
    EXPECT_EQ(300, m_clip.horizontalScrollBar()->value());
}

TEST_F(CorvaneClipViewTest, ItsBackgroundIsThePagesBlueGrey)
{
    EXPECT_EQ(QColor::fromRgbF(0.27f, 0.36f, 0.46f),
              m_clip.viewport()->palette().color(QPalette::Window));
}

}  // namespace
