/*
 * Refreshes a fixed row of cells with the ink colours of the sleeping pens. updateScene() rebuilds
 * the colour list through getSleepingPens(), which filters PairedPens::list(), and then maps list
 * positions to cells. The cells are collected in createView(), which must have run before
 * setupScene() does the first refresh.
 */
#include "zerOdori/pens/InActivePenBarViewController.h"

#include "ui_InactivePenBarView.h"

#include "zerOdori/pens/InkColourIds.h"
#include "zerOdori/pens/PairedPens.h"
#include "zerOdori/pens/PenStateFlags.h"
#include "zerOdori/pens/PenStatusBarView.h"
#include "zerOdori/widgets/CorvaneImageView.h"

#include "common/pel/PenConfig.h"
#include "common/pel/PenState.h"

namespace Corvane {
namespace HCI {

InActivePenBarViewController::InActivePenBarViewController(const QString& resourceName,
                                                           WindowController* windowController)
    : CorvaneScene(resourceName, windowController), m_ui(std::make_unique<Ui::InactivePenBarView>())
{
}

InActivePenBarViewController::~InActivePenBarViewController() = default;

QWidget* InActivePenBarViewController::createView()
{
    auto* view = new QWidget;
    m_ui->setupUi(view);
    // The index in this list is the column, so it must hold C_CELLS entries: updateScene() reads
    // that many without checking the size.
    m_cells = {m_ui->cell0, m_ui->cell1, m_ui->cell2, m_ui->cell3,
               m_ui->cell4, m_ui->cell5, m_ui->cell6, m_ui->cell7};
    return view;
}

void InActivePenBarViewController::setupScene()
{
    m_sleepingPenArray.clear();
    updateScene();
}

// Unlike a bar's ink, an id it does not know shows nothing.
QString InActivePenBarViewController::sleepImageName(int colourId)
{
    static const InkColourIds::Pictures pictures = {"Pens_Sleep_black", "Pens_Sleep_blue",
                                                    "Pens_Sleep_green", "Pens_Sleep_red", ""};
    return InkColourIds::pictureOf(colourId, pictures);
}

void InActivePenBarViewController::getSleepingPens()
{
    m_sleepingPenArray.clear();
    for (const PEL::PenPtr& pen : PairedPens::list()) {
        // PairedPens::list() leaves out pens without a state or a configuration, which is why
        // neither is tested here.
        if (!PenStateFlags::isAwake(pen->getPenState()->getFlags())) {
            m_sleepingPenArray.append(pen->getPenConfig()->getColour());
        }
    }
}

void InActivePenBarViewController::updateScene()
{
    if (isTornDown()) {
        return;
    }
    getSleepingPens();
    // Walks the cells, not the pens, so that cells no longer needed are emptied. With colours 9
    // and 54, cells 0 and 1 show blue and green and cells 2 to 7 get an empty name.
    for (int column = 0; column < C_CELLS; ++column) {
        const QString name = column < m_sleepingPenArray.size()
                                 ? sleepImageName(m_sleepingPenArray.at(column))
                                 : QString();
        PenStatusBarView::showImage(m_cells.at(column), name);
    }
    view()->update();
}

const QList<int>& InActivePenBarViewController::sleepingPens() const
{
    return m_sleepingPenArray;
}

QString InActivePenBarViewController::cellImageName(int column) const
{
    // Before createView() has run the list is empty, so any column gives an empty name.
    if (column < 0 || column >= m_cells.size()) {
        return QString();
    }
    return m_cells.at(column)->imageName();
}

}  // namespace HCI
}  // namespace Corvane
