#pragma once

#include <QValidator>

#include <cstddef>

namespace Corvane {
namespace HCI {

// Keeps a line edit's text within a number of UTF-8 bytes: every edit of the
// user (typing, pasting, dropping, composing) that would go beyond is undone
// by the line edit, and refused() tells the owner. The line edit's own
// maximum length, in characters, should be at least the limit.
// Main thread only.
class ByteLimitValidator : public QValidator {
    Q_OBJECT
public:
    ByteLimitValidator(std::size_t bytes, QObject* parent);

    void setByteLimit(std::size_t bytes);
    State validate(QString& input, int& pos) const override;

signals:
    // Sent once the line edit has undone the edit; connect it queued, as it
    // comes from within the validation.
    void refused() const;

private:
    std::size_t m_bytes;
};

}  // namespace HCI
}  // namespace Corvane
