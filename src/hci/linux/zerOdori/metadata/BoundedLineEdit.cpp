#include "zerOdori/metadata/BoundedLineEdit.h"

#include "zerOdori/metadata/ByteLimitValidator.h"
#include "zerOdori/metadata/TextByteLimit.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>

#include <limits>

namespace Corvane {
namespace HCI {

BoundedLineEdit::BoundedLineEdit(QWidget* parent)
    : QLineEdit(parent),
      m_byteLimit(TextByteLimit::C_MAX_BYTES),
      m_validator(new ByteLimitValidator(m_byteLimit, this))
{
    setMaxLength(std::numeric_limits<int>::max());
    setValidator(m_validator);
    // Told once Qt has put the text back as it was.
    connect(
        m_validator, &ByteLimitValidator::refused, this, [this] { tellRefusal(Insertion::Pasted); },
        Qt::QueuedConnection);
    connect(this, &QLineEdit::textChanged, this, &BoundedLineEdit::followText);
}

void BoundedLineEdit::setByteLimit(std::size_t bytes)
{
    m_byteLimit = bytes;
    m_validator->setByteLimit(bytes);
}

std::size_t BoundedLineEdit::byteLimit() const
{
    return m_byteLimit;
}

bool BoundedLineEdit::accepts(const QString& removed, const QString& inserted) const
{
    return TextByteLimit::fits(text(), removed, inserted, m_byteLimit);
}

void BoundedLineEdit::tellRefusal(Insertion kind)
{
    if (kind == Insertion::Pasted || m_notice.shouldTell(text().size())) {
        emit refused();
    }
}

// Set by the program, the text is a new one; edited, it may have made room.
void BoundedLineEdit::followText()
{
    if (isModified()) {
        m_notice.textEdited(text().size());
    } else {
        m_notice.reset();
    }
}

bool BoundedLineEdit::insertionFits(const QString& removed, const QString& inserted, Insertion kind)
{
    if (isReadOnly() || accepts(removed, inserted)) {
        return true;
    }
    tellRefusal(kind);
    return false;
}

bool BoundedLineEdit::pasteFits(QClipboard::Mode mode, const QString& removed)
{
    return insertionFits(removed, QGuiApplication::clipboard()->text(mode), Insertion::Pasted);
}

void BoundedLineEdit::pasteWithinLimit()
{
    if (pasteFits(QClipboard::Clipboard, selectedText())) {
        paste();
    }
}

void BoundedLineEdit::keyPressEvent(QKeyEvent* event)
{
    const bool fits =
        event->matches(QKeySequence::Paste)
            ? pasteFits(QClipboard::Clipboard, selectedText())
            : insertionFits(selectedText(), TextByteLimit::typedBy(event, false), Insertion::Typed);
    if (!fits) {
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void BoundedLineEdit::contextMenuEvent(QContextMenuEvent* event)
{
    QMenu* menu = createStandardContextMenu();
    aimPasteOf(menu);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

// Qt's menu connects its Paste to QLineEdit::paste() (by name in Qt 6.4);
// it is aimed at the field's own.
void BoundedLineEdit::aimPasteOf(QMenu* menu)
{
    for (QAction* action : menu->actions()) {
        if (disconnect(action, &QAction::triggered, this, &QLineEdit::paste) ||
            disconnect(action, SIGNAL(triggered()), this, SLOT(paste()))) {
            connect(action, &QAction::triggered, this, &BoundedLineEdit::pasteWithinLimit);
            return;
        }
    }
}

// The middle button pastes the selection in X11's way: at the cursor, the
// field's own selection dropped first.
void BoundedLineEdit::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::MiddleButton && QGuiApplication::clipboard()->supportsSelection() &&
        !pasteFits(QClipboard::Selection, QString())) {
        event->accept();
        return;
    }
    QLineEdit::mouseReleaseEvent(event);
}

// A drop goes in at the drop point, replacing nothing; a move within the
// field takes out what it puts in.
void BoundedLineEdit::dropEvent(QDropEvent* event)
{
    const bool moveWithin = event->source() == this && event->dropAction() == Qt::MoveAction;
    const QMimeData* data = event->mimeData();
    if (!moveWithin && data && !insertionFits(QString(), data->text(), Insertion::Pasted)) {
        event->ignore();
        return;
    }
    QLineEdit::dropEvent(event);
}

void BoundedLineEdit::inputMethodEvent(QInputMethodEvent* event)
{
    if (!insertionFits(selectedText(), event->commitString(), Insertion::Typed)) {
        event->accept();
        return;
    }
    QLineEdit::inputMethodEvent(event);
}

}  // namespace HCI
}  // namespace Corvane
