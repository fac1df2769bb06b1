/*
 * Lists the recovery copies and acts on the user's choice, round after round, until a copy is
 * opened, none is left or the user puts the offer off. Every round reads the folder anew and
 * builds one line per copy in the same order, so the chosen line's index is also the copy's index.
 */
#include "zerOdori/app/RecoveryOffer.h"

#include "zerOdori/app/RecoveryCopy.h"
#include "zerOdori/app/WindowController.h"
#include "zerOdori/platform/ChoiceList.h"
#include "zerOdori/platform/MainWindowFrame.h"
#include "zerOdori/platform/MessageBoxes.h"
#include "zerOdori/platform/ModalGuard.h"
#include "zerOdori/platform/Texts.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QStringList>

#include <vector>

namespace Corvane {
namespace HCI {

namespace {

using Platform::Texts;

// Buttons are known by their place in the list given to ask(): 0 opens, 1 discards, 2 is Later.
const int C_OPEN = 0;
// Open and Discard act on the copy chosen in the list.
const int C_COPY_BUTTONS = 2;

// A key whose text takes the day and the time the copy was kept as %1, %2.
QString withKeptAt(const char* key, const RecoveryCopy& copy)
{
    const QDateTime kept = copy.keptAt();
    return Texts::text(key).arg(kept.toString("yyyy-MM-dd"), kept.toString("HH:mm:ss"));
}

QString sheetsText(const RecoveryCopy& copy)
{
    if (copy.sheets() < 0) {
        return Texts::text("96050");
    }
    return copy.sheets() == 1 ? Texts::text("96048") : Texts::text("96049").arg(copy.sheets());
}

QString belongedText(const RecoveryCopy& copy)
{
    if (!copy.sessionFile().isEmpty()) {
        const QFileInfo file(copy.sessionFile());
        // Name and folder go in through one arg call, so a "%1" within the file name is not taken
        // for a place marker.
        return Texts::text("96051").arg(file.fileName(),
                                        QDir::toNativeSeparators(file.absolutePath()));
    }
    // A recorded copy without a file belonged to a session that had none; without a record,
    // nothing is known about it.
    return copy.isRecorded() ? Texts::text("96052") : Texts::text("96058");
}

QStringList lines(const std::vector<RecoveryCopy>& copies)
{
    QStringList shown;
    for (const RecoveryCopy& copy : copies) {
        // withKeptAt has already filled the two lowest markers, so this call fills the next two.
        shown << withKeptAt("96047", copy).arg(sheetsText(copy), belongedText(copy));
    }
    return shown;
}

bool confirmDiscard(QWidget* window, const RecoveryCopy& copy)
{
    return Platform::MessageBoxes::confirm(window, withKeptAt("96053", copy),
                                           Texts::text("96054").arg(sheetsText(copy)),
                                           Texts::text("96003"));
}

}  // namespace

void RecoveryOffer::run(WindowController& windowController)
{
    const Platform::ModalGuard offer;
    QWidget* window = windowController.window();
    for (;;) {
        const std::vector<RecoveryCopy> copies = RecoveryCopy::findAll();
        if (copies.empty()) {
            return;
        }
        const Platform::ChoiceList::Choice choice = Platform::ChoiceList::ask(
            window, Texts::text("96044"),
            Texts::text("96045").arg(QDir::toNativeSeparators(RecoveryCopy::folder())),
            lines(copies), {Texts::text("96042"), Texts::text("96046"), Texts::text("96043")},
            C_COPY_BUTTONS, C_OPEN);
        // Ends the offer for Later and for an item outside the list, before the index is used
        // below.
        if (choice.button >= C_COPY_BUTTONS || choice.item < 0 ||
            choice.item >= static_cast<int>(copies.size())) {
            return;
        }
        const RecoveryCopy& copy = copies[static_cast<std::size_t>(choice.item)];
        if (choice.button == C_OPEN) {
            windowController.openRecoveryCopy(copy);
            return;
        }
        // Whether confirmed or declined, the loop goes on to show the list again.
        if (confirmDiscard(window, copy)) {
            copy.remove();
        }
    }
}

}  // namespace HCI
}  // namespace Corvane
