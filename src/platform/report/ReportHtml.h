#pragma once

// A rendered report as HTML: what Report::toHtml() and Report::toDocument()
// give (the pages of a preview or a print are laid out by PagedDocument).

#include "Report.h"

#include <QString>

#include <memory>

class QTextDocument;

namespace report::html {

// A text, a fields grid or a whole table.
QString blockHtml(const RenderedBlock &b);
// `body` as a document of its own.
QString wholeDocument(const QString &body);
// An empty document in the reports' font and wrapping.
std::unique_ptr<QTextDocument> blankDocument(const QString &title);

} // namespace report::html
