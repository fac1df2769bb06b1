// What a paste of 1 MiB of notes without line breaks costs the window: the
// paste with the field's next paint, and the reload that follows an apply,
// in the metadata form's notes field, and in Qt's own field with word wrap
// as the form had it. And what a paste one byte beyond the limit costs in a
// line of the form (the title), refused, against the line edit with a
// validator and a maximum length as the form had it. Run alone
// (--benchmark_filter=Notes or =Title): the fields need the program's
// QApplication, made here only when no other benchmark has.
#include "zerOdori/metadata/BoundedLineEdit.h"
#include "zerOdori/metadata/BoundedTextEdit.h"
#include "zerOdori/metadata/ByteLimitValidator.h"
#include "zerOdori/metadata/TextByteLimit.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

#include <cstdlib>
#include <memory>

namespace {

const int C_TEXT_SIZE = 1 << 20;

void ensureApplication()
{
    if (!QCoreApplication::instance()) {
        ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
        static int argc = 1;
        static char name[] = "bench_hci";
        static char* argv[] = {name, nullptr};
        // Kept to the end of the process, as the other benchmarks may use it.
        new QApplication(argc, argv);
    }
}

// 1 MiB without line breaks: one run of letters, or words with blanks.
QString notesText(bool blanks)
{
    QString text;
    text.reserve(C_TEXT_SIZE);
    for (int i = 0; text.size() < C_TEXT_SIZE; ++i) {
        text += blanks && i % 7 == 6 ? QChar(' ') : QChar('a' + i % 26);
    }
    return text;
}

// The field as the form shows it, focused, in a window of the form's size.
template <typename Field>
std::unique_ptr<Field> shownField()
{
    auto field = std::make_unique<Field>();
    field->setStyleSheet("QPlainTextEdit { font-size: 15px; padding: 4px; }");
    field->resize(600, 300);
    field->show();
    (void)QTest::qWaitForWindowExposed(field.get());
    QApplication::setActiveWindow(field.get());
    field->setFocus();
    return field;
}

void paintNow(QWidget* field)
{
    field->repaint();
    QApplication::processEvents();
}

template <typename Field>
void BM_NotesPaste(benchmark::State& state)
{
    ensureApplication();
    QApplication::clipboard()->setText(notesText(state.range(0) != 0));
    for (auto _ : state) {
        state.PauseTiming();
        auto field = shownField<Field>();
        state.ResumeTiming();
        QTest::keySequence(field.get(), QKeySequence(Qt::CTRL | Qt::Key_V));
        paintNow(field.get());
    }
}

void setNotes(QPlainTextEdit& field, const QString& text)
{
    field.setPlainText(text);
}

void setNotes(Corvane::HCI::BoundedTextEdit& field, const QString& text)
{
    field.setText(text);
}

template <typename Field>
void BM_NotesReload(benchmark::State& state)
{
    ensureApplication();
    const QString text = notesText(state.range(0) != 0);
    auto field = shownField<Field>();
    for (auto _ : state) {
        setNotes(*field, text);
        paintNow(field.get());
    }
}

using Corvane::HCI::BoundedLineEdit;
using Corvane::HCI::BoundedTextEdit;

const std::size_t C_LIMIT = Corvane::HCI::TextByteLimit::C_MAX_BYTES;

// The title as the form had it: Qt's maximum length at the limit, and the
// validator.
struct FormerTitleField : QLineEdit {
    FormerTitleField()
    {
        setMaxLength(static_cast<int>(C_LIMIT));
        setValidator(new Corvane::HCI::ByteLimitValidator(C_LIMIT, this));
    }
};

// Argument: the characters of the title before the cursor is put at its
// start; the paste is one byte beyond the limit in any case.
template <typename Field>
void BM_TitlePasteBeyond(benchmark::State& state)
{
    ensureApplication();
    const int before = static_cast<int>(state.range(0));
    QApplication::clipboard()->setText(QString(static_cast<int>(C_LIMIT) - before + 1, 'x'));
    for (auto _ : state) {
        state.PauseTiming();
        Field field;
        field.setText(QString(before, 'y'));
        field.setCursorPosition(0);
        field.resize(600, 30);
        field.show();
        (void)QTest::qWaitForWindowExposed(&field);
        QApplication::setActiveWindow(&field);
        field.setFocus();
        state.ResumeTiming();
        QTest::keySequence(&field, QKeySequence(Qt::CTRL | Qt::Key_V));
        paintNow(&field);
        state.counters["kept"] = static_cast<double>(field.text().size());
    }
}

}  // namespace

// Argument: 0 one run of letters, 1 words and blanks.
BENCHMARK_TEMPLATE(BM_NotesPaste, BoundedTextEdit)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK_TEMPLATE(BM_NotesReload, BoundedTextEdit)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
// Qt's own field as the form had it: a 1 MiB run takes a minute or more.
BENCHMARK_TEMPLATE(BM_NotesPaste, QPlainTextEdit)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK_TEMPLATE(BM_NotesReload, QPlainTextEdit)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
// 0: into an empty title; 524288: before half the limit of text.
BENCHMARK_TEMPLATE(BM_TitlePasteBeyond, BoundedLineEdit)
    ->Arg(0)
    ->Arg(524288)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
// As the form had it: 40 s and more, the text cut to the limit without a word.
BENCHMARK_TEMPLATE(BM_TitlePasteBeyond, FormerTitleField)
    ->Arg(0)
    ->Arg(524288)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
