/*
 * Arms a single-shot timer when built and puts up an endless progress dialog when it fires; the
 * destructor takes the dialog away. The timer fires only while events are processed, so a long
 * operation on this thread has to call turnEventLoop() now and then, or no indicator appears.
 */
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

BusyIndicator::BusyIndicator(QWidget* window, const QString& text) : m_window(window), m_text(text)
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
    // The null cancel text leaves out the button, and the range 0 to 0 makes the bar run without
    // an end.
    auto* indicator = new QProgressDialog(m_text, QString(), 0, 0, m_window);
    indicator->setObjectName("CorvaneBusyIndicator");
    indicator->setWindowModality(Qt::ApplicationModal);
    indicator->setMinimumDuration(0);
    indicator->setAutoClose(false);
    indicator->setAutoReset(false);
    indicator->show();
    m_indicator = indicator;
    ++s_shown;
}

void BusyIndicator::turnEventLoop()
{
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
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
