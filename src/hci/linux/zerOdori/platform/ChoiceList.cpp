/*
 * Shows a modal list with buttons and reports which button was clicked and which row it applies
 * to. ask() first records what it was given, then returns a queued answer if there is one;
 * otherwise it runs a ChoiceDialog and turns its state into a Choice. The answer queue and the
 * last request are shared by all calls, so they outlive any one dialog.
 */
#include "zerOdori/platform/ChoiceList.h"

#include "zerOdori/platform/ModalGuard.h"
#include "zerOdori/platform/PresetAnswers.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include <vector>

namespace Corvane {
namespace HCI {
namespace Platform {

namespace {

PresetAnswers<ChoiceList::Choice>& presets()
{
    return PresetAnswers<ChoiceList::Choice>::forDialog<ChoiceList>();
}

ChoiceList::Shown& lastAsked()
{
    static ChoiceList::Shown shown;
    return shown;
}

QLabel* wrappedLabel(const QString& text, const char* name, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setWordWrap(true);
    // Plain text keeps Qt from reading markup in a message or detail, so such characters appear as
    // written.
    label->setTextFormat(Qt::PlainText);
    return label;
}

// The alert's widgets; `chosen` is the index of the button clicked, -1 until then.
class ChoiceDialog : public QDialog {
public:
    ChoiceDialog(QWidget* parent, const QString& message, const QString& details,
                 const QStringList& items)
        : QDialog(parent)
    {
        setObjectName("CorvaneChoiceList");
        setWindowModality(Qt::ApplicationModal);
        auto* layout = new QVBoxLayout(this);
        auto* top = new QHBoxLayout;
        auto* icon = new QLabel(this);
        const int size = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
        icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(size));
        icon->setAlignment(Qt::AlignTop);
        top->addWidget(icon);
        auto* texts = new QVBoxLayout;
        texts->addWidget(wrappedLabel(message, "choiceMessage", this));
        texts->addWidget(wrappedLabel(details, "choiceDetails", this));
        top->addLayout(texts, 1);
        layout->addLayout(top);
        m_list = new QListWidget(this);
        m_list->setObjectName("choiceList");
        m_list->addItems(items);
        // With no items there is no row to select, and currentRow() stays -1.
        m_list->setCurrentRow(0);
        layout->addWidget(m_list);
        m_buttons = new QDialogButtonBox(this);
        layout->addWidget(m_buttons);
        setMinimumWidth(560);
    }

    void addButtons(const QStringList& titles, int itemButtons, int defaultButton)
    {
        for (int i = 0; i < titles.size(); ++i) {
            QPushButton* button = m_buttons->addButton(titles[i], QDialogButtonBox::ActionRole);
            // An auto-default button would take Enter whenever it had the focus; switching this
            // off leaves Enter to the default button.
            button->setAutoDefault(false);
            button->setDefault(i == defaultButton);
            connect(button, &QPushButton::clicked, this, [this, i] {
                m_chosen = i;
                accept();
            });
            if (i < itemButtons) {
                // The button box owns the buttons; this vector only refers to them.
                m_itemButtons.push_back(button);
            }
        }
        const auto enable = [this] {
            for (QPushButton* button : m_itemButtons) {
                button->setEnabled(m_list->currentRow() >= 0);
            }
        };
        connect(m_list, &QListWidget::currentRowChanged, this, enable);
        // Row 0 was selected in the constructor, before the signal was connected, so the first
        // state has to be set by hand. An empty list therefore starts with its item buttons
        // disabled.
        enable();
        if (itemButtons > 0) {
            // A double click stands for button 0, so it is connected only when that button acts on
            // an item.
            connect(m_list, &QListWidget::itemDoubleClicked, this, [this] {
                m_chosen = 0;
                accept();
            });
        }
    }

    int chosenButton() const { return m_chosen; }
    int chosenItem() const { return m_list->currentRow(); }

private:
    QListWidget* m_list = nullptr;
    QDialogButtonBox* m_buttons = nullptr;
    std::vector<QPushButton*> m_itemButtons;
    int m_chosen = -1;
};

}  // namespace

ChoiceList::Choice ChoiceList::ask(QWidget* parent, const QString& message, const QString& details,
                                   const QStringList& items, const QStringList& buttons,
                                   int itemButtons, int defaultButton)
{
    // Recorded before the queue is looked at, so lastShown() is right for a preset answer too.
    lastAsked() = {message, details, items, buttons};
    if (auto preset = presets().take()) {
        return *preset;
    }
    ChoiceDialog dialog(parent, message, details, items);
    dialog.addButtons(buttons, itemButtons, defaultButton);
    {
        // The guard's scope ends with exec(), so it is gone before the result is worked out.
        ModalGuard guard;
        dialog.exec();
    }
    // Escape leaves chosenButton() at -1, which becomes the last button. With three buttons and
    // itemButtons 2, Escape gives {2, -1}, while clicking button 1 with row 3 selected gives {1,
    // 3}.
    const int last = static_cast<int>(buttons.size()) - 1;
    const int button = dialog.chosenButton() >= 0 ? dialog.chosenButton() : last;
    return {button, button < itemButtons ? dialog.chosenItem() : -1};
}

void ChoiceList::setNextAnswer(int button, int item)
{
    // The pair is queued as given; ask() returns it without checking it against its items or
    // buttons.
    presets().push({button, item});
}

bool ChoiceList::hasPendingAnswers()
{
    return !presets().empty();
}

void ChoiceList::clearAnswers()
{
    presets().clear();
    lastAsked() = Shown();
}

ChoiceList::Shown ChoiceList::lastShown()
{
    return lastAsked();
}

}  // namespace Platform
}  // namespace HCI
}  // namespace Corvane
