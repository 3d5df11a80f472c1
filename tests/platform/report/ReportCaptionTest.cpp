// A narrow report column widens to its longest word rather than breaking a
// caption or a value in the middle of a word ("Temperatur e").

#include "platform/report/Report.h"

#include "support/TestSupport.h"

#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextLayout>
#include <QTextTable>

#include <gtest/gtest.h>

using namespace report;

namespace {

// The first two columns get 6 of 100 width units each but hold unbroken words of eleven
// characters, while Remarks takes the other 88. The statement only supplies one row for the fixed
// cell texts to print on.
const char *const narrowColumns = R"({
  "title": "NARROW",
  "body": [{"table": {"source": "rows", "columns": [
    {"caption": "Temperature", "text": "36.8", "width": 6},
    {"caption": "Workstation", "text": "DRSTATION01", "width": 6},
    {"caption": "Remarks", "text": "Husband at bedside, patient comfortable and calm", "width": 88}
  ]}}],
  "sources": {"rows": {"sql": "SELECT 1 AS One"}}
})";

// The words a cell's lines end in the middle of.
QStringList brokenWords(const QTextTableCell &cell)
{
    QStringList broken;
    // A cell may hold several blocks. The position check stops the walk at the cell's end, as
    // next() would run on into the following cell.
    for (QTextBlock block = cell.firstCursorPosition().block(); block.isValid() && block.position() < cell.lastPosition();
         block = block.next()) {
        const QString text = block.text();
        QTextLayout *layout = block.layout();
        for (int i = 0; i + 1 < layout->lineCount(); ++i) {
            // This is the index of the next line's first character. "Temperatur|e" gives 10, with
            // letters on both sides, so it counts as broken; a line ending after a space does not.
            const int end = layout->lineAt(i).textStart() + layout->lineAt(i).textLength();
            if (end > 0 && end < text.size() && text.at(end - 1).isLetterOrNumber() && text.at(end).isLetterOrNumber())
                broken << text;
        }
    }
    return broken;
}

using ReportColumns = testsupport::StationTest;

TEST_F(ReportColumns, NoWordIsBrokenInANarrowColumn)
{
    Report report(parseLayout(QByteArray(narrowColumns), QStringLiteral("Narrow.json")));
    report.setConnection(&conn());
    std::unique_ptr<QTextDocument> doc = report.toDocument();
    doc->setTextWidth(600);
    // Without this pass the blocks could have no lines yet, and brokenWords would find nothing to
    // report.
    doc->documentLayout()->documentSize();   // lays it out

    QTextTable *table = nullptr;
    for (QTextFrame *frame : doc->rootFrame()->childFrames()) {
        // The cast resets the pointer for each frame, so it stays null unless a table is found.
        if ((table = qobject_cast<QTextTable *>(frame)))
            break;
    }
    ASSERT_NE(table, nullptr);
    for (int r = 0; r < table->rows(); ++r) {
        for (int c = 0; c < table->columns(); ++c)
            EXPECT_EQ(brokenWords(table->cellAt(r, c)), QStringList()) << "row " << r << ", column " << c;
    }
}

} // namespace
