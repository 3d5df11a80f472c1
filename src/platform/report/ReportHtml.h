#pragma once

// A rendered report as HTML: what Report::toHtml() gives and what the pages
// of a printed report are laid out from.

#include "Report.h"

#include <QString>

#include <memory>

class QTextDocument;

namespace report::html {

// A report table opens with its heading row, which repeats on every page it
// runs onto. A run of its rows laid out apart begins a page of its own.
QString tableStart(const RenderedBlock &b, bool onNewPage);
QString tableRows(const RenderedBlock &b, int from, int to);
QString tableEnd();
// A text, a fields grid or a whole table.
QString blockHtml(const RenderedBlock &b);
// `body` as a document of its own.
QString wholeDocument(const QString &body);
// An empty document in the reports' font and wrapping.
std::unique_ptr<QTextDocument> blankDocument(const QString &title);

} // namespace report::html
