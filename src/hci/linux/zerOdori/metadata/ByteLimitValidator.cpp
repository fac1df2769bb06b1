/*
 * Judges the whole candidate text by its UTF-8 size. The answer is Acceptable or Invalid, never
 * Intermediate, so a line edit does not keep a text beyond the limit while it is being typed.
 */
#include "zerOdori/metadata/ByteLimitValidator.h"

#include "zerOdori/metadata/TextByteLimit.h"

namespace Corvane {
namespace HCI {

ByteLimitValidator::ByteLimitValidator(std::size_t bytes, QObject* parent)
    : QValidator(parent), m_bytes(bytes)
{
}

void ByteLimitValidator::setByteLimit(std::size_t bytes)
{
    m_bytes = bytes;
}

QValidator::State ByteLimitValidator::validate(QString& input, int&) const
{
    if (TextByteLimit::fits(input, m_bytes)) {
        return Acceptable;
    }
    emit refused();
    return Invalid;
}

}  // namespace HCI
}  // namespace Corvane
