/*
 * Builds each alert as a QMessageBox and turns the clicked button back into its index in the
 * caller's list. ask() is the one path: it records the question, then takes a preset answer if one
 * is queued, and otherwise shows the box under a ModalGuard. confirm() is a two-button ask(). The
 * queue, the count and the last texts live in function-local statics shared by the whole program.
 */
#include "zerOdori/platform/MessageBoxes.h"

#include "zerOdori/platform/ModalGuard.h"
#include "zerOdori/platform/PresetAnswers.h"
#include "zerOdori/platform/Texts.h"

#include <QMessageBox>
#include <QPushButton>

#include <vector>

namespace Corvane {
namespace HCI {
namespace Platform {

namespace {

PresetAnswers<int>& presets()
{
    return PresetAnswers<int>::forDialog<MessageBoxes>();
}

int& asked()
{
    static int count = 0;
    return count;
}

MessageBoxes::Alert& lastAsked()
{
    static MessageBoxes::Alert alert;
    return alert;
}

QMessageBox::Icon iconOf(MessageBoxes::Style style)
{
    switch (style) {
    case MessageBoxes::Warning:
        return QMessageBox::Warning;
    case MessageBoxes::Critical:
        return QMessageBox::Critical;
    case MessageBoxes::Informational:
        break;
    }
    return QMessageBox::Information;
}

}  // namespace

int MessageBoxes::ask(QWidget* parent, Style style, const QString& message, const QString& details,
                      const QStringList& buttons, const QPixmap& icon, int defaultButton)
{
    ++asked();
    // Recorded before a preset is looked for, so an alert answered in advance is counted and
    // remembered like a shown one.
    lastAsked() = {message, details};
    if (auto preset = presets().take()) {
        return *preset;
    }
    QMessageBox box(iconOf(style), QString(), message, QMessageBox::NoButton, parent);
    box.setObjectName("CorvaneAlert");
    box.setWindowModality(Qt::ApplicationModal);
    box.setInformativeText(details);
    if (!icon.isNull()) {
        box.setIconPixmap(icon);
    }
    std::vector<QPushButton*> added;
    for (const QString& title : buttons) {
        added.push_back(box.addButton(title, QMessageBox::ActionRole));
    }
    if (!added.empty()) {
        // A negative index becomes a huge size_t, so it fails the range check just as one past the
        // end does: with two buttons, -1 and 5 both fall back to the first.
        const size_t chosenDefault = static_cast<size_t>(defaultButton);
        box.setDefaultButton(chosenDefault < added.size() ? added[chosenDefault] : added.front());
        box.setEscapeButton(added.back());
    }
    {
        // The guard's scope ends with exec(), so the alert no longer counts as open while its
        // answer is worked out.
        ModalGuard guard;
        box.exec();
    }
    for (size_t i = 0; i < added.size(); ++i) {
        if (box.clickedButton() == added[i]) {
            return static_cast<int>(i);
        }
    }
    // No listed button was clicked: this counts as the last one, as Escape does. With an empty
    // list the result is 0.
    return added.empty() ? 0 : static_cast<int>(added.size()) - 1;
}

bool MessageBoxes::confirm(QWidget* parent, const QString& message, const QString& details,
                           const QString& action)
{
    // Cancel's index in the list below; the two must change together.
    const int cancel = 1;
    return ask(parent, Warning, message, details, {action, Texts::text("90002")}, QPixmap(),
               cancel) != cancel;
}

void MessageBoxes::setNextAnswer(int buttonIndex)
{
    presets().push(buttonIndex);
}

bool MessageBoxes::hasPendingAnswers()
{
    return !presets().empty();
}

void MessageBoxes::clearAnswers()
{
    presets().clear();
    lastAsked() = Alert();
}

MessageBoxes::Alert MessageBoxes::lastAlert()
{
    return lastAsked();
}

int MessageBoxes::askedCount()
{
    return asked();
}

}  // namespace Platform
}  // namespace HCI
}  // namespace Corvane
