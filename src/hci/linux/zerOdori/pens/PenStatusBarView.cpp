/*
 * Draws one pen's bar: it turns colour ids, link quality and alarm states into picture names and
 * tips. The constructor sets what stays fixed, while the setPenBar functions are called at each
 * refresh and compare the new picture name with the one shown, so that unchanged pictures are not
 * loaded again. Image views can report their picture's name; for the two icon buttons the name is
 * remembered in m_batteryImage and m_paperImage.
 */
#include "zerOdori/pens/PenStatusBarView.h"

#include "ui_PenBarView.h"

#include "zerOdori/pens/InkColourIds.h"
#include "zerOdori/platform/ImageLibrary.h"
#include "zerOdori/platform/Texts.h"
#include "zerOdori/widgets/CorvaneImageView.h"
#include "zerOdori/widgets/HoverButton.h"

#include "common/pel/PenConfig.h"

#include <climits>
#include <iterator>

namespace Corvane {
namespace HCI {

PenStatusBarView::PenStatusBarView(QWidget* parent)
    : CorvaneSceneView(parent), m_ui(std::make_unique<Ui::PenBarView>())
{
    m_ui->setupUi(this);
    // A QWidget subclass does not paint a style sheet background on its own; this attribute makes
    // Qt draw it.
    setAttribute(Qt::WA_StyledBackground);
    m_ui->findPenButton->setImageName("Pens_Find");
    m_ui->deletePenButton->setImageName("Pens_Delete");
    m_ui->demotePenButton->setImageName("Pens_Demote");
    // Just the tips that never change are set here; the range, battery and paper tips are set
    // together with their pictures.
    const struct {
        QWidget* widget;
        const char* tipKey;
    } tips[] = {
        {m_ui->penInkGraphic, "92002"},
        {m_ui->findPenButton, "92004"},
        {m_ui->deletePenButton, "92005"},
        {m_ui->demotePenButton, "92006"},
    };
    for (const auto& tip : tips) {
        tip.widget->setToolTip(Platform::Texts::text(tip.tipKey));
    }
}

PenStatusBarView::~PenStatusBarView() = default;

void PenStatusBarView::showImage(CorvaneImageView* view, const QString& name)
{
    if (view->imageName() == name) {
        return;
    }
    view->setImageName(name);
    // The picture fills the view's fixed size from the form; a layout would
    // squeeze a view that asks for no size of its own.
    view->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

// An id it does not know (7 included) shows black ink.
QString PenStatusBarView::inkImageName(int colourId)
{
    static const InkColourIds::Pictures pictures = {
        "Pens_BlackInk", "Pens_BlueInk", "Pens_GreenInk", "Pens_RedInk", "Pens_BlackInk"};
    return InkColourIds::pictureOf(colourId, pictures);
}

// The link quality's steps, the first that the quality reaches wins: the
// picture and its tip, which names the step in words.
const PenStatusBarView::RangeStep& PenStatusBarView::rangeStep(int linkQuality)
{
    // The steps must stay in descending order, as the first match is taken: 207 misses 232 and 208
    // and reaches 184, giving Pens_Rangebar_4, while 143 falls through to the alert. The table is
    // static because a reference into it is returned.
    static const RangeStep steps[] = {
        {232, "Pens_Rangebar_6", "92011"},       {208, "Pens_Rangebar_5", "92012"},
        {184, "Pens_Rangebar_4", "92013"},       {160, "Pens_Rangebar_3", "92014"},
        {144, "Pens_Rangebar_warning", "92015"}, {INT_MIN, "Pens_Rangebar_Alert", "92016"}};
    for (const RangeStep& step : steps) {
        if (linkQuality >= step.atLeast) {
            return step;
        }
    }
    // The INT_MIN step already accepts any int, so the loop finds a match first; this returns that
    // same last step to give the function a value on every path.
    return steps[std::size(steps) - 1];
}

QString PenStatusBarView::rangeImageName(int linkQuality)
{
    return rangeStep(linkQuality).image;
}

void PenStatusBarView::setPenBarColourStatus(const PEL::PenPtr& pen)
{
    const PEL::PenConfigPtr config = pen ? pen->getPenConfig() : PEL::PenConfigPtr();
    // Without a pen or a configuration the ink shown last stays.
    if (config) {
        showImage(m_ui->penInkGraphic, inkImageName(config->getColour()));
    }
}

void PenStatusBarView::setPenBarSignalStatus(int linkQuality)
{
    const RangeStep& step = rangeStep(linkQuality);
    // This has to come before showImage(), which changes the name compared here; the other way
    // round the tip would never be set.
    if (m_ui->penRangeGraphic->imageName() != step.image) {
        m_ui->penRangeGraphic->setToolTip(Platform::Texts::text(step.tipKey));
    }
    showImage(m_ui->penRangeGraphic, step.image);
}

void PenStatusBarView::setPenBarBatteryAlarmState(bool alarm)
{
    setButtonImage(m_ui->penBatteryButton, alarm ? "Pens_Battery_A" : "Pens_Battery_ok",
                   alarm ? "92008" : "92007", &m_batteryImage);
}

void PenStatusBarView::setPenBarPaperAlarmState(bool alarm)
{
    setButtonImage(m_ui->paperStatusButton, alarm ? "Pens_Paper_A" : "Pens_Paper_ok",
                   alarm ? "92010" : "92009", &m_paperImage);
}

void PenStatusBarView::setButtonImage(QPushButton* button, const QString& name, const char* tipKey,
                                      QString* shown)
{
    // A QIcon does not give back the name it was loaded from, so the caller passes in the
    // remembered one, a separate string for each button. It starts empty, so the first call sets
    // the icon. The tip is skipped along with the icon, so a name must go with one tip key.
    if (*shown == name) {
        return;
    }
    *shown = name;
    button->setIcon(Platform::ImageLibrary::icon(name));
    button->setToolTip(Platform::Texts::text(tipKey));
}

CorvaneImageView* PenStatusBarView::penInkGraphic() const
{
    return m_ui->penInkGraphic;
}

CorvaneImageView* PenStatusBarView::penRangeGraphic() const
{
    return m_ui->penRangeGraphic;
}

QPushButton* PenStatusBarView::penBatteryButton() const
{
    return m_ui->penBatteryButton;
}

QPushButton* PenStatusBarView::paperStatusButton() const
{
    return m_ui->paperStatusButton;
}

HoverButton* PenStatusBarView::findPenButton() const
{
    return m_ui->findPenButton;
}

HoverButton* PenStatusBarView::deletePenButton() const
{
    return m_ui->deletePenButton;
}

HoverButton* PenStatusBarView::demotePenButton() const
{
    return m_ui->demotePenButton;
}

const QString& PenStatusBarView::batteryImageName() const
{
    // Empty until the first setPenBarBatteryAlarmState() call.
    return m_batteryImage;
}

const QString& PenStatusBarView::paperImageName() const
{
    return m_paperImage;
}

}  // namespace HCI
}  // namespace Corvane
