#pragma once

#include "zerOdori/metadata/RefusalNotice.h"

#include <QClipboard>
#include <QLineEdit>
#include <QString>

#include <cstddef>

class QContextMenuEvent;
class QDropEvent;
class QInputMethodEvent;
class QKeyEvent;
class QMenu;
class QMouseEvent;

namespace Corvane {
namespace HCI {

class ByteLimitValidator;

// The program's field of one line of text. What it promises:
// - It holds at most byteLimit() UTF-8 bytes: a paste (its keys, its menu's
//   Paste, the middle button), a drop, a typed key or composed text that
//   would take it beyond is refused whole before Qt inserts it, the text left
//   as it was, at once whatever the sizes. Whatever else inserts text (a
//   call of insert()) a validator refuses the same way. setText() is not
//   checked.
// - refused() tells the owner of a refusal: of every paste or drop; of typed
//   text as RefusalNotice rules (once, and again only when the text has been
//   shorter since or set anew).
// - Qt never cuts a text short: its maximum length lies far beyond the limit.
// Why not the validator alone: Qt 6.4 cuts a paste to the maximum length in
// time that grows with its square (1 MiB + 1 byte held the window 40 s, and
// the cut was silent), and undoes a refused insertion one character at a
// time, in time that grows with the insertion times the text after it (a
// 1 MiB paste before 500 KB took 10 s).
// Main thread only.
class BoundedLineEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit BoundedLineEdit(QWidget* parent = nullptr);

    void setByteLimit(std::size_t bytes);
    std::size_t byteLimit() const;

signals:
    // An edit was refused (see above for which refusals are told).
    void refused();

public slots:
    // Qt's paste of the clipboard, refused whole when its text does not fit.
    void pasteWithinLimit();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;

private:
    // True when the text, `removed` taken out and `inserted` put in, fits.
    bool accepts(const QString& removed, const QString& inserted) const;
    // Typed text is told as RefusalNotice rules; anything else always.
    enum class Insertion { Typed, Pasted };
    // The same, and the refusal told when it does not fit.
    bool insertionFits(const QString& removed, const QString& inserted, Insertion kind);
    bool pasteFits(QClipboard::Mode mode, const QString& removed);
    void aimPasteOf(QMenu* menu);
    void tellRefusal(Insertion kind);
    void followText();

    std::size_t m_byteLimit;
    ByteLimitValidator* m_validator;
    RefusalNotice m_notice;
};

}  // namespace HCI
}  // namespace Corvane
