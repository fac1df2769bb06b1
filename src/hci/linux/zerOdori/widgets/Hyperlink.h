#pragma once

#include <QColor>
#include <QString>

class QLabel;

namespace Corvane {
namespace HCI {

// Turns a text field into a web link: the title, underlined in the given
// colour, opening the address with the desktop's browser when clicked. The
// address comes from the text table, so only an absolute http or https
// address makes a link; for anything else the field keeps the title as plain
// text. Main thread only.
class Hyperlink {
public:
    static void setHyperlink(QLabel* field, const QString& urlText, const QString& title,
                             const QColor& colour);
};

}  // namespace HCI
}  // namespace Corvane
