/*
 * Measures texts in UTF-8 bytes and works out what a key press would insert. fits() first tries an
 * upper bound taken from the UTF-16 lengths and converts the texts only when that bound exceeds
 * the limit.
 */
#include "zerOdori/metadata/TextByteLimit.h"

#include "host/SessionLimits.h"

#include <QKeyEvent>
#include <QLocale>

namespace Corvane {
namespace HCI {

namespace {

// No UTF-16 unit becomes more than three UTF-8 bytes (a pair of them, four).
const std::size_t C_MOST_BYTES_A_UNIT = 3;

std::size_t bytesOf(const QString& text)
{
    return static_cast<std::size_t>(text.toUtf8().size());
}

}  // namespace

const std::size_t TextByteLimit::C_MAX_BYTES = HOST::SessionLimits::C_MAX_METADATA_TEXT;

bool TextByteLimit::fits(const QString& current, const QString& removed, const QString& inserted,
                         std::size_t limit)
{
    const std::size_t units = static_cast<std::size_t>(current.size() - removed.size()) +
                              static_cast<std::size_t>(inserted.size());
    // With a limit of 90, 30 units pass at once, being 90 bytes at most. 31 units might need 93,
    // so they are counted: 31 ASCII letters are 31 bytes and fit.
    if (units * C_MOST_BYTES_A_UNIT <= limit) {
        return true;
    }
    // `removed` must be a part of `current`, or the unsigned subtraction wraps round.
    return bytesOf(current) - bytesOf(removed) + bytesOf(inserted) <= limit;
}

bool TextByteLimit::fits(const QString& text, std::size_t limit)
{
    return fits(text, QString(), QString(), limit);
}

QString TextByteLimit::typedBy(const QKeyEvent* event, bool lineBreaks)
{
    if (event->matches(QKeySequence::Paste)) {
        return QString();
    }
    if (lineBreaks && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
        return QStringLiteral("\n");
    }
    const QString text = event->text();
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    // The modifiers are compared exactly, so Ctrl+Alt, with which some keyboard layouts type
    // characters, still counts as typing.
    if (text.isEmpty() || text.at(0).category() == QChar::Other_Control ||
        modifiers == Qt::ControlModifier ||
        modifiers == (Qt::ControlModifier | Qt::ShiftModifier)) {
        return QString();
    }
    return text;
}

QString TextByteLimit::shown(std::size_t limit)
{
    return QLocale().formattedDataSize(static_cast<qint64>(limit), 0);
}

}  // namespace HCI
}  // namespace Corvane
