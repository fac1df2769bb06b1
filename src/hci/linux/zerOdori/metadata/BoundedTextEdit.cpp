/*
 * Puts a byte check in front of the three ways user text reaches QPlainTextEdit: MIME data, key
 * presses and input-method commits. Each handler works out the text about to go in, asks
 * accepts(), and calls Qt's own handler only when it fits. Otherwise the document stays untouched
 * and refused() goes out, directly for MIME data and through m_notice for typed text. setText()
 * goes round the check, so its caller answers for the length.
 */
#include "zerOdori/metadata/BoundedTextEdit.h"

#include "zerOdori/metadata/TextByteLimit.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>

namespace Corvane {
namespace HCI {

namespace {

bool hasFormats(const QMimeData* source)
{
    return source && !source->formats().isEmpty();
}

}  // namespace

BoundedTextEdit::BoundedTextEdit(QWidget* parent)
    : QPlainTextEdit(parent), m_byteLimit(TextByteLimit::C_MAX_BYTES)
{
    // characterCount() includes the document's closing paragraph mark, so an empty field counts 1.
    // refuseTyping() uses the same count, which keeps the two lengths comparable.
    connect(this, &QPlainTextEdit::textChanged, this,
            [this] { m_notice.textEdited(document()->characterCount()); });
}

void BoundedTextEdit::setByteLimit(std::size_t bytes)
{
    m_byteLimit = bytes;
}

std::size_t BoundedTextEdit::byteLimit() const
{
    return m_byteLimit;
}

QTextOption::WrapMode BoundedTextEdit::wrapModeFor(const QString& text)
{
    // A blank restarts the count: 1000 letters, a space and 1000 more keep word wrap, while 1001
    // letters in a row wrap anywhere.
    int run = 0;
    for (const QChar c : text) {
        run = c.isSpace() ? 0 : run + 1;
        if (run > C_LONG_RUN) {
            return QTextOption::WrapAnywhere;
        }
    }
    return QTextOption::WordWrap;
}

void BoundedTextEdit::setText(const QString& text)
{
    // Set before the text goes in, or Qt would lay out a long run under the previous mode.
    setWordWrapMode(wrapModeFor(text));
    setPlainText(text);
    // The textChanged of the load clears the notice only when the new text is shorter than at the
    // last refusal told, hence the explicit reset.
    m_notice.reset();
}

void BoundedTextEdit::refuseTyping()
{
    if (m_notice.shouldTell(document()->characterCount())) {
        emit refused();
    }
}

void BoundedTextEdit::fitWrapModeTo(const QString& inserted)
{
    if (wordWrapMode() != QTextOption::WrapAnywhere &&
        wrapModeFor(inserted) == QTextOption::WrapAnywhere) {
        setWordWrapMode(QTextOption::WrapAnywhere);
    }
}

bool BoundedTextEdit::accepts(const QString& inserted) const
{
    // The selection is read as a fragment because QTextCursor::selectedText() gives line breaks as
    // U+2029, three bytes each in UTF-8. The fragment gives "\n", one byte, as toPlainText() does,
    // so the subtraction comes out right.
    return TextByteLimit::fits(toPlainText(), textCursor().selection().toPlainText(), inserted,
                               m_byteLimit);
}

bool BoundedTextEdit::canInsertFromMimeData(const QMimeData* source) const
{
    return hasFormats(source) && QPlainTextEdit::canInsertFromMimeData(source);
}

void BoundedTextEdit::insertFromMimeData(const QMimeData* source)
{
    if (!hasFormats(source)) {
        return;
    }
    const QString inserted = source->text();
    if (!accepts(inserted)) {
        emit refused();
        return;
    }
    fitWrapModeTo(inserted);
    QPlainTextEdit::insertFromMimeData(source);
}

void BoundedTextEdit::keyPressEvent(QKeyEvent* event)
{
    const QString inserted = TextByteLimit::typedBy(event, true);
    if (!inserted.isEmpty() && !accepts(inserted)) {
        // Accepted although nothing is inserted, so that Qt does not pass the key on to the parent
        // widget.
        event->accept();
        refuseTyping();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

void BoundedTextEdit::inputMethodEvent(QInputMethodEvent* event)
{
    // An empty commit string means the composition is still under way or was dropped; Qt must see
    // such events to keep its preedit text current.
    if (!event->commitString().isEmpty() && !accepts(event->commitString())) {
        event->accept();
        refuseTyping();
        return;
    }
    QPlainTextEdit::inputMethodEvent(event);
}

}  // namespace HCI
}  // namespace Corvane
