#include "zerOdori/platform/BusyIndicator.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QProgressDialog>

namespace Corvane {
namespace HCI {
namespace Platform {

namespace {

int s_shown = 0;

}  // namespace

BusyIndicator::BusyIndicator(QWidget* window, const QString& text)
    : m_busy(window), m_window(window), m_text(text)
{
    m_delay.setSingleShot(true);
    m_delay.setInterval(C_DELAY_MS);
    QObject::connect(&m_delay, &QTimer::timeout, [this] { show(); });
    m_delay.start();
}

BusyIndicator::~BusyIndicator()
{
    // The window, as the dialog's parent, may have deleted it already; the QPointer is then null
    // and this does nothing.
    delete m_indicator.data();
}

void BusyIndicator::show()
{
    auto* indicator = new QProgressDialog(m_text, QString(), 0, 0, m_window);
    indicator->setObjectName("CorvaneBusyIndicator");
    // Not modal: a modal window would make the system drop the main window's
    // close button, which the busy window keeps as a quit; it drops all
    // other input itself.
    indicator->setWindowModality(Qt::NonModal);
    indicator->setMinimumDuration(0);
    indicator->setAutoClose(false);
    indicator->setAutoReset(false);
    indicator->show();
    m_indicator = indicator;
    ++s_shown;
}

void BusyIndicator::turnEventLoop()
{
    // User input is not held back for later: the busy window drops it.
    QCoreApplication::processEvents();
}

bool BusyIndicator::isShown() const
{
    return m_indicator && m_indicator->isVisible();
}

int BusyIndicator::shownCount()
{
    return s_shown;
}

}  // namespace Platform
}  // namespace HCI
}  // namespace Corvane
