/*
 * Drives the navigation bar from one table, C_BAR_BUTTONS: createView() takes the click targets
 * and plain tips from it, and updateScene() walks it at each tick to refresh the buttons that have
 * an alarm rule. The page slots go through goToPage(), which requests the scene change and moves
 * the highlight. Open and save call the window controller instead and leave the page's highlight
 * alone. setActiveButton() realigns the highlight with the scene the controller reports; the
 * highlighted button is kept in m_activeButton, which select() updates.
 */
#include "zerOdori/navigation/TopButtonViewController.h"

#include "ui_TopButtonView.h"

#include "zerOdori/app/WindowController.h"
#include "zerOdori/pens/PenStateFlags.h"
#include "zerOdori/platform/SceneTimer.h"
#include "zerOdori/platform/Texts.h"
#include "zerOdori/scenes/SceneIds.h"
#include "zerOdori/widgets/HoverButton.h"

#include "facade/Model.h"

#include <QTextStream>

namespace Corvane {
namespace HCI {

TopButtonViewController::TopButtonViewController(const QString& resourceName,
                                                 WindowController* windowController)
    : CorvaneScene(resourceName, windowController), m_ui(std::make_unique<Ui::TopButtonView>())
{
}

TopButtonViewController::~TopButtonViewController() = default;

namespace {

const int C_BAR_TICK_MS = 1000;
// The bar's rule looks at the lowest paper alarm bit alone, while the pen
// page shows any of the four (PenStateFlags::C_PAPER_ALARM). The two rules
// differ on purpose; one mask must not replace the other.
const uint32_t C_BAR_PAPER_ALARM_BIT = 1u << 0;

// Takes the bar just to match the alarm pointer type in BarButton; the answer comes from the
// facade alone.
bool captureAlarm(const TopButtonViewController&)
{
    return FACADE::Model::getInstance()->getCaptureAlarm();
}

bool penAlarm(const TopButtonViewController&)
{
    return TopButtonViewController::penAlarm();
}

// Text typed on the page and not applied yet is unsaved too.
bool unsavedChangesAlarm(const TopButtonViewController& bar)
{
    // The session pointer can be empty; pending edits then decide alone.
    const PEL::SessionPtr session = FACADE::Model::getInstance()->getSession();
    return (session && session->isUpdated()) || bar.windowController()->hasPendingEdits();
}

// The bar's buttons: what a click does, the tip, and for the three that
// show an alarm the alarm's rule and the tip that says what the lit alarm
// means.
struct BarButton {
    // A pointer to a member of the generated form, not to a widget, so one constant table can
    // serve a bar that does not exist yet; (*m_ui).*entry.button turns it into the real button.
    HoverButton* Ui::TopButtonView::*button;
    void (TopButtonViewController::*action)();
    const char* tipKey;
    // Null for a button without an alarm: updateScene() skips such a row, and its alarmTipKey is
    // null too.
    bool (*alarm)(const TopButtonViewController& bar);
    const char* alarmTipKey;
};

// Rows are looked up by button, not by position, so their order carries no meaning. A row with an
// alarm rule also needs an alarm tip, or the button would light up and keep its plain tip.
const BarButton C_BAR_BUTTONS[] = {
    {&Ui::TopButtonView::sheetButton, &TopButtonViewController::actSheetView, "93001", captureAlarm,
     "93011"},
    {&Ui::TopButtonView::penButton, &TopButtonViewController::actPenStatusView, "93002", penAlarm,
     "93012"},
    {&Ui::TopButtonView::folderButton, &TopButtonViewController::actFolderView, "93003", nullptr,
     nullptr},
    {&Ui::TopButtonView::saveButton, &TopButtonViewController::actSave, "93004",
     unsavedChangesAlarm, "93014"},
    {&Ui::TopButtonView::editorButton, &TopButtonViewController::actEditorScene, "93005", nullptr,
     nullptr},
    {&Ui::TopButtonView::helpButton, &TopButtonViewController::actHelp, "93007", nullptr, nullptr},
    {&Ui::TopButtonView::padButton, &TopButtonViewController::actFlipchart, "93006", nullptr,
     nullptr},
};

}  // namespace

QWidget* TopButtonViewController::createView()
{
    auto* view = new QWidget;
    m_ui->setupUi(view);
    for (const BarButton& entry : C_BAR_BUTTONS) {
        HoverButton* button = (*m_ui).*entry.button;
        connect(button, &QPushButton::clicked, this, entry.action);
        button->setToolTip(Platform::Texts::text(entry.tipKey));
    }
    return view;
}

void TopButtonViewController::setupScene()
{
    m_ui->sheetButton->setImageName("Capture");
    m_ui->penButton->setImageName("PensC");
    m_ui->folderButton->setImageName("FilesC");
    m_ui->saveButton->setImageName("SaveC");
    m_ui->editorButton->setImageName("EditC");
    m_ui->padButton->setImageName("FlipchartsC");
    m_ui->helpButton->setImageName("HelpC");
    m_timer = startTick(C_BAR_TICK_MS);
}

bool TopButtonViewController::penNeedsAttention(uint32_t flags)
{
    // For example, 0x80000001 gives true. 0x80000002 gives false, although
    // PenStateFlags::hasPaperAlarm() is true for it, and 0x00000001 gives false because the pen is
    // asleep.
    return PenStateFlags::isAwake(flags) && (flags & C_BAR_PAPER_ALARM_BIT) != 0;
}

bool TopButtonViewController::penAlarm()
{
    const HOST::PenIdSetPtr ids = FACADE::Model::getInstance()->getPairedPenIds();
    if (!ids || ids->empty()) {
        return true;
    }
    for (const PEL::PenId& id : *ids) {
        const PEL::PenPtr pen = FACADE::Model::getInstance()->getPairedPen(id);
        // A pen or state that is missing by now raises no alarm and the loop goes on. If ids are
        // listed but none yields a state, the result is therefore false, unlike the empty set
        // above.
        const PEL::PenStatePtr state = pen ? pen->getPenState() : PEL::PenStatePtr();
        if (state && penNeedsAttention(state->getFlags())) {
            return true;
        }
    }
    return false;
}

void TopButtonViewController::updateScene()
{
    for (const BarButton& entry : C_BAR_BUTTONS) {
        if (entry.alarm) {
            setAlarmed((*m_ui).*entry.button, entry.alarm(*this));
        }
    }
}

// The tip follows the alarm; it is set only when it changes, so that a tip
// being read is not replaced every second by the same words.
void TopButtonViewController::setAlarmed(HoverButton* button, bool state)
{
    button->setAlarm(state);
    for (const BarButton& entry : C_BAR_BUTTONS) {
        // A button whose row has no alarm tip still gets the alarm state above, but its tip is
        // left as createView() set it.
        if ((*m_ui).*entry.button != button || !entry.alarmTipKey) {
            continue;
        }
        const QString tip = Platform::Texts::text(state ? entry.alarmTipKey : entry.tipKey);
        if (button->toolTip() != tip) {
            button->setToolTip(tip);
        }
    }
}

HoverButton* TopButtonViewController::activeButton() const
{
    return m_activeButton;
}

Platform::SceneTimer* TopButtonViewController::timer() const
{
    return m_timer;
}

void TopButtonViewController::select(HoverButton* button)
{
    // The old button is cleared before the new one is set, so selecting the same button again
    // leaves it highlighted. A null button just clears the highlight.
    if (m_activeButton) {
        m_activeButton->setSelected(false);
    }
    m_activeButton = button;
    if (m_activeButton) {
        m_activeButton->setSelected(true);
    }
}

HoverButton* TopButtonViewController::buttonOfScene(int sceneId) const
{
    // The three sheet layouts share one button, so moving between them keeps the highlight. The
    // folder and save buttons stand for no scene and are not returned here.
    switch (sceneId) {
    case SceneIds::OneSheet:
    case SceneIds::TwoSheets:
    case SceneIds::FourSheets:
        return m_ui->sheetButton;
    case SceneIds::PenStatus:
        return m_ui->penButton;
    case SceneIds::Editor:
        return m_ui->editorButton;
    case SceneIds::MetaData:
        return m_ui->padButton;
    case SceneIds::Help:
        return m_ui->helpButton;
    default:
        return nullptr;
    }
}

void TopButtonViewController::setActiveButton()
{
    if (!isTornDown()) {
        select(buttonOfScene(windowController()->getCurrentSceneID()));
    }
}

void TopButtonViewController::goToPage(HoverButton* button, int sceneId, const char* consoleText)
{
    if (isTornDown()) {
        return;
    }
    // The highlight comes from the caller's button, not from getCurrentSceneID(), so it does not
    // depend on when the controller takes over the new scene.
    windowController()->changeViewController(sceneId);
    select(button);
    QTextStream(stderr) << consoleText << '\n';
}

void TopButtonViewController::actSheetView()
{
    goToPage(m_ui->sheetButton, SceneIds::OneSheet, "Jump to Sheet View ");
}

void TopButtonViewController::actPenStatusView()
{
    goToPage(m_ui->penButton, SceneIds::PenStatus, "Jump to Pen Status View ");
}

void TopButtonViewController::actEditorScene()
{
    goToPage(m_ui->editorButton, SceneIds::Editor, "Jump to Edit Scene ");
}

void TopButtonViewController::actFlipchart()
{
    goToPage(m_ui->padButton, SceneIds::MetaData, "Jump to flipchart pad View ");
}

void TopButtonViewController::actHelp()
{
    goToPage(m_ui->helpButton, SceneIds::Help, "Jump to  View ");
}

void TopButtonViewController::actFolderView()
{
    if (isTornDown()) {
        return;
    }
    // Lit directly and not through select(), so m_activeButton still names the page's button and
    // both stay lit while showOpenPanel() runs.
    m_ui->folderButton->setSelected(true);
    windowController()->showOpenPanel();
    m_ui->folderButton->setSelected(false);
}

void TopButtonViewController::actSave()
{
    if (isTornDown()) {
        return;
    }
    m_ui->saveButton->setSelected(true);
    QTextStream(stderr) << "Jump to Save View " << '\n';
    windowController()->saveSession();
    // The bar may have been torn down by the time saveSession() returns, so the state is checked a
    // second time before the button is touched.
    if (!isTornDown()) {
        m_ui->saveButton->setSelected(false);
    }
}

}  // namespace HCI
}  // namespace Corvane
