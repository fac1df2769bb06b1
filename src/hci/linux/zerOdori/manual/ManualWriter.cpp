// ManualWriter: turns the user manual's Markdown source into the A4 PDF that ships beside
// the program. It runs at build time, headless:
//
//     ManualWriter <manual.md> <manual.pdf> [<subtitle>]
//
// The first level-1 heading of the source is the manual's title: it becomes the PDF's title
// and the title page (with a table of contents of the level-2 headings), and is left out of
// the body. Body pages carry the title and "Page n of m" in a footer. The PDF is written to
// a temporary file beside the target and renamed over it, so a failed run never leaves a
// half-written manual that the build would take for a finished one.
// Exit status: 0 on success, 1 on a usage error, 2 when the source cannot be read or the
// PDF cannot be written.

#include <QAbstractTextDocumentLayout>
#include <QColor>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <QString>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextList>
#include <QTextTable>

#include <cstdio>
#include <vector>

namespace Corvane::Manual {
namespace {

constexpr int C_RESOLUTION = 300;    // dots per inch of the PDF's page space
constexpr qreal C_FOOTER_MM = 10.0;  // room kept below the body for the footer
const QColor C_ACCENT(68, 92, 117);  // the program's blue-grey
const QColor C_RULE(190, 198, 206);
const QColor C_CODE_BACKGROUND(238, 241, 244);
const QColor C_TABLE_HEADER(222, 228, 234);
const char* const C_FONT_FAMILY = "DejaVu Sans";

struct ContentsEntry {
    QString title;
    int page;  // counted from 1, the title page included
};

qreal millimetres(qreal mm)
{
    return mm / 25.4 * C_RESOLUTION;
}

// The text layout takes margins, borders and padding in pixels of 1/96 inch and scales them
// to the device itself; the styles are given in points.
qreal points(qreal pt)
{
    return pt / 72.0 * 96.0;
}

bool readSource(const QString& path, QString& markdown)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "ManualWriter: cannot read %s\n", qPrintable(path));
        return false;
    }
    markdown = QString::fromUtf8(file.readAll());
    return true;
}

// Takes the first level-1 heading out of the document and returns its text.
QString takeTitle(QTextDocument& doc)
{
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        if (block.blockFormat().headingLevel() != 1)
            continue;
        const QString title = block.text().trimmed();
        QTextCursor cursor(block);
        cursor.select(QTextCursor::BlockUnderCursor);
        if (block.position() == 0)
            cursor.movePosition(QTextCursor::NextCharacter, QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
        return title;
    }
    return QString();
}

bool isCode(const QTextBlock& block)
{
    return block.blockFormat().hasProperty(QTextFormat::BlockCodeFence);
}

bool isLastListItem(const QTextBlock& block)
{
    const QTextList* list = block.textList();
    return list && list->item(list->count() - 1) == block;
}

// Space above and below a block, in points: headings stand apart from the text before them,
// list items and code lines stay together, and table cells take their room from the
// table's padding.
QMarginsF blockSpacing(const QTextBlock& block)
{
    const int level = block.blockFormat().headingLevel();
    if (level > 0)
        return level <= 2 ? QMarginsF(0, 14, 0, 5) : QMarginsF(0, 9, 0, 3);
    if (QTextCursor(block).currentTable())
        return QMarginsF();
    if (isCode(block))
        return QMarginsF(6, 0, 0, isCode(block.next()) ? 0 : 6);
    if (block.textList() && !isLastListItem(block))
        return QMarginsF(0, 0, 0, 2);
    return QMarginsF(0, 0, 0, 6);
}

QTextCharFormat blockCharFormat(const QTextBlock& block)
{
    QTextCharFormat format;
    if (block.blockFormat().headingLevel() > 0)
        format.setForeground(C_ACCENT);
    if (isCode(block))
        format.setFontPointSize(8.5);
    return format;
}

void styleBlock(const QTextBlock& block)
{
    const QMarginsF spacing = blockSpacing(block);
    QTextBlockFormat blockFormat;
    blockFormat.setTopMargin(points(spacing.top()));
    blockFormat.setBottomMargin(points(spacing.bottom()));
    if (isCode(block)) {
        blockFormat.setLeftMargin(points(spacing.left()));
        blockFormat.setBackground(C_CODE_BACKGROUND);
    }
    QTextCursor cursor(block);
    cursor.mergeBlockFormat(blockFormat);
    cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    cursor.mergeCharFormat(blockCharFormat(block));
}

void styleBlocks(QTextDocument& doc)
{
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next())
        styleBlock(block);
}

void styleTable(QTextTable& table)
{
    QTextTableFormat format = table.format();
    format.setBorder(points(0.35));
    format.setBorderBrush(C_RULE);
    format.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
    format.setCellPadding(points(2.5));
    format.setCellSpacing(0);
    format.setWidth(QTextLength(QTextLength::PercentageLength, 100));
    format.setHeaderRowCount(1);
    format.setTopMargin(points(2));
    format.setBottomMargin(points(8));
    table.setFormat(format);
    for (int column = 0; column < table.columns(); ++column) {
        QTextTableCellFormat cellFormat = table.cellAt(0, column).format().toTableCellFormat();
        cellFormat.setBackground(C_TABLE_HEADER);
        table.cellAt(0, column).setFormat(cellFormat);
    }
}

void styleTables(QTextFrame* frame)
{
    for (QTextFrame* child : frame->childFrames()) {
        if (auto* table = qobject_cast<QTextTable*>(child))
            styleTable(*table);
        styleTables(child);
    }
}

int pageOf(const QTextDocument& doc, qreal y)
{
    return static_cast<int>(y / doc.pageSize().height());
}

// The layout never keeps a heading with the text below it; a heading left alone at the foot
// of a page is moved to the next page. One heading at a time, as each move shifts the rest.
bool moveOneStrandedHeading(QTextDocument& doc)
{
    QAbstractTextDocumentLayout* layout = doc.documentLayout();
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        const QTextBlockFormat format = block.blockFormat();
        const QTextBlock next = block.next();
        if (format.headingLevel() == 0 || !next.isValid() ||
            format.pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore)
            continue;
        const QRectF heading = layout->blockBoundingRect(block);
        const QRectF following = layout->blockBoundingRect(next);
        const qreal followingFirstLine = following.top() + next.layout()->lineAt(0).rect().bottom();
        if (pageOf(doc, heading.top()) == pageOf(doc, followingFirstLine))
            continue;
        QTextBlockFormat breakBefore;
        breakBefore.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
        QTextCursor(block).mergeBlockFormat(breakBefore);
        return true;
    }
    return false;
}

void keepHeadingsWithText(QTextDocument& doc)
{
    while (moveOneStrandedHeading(doc)) {
    }
}

std::vector<ContentsEntry> contents(const QTextDocument& doc, int firstBodyPage)
{
    std::vector<ContentsEntry> entries;
    const QAbstractTextDocumentLayout* layout = doc.documentLayout();
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        if (block.blockFormat().headingLevel() != 2)
            continue;
        const qreal top = layout->blockBoundingRect(block).top();
        entries.push_back({block.text().trimmed(), firstBodyPage + pageOf(doc, top)});
    }
    return entries;
}

QFont font(qreal pointSize, QFont::Weight weight = QFont::Normal)
{
    QFont result(C_FONT_FAMILY);
    result.setPointSizeF(pointSize);
    result.setWeight(weight);
    return result;
}

void drawTitlePage(QPainter& painter, const QRectF& area, const QString& title,
                   const QString& subtitle, const std::vector<ContentsEntry>& entries)
{
    const QRectF band(area.left(), area.top(), area.width(), millimetres(45));
    painter.fillRect(band, C_ACCENT);
    painter.setPen(Qt::white);
    painter.setFont(font(26, QFont::Bold));
    const QRectF inner = band.adjusted(millimetres(8), millimetres(6), -millimetres(8), 0);
    painter.drawText(inner, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, title);
    painter.setFont(font(13));
    painter.drawText(inner.adjusted(0, 0, 0, -millimetres(6)), Qt::AlignLeft | Qt::AlignBottom,
                     subtitle);

    painter.setPen(C_ACCENT);
    painter.setFont(font(16, QFont::Bold));
    qreal y = band.bottom() + millimetres(18);
    painter.drawText(QPointF(area.left(), y), QStringLiteral("Contents"));
    y += millimetres(4);
    painter.setPen(C_RULE);
    painter.drawLine(QPointF(area.left(), y), QPointF(area.right(), y));

    painter.setFont(font(11));
    const qreal lineHeight = millimetres(8);
    for (const ContentsEntry& entry : entries) {
        y += lineHeight;
        const QRectF line(area.left(), y - lineHeight, area.width(), lineHeight);
        painter.setPen(Qt::black);
        painter.drawText(line, Qt::AlignLeft | Qt::AlignBottom, entry.title);
        painter.drawText(line, Qt::AlignRight | Qt::AlignBottom, QString::number(entry.page));
    }
}

void drawFooter(QPainter& painter, const QRectF& area, const QString& title, int page, int pages)
{
    const qreal top = area.bottom() - millimetres(C_FOOTER_MM) + millimetres(4);
    painter.setPen(C_RULE);
    painter.drawLine(QPointF(area.left(), top), QPointF(area.right(), top));
    painter.setPen(C_ACCENT);
    painter.setFont(font(8));
    const QRectF line(area.left(), top, area.width(), area.bottom() - top);
    painter.drawText(line, Qt::AlignLeft | Qt::AlignBottom, title);
    painter.drawText(line, Qt::AlignRight | Qt::AlignBottom,
                     QStringLiteral("Page %1 of %2").arg(page).arg(pages));
}

void drawBodyPage(QPainter& painter, const QTextDocument& doc, const QRectF& area, int index)
{
    const qreal pageHeight = doc.pageSize().height();
    painter.save();
    painter.setClipRect(QRectF(area.topLeft(), doc.pageSize()));
    painter.translate(area.left(), area.top() - index * pageHeight);
    QAbstractTextDocumentLayout::PaintContext context;
    context.clip = QRectF(0, index * pageHeight, doc.pageSize().width(), pageHeight);
    doc.documentLayout()->draw(&painter, context);
    painter.restore();
}

void setUpWriter(QPdfWriter& writer, const QString& title)
{
    writer.setResolution(C_RESOLUTION);
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                     QMarginsF(20, 18, 20, 12), QPageLayout::Millimeter));
    writer.setTitle(title);
    writer.setCreator(QStringLiteral("ManualWriter"));
}

bool writeManual(const QString& sourcePath, const QString& pdfPath, const QString& subtitle)
{
    QString markdown;
    if (!readSource(sourcePath, markdown))
        return false;

    QSaveFile output(pdfPath);
    if (!output.open(QIODevice::WriteOnly)) {
        std::fprintf(stderr, "ManualWriter: cannot write %s\n", qPrintable(pdfPath));
        return false;
    }
    QTextDocument doc;
    doc.setDefaultFont(font(10));
    doc.setMarkdown(markdown);
    const QString title = takeTitle(doc);

    QPdfWriter writer(&output);
    setUpWriter(writer, title);
    const QRectF area(QPointF(0, 0), writer.pageLayout().paintRectPixels(C_RESOLUTION).size());

    doc.documentLayout()->setPaintDevice(&writer);
    doc.setDocumentMargin(0);
    doc.setPageSize(QSizeF(area.width(), area.height() - millimetres(C_FOOTER_MM)));
    styleBlocks(doc);
    styleTables(doc.rootFrame());
    keepHeadingsWithText(doc);

    const int bodyPages = doc.pageCount();
    const int pages = bodyPages + 1;
    QPainter painter(&writer);
    drawTitlePage(painter, area, title, subtitle, contents(doc, 2));
    for (int index = 0; index < bodyPages; ++index) {
        writer.newPage();
        drawBodyPage(painter, doc, area, index);
        drawFooter(painter, area, title, index + 2, pages);
    }
    if (!painter.end() || !output.commit()) {
        std::fprintf(stderr, "ManualWriter: writing %s failed\n", qPrintable(pdfPath));
        return false;
    }
    return true;
}

}  // namespace
}  // namespace Corvane::Manual

int main(int argc, char** argv)
{
    // Fonts and text layout need a GUI application, but never a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = QGuiApplication::arguments();
    if (args.size() < 3 || args.size() > 4) {
        std::fprintf(stderr, "usage: ManualWriter <manual.md> <manual.pdf> [<subtitle>]\n");
        return 1;
    }
    const QString subtitle = args.size() == 4 ? args.at(3) : QString();
    return Corvane::Manual::writeManual(args.at(1), args.at(2), subtitle) ? 0 : 2;
}
