#pragma once

#include <QString>

#include <cstddef>

class QKeyEvent;

namespace Corvane {
namespace HCI {

// The most a text that the user types may hold, in the UTF-8 bytes a
// session file keeps of it: one metadata text of a session file. The file's
// reader refuses a longer one, so a longer text would make the session
// impossible to open again once saved.
class TextByteLimit {
public:
    static const std::size_t C_MAX_BYTES;

    // True when the text, once `removed` characters of `current` are replaced
    // by `inserted`, stays within `limit` bytes. Costs nothing while the
    // characters alone are far below it.
    static bool fits(const QString& current, const QString& removed, const QString& inserted,
                     std::size_t limit);
    static bool fits(const QString& text, std::size_t limit);
    // What a key puts into a field, as Qt's fields decide it: its text,
    // unless that is a control character or Ctrl is held (with or without
    // Shift: a shortcut); Return and Enter a line break where the field has
    // `lineBreaks`. Nothing for the paste keys, which paste.
    static QString typedBy(const QKeyEvent* event, bool lineBreaks);
    // The limit for people: "1 MiB".
    static QString shown(std::size_t limit);
};

}  // namespace HCI
}  // namespace Corvane
