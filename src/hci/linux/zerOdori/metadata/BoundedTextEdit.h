#pragma once

#include "zerOdori/metadata/RefusalNotice.h"

#include <QPlainTextEdit>
#include <QString>

#include <cstddef>

class QInputMethodEvent;
class QKeyEvent;
class QMimeData;

namespace Corvane {
namespace HCI {

// The program's field of many lines of plain text. What it promises:
// - Pasted or dropped data without any format (what an X11 clipboard that no
//   program owns yields) is never inserted: Qt 6.4 ends the program on it.
// - It holds at most byteLimit() UTF-8 bytes: a paste, drop, typed key or
//   composed text that would take it beyond is refused whole, the text left
//   as it was, and refused() tells the owner: of every paste or drop; of
//   typed text as RefusalNotice rules (once, and again only when the text
//   has been shorter since or set anew). setText() is not checked.
// - Its wrap mode follows the text: at word boundaries, unless the text holds
//   a run of more than C_LONG_RUN characters without a blank, which then wraps
//   anywhere. Qt lays out a run wider than the field in time that grows with
//   its square (a 1 MiB run took minutes), and anywhere in no time.
// Main thread only.
class BoundedTextEdit : public QPlainTextEdit {
    Q_OBJECT
public:
    static const int C_LONG_RUN = 1000;

    explicit BoundedTextEdit(QWidget* parent = nullptr);

    void setByteLimit(std::size_t bytes);
    std::size_t byteLimit() const;
    // The whole text replaced, the wrap mode chosen for it first.
    void setText(const QString& text);

    // The wrap mode for a field that holds the text.
    static QTextOption::WrapMode wrapModeFor(const QString& text);

signals:
    // An insertion was refused: it would have taken the text beyond the limit.
    void refused();

protected:
    bool canInsertFromMimeData(const QMimeData* source) const override;
    void insertFromMimeData(const QMimeData* source) override;
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;

private:
    // True when the text with the selection replaced by `inserted` fits.
    bool accepts(const QString& inserted) const;
    // Word wrap goes for good once the field holds a long run.
    void fitWrapModeTo(const QString& inserted);
    void refuseTyping();

    std::size_t m_byteLimit;
    RefusalNotice m_notice;
};

}  // namespace HCI
}  // namespace Corvane
