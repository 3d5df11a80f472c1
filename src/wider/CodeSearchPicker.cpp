/*
 * Lets the user choose one entry from a catalogue in a modal list that narrows as she types.
 * pick() runs the first search, opens the window and returns the chosen row, or nothing when it is
 * cancelled. Typing restarts a short timer that leads to Search(); Return goes through
 * searchBoxReturn(), which either accepts a row or sends her to the grid to choose. Grid row n
 * shows m_rows[n - 1], and the filling, the highlight and the acceptance all rely on that. Keys
 * typed ahead are held back at two moments, so that they do not pick something she has not seen.
 */
#include "CodeSearchPicker.h"

#include "platform/db/Connection.h"
#include "platform/ui/FailureWords.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/KeyboardHandoff.h"
#include "platform/ui/Prompts.h"

#include <QAbstractButton>
#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

namespace {
// Serves both as the query's limit and as the test for the "First 500 entries" message, so the two
// cannot drift apart.
constexpr int ListLimit = 500;
}

CodeSearchPicker::CodeSearchPicker(db::Connection &connection, const CodeSearchKind &kind, const QString &section,
                                   QWidget *parent)
    : QDialog(parent), m_connection(connection), m_kind(kind), m_section(section)
{
    setObjectName(QStringLiteral("CodeSearchPicker"));
    setWindowTitle(QStringLiteral("List of ") + kind.title);
    setModal(true);

    auto *searchLabel = new QLabel(QStringLiteral("Search:"), this);
    txtSearch = new QLineEdit(this);
    txtSearch->setObjectName(QStringLiteral("txtSearch"));
    // The search box and the grid are both watched by eventFilter(), which sees their keys before
    // they do.
    txtSearch->installEventFilter(this);
    grdList = new ui::FlexGrid(this);
    grdList->setObjectName(QStringLiteral("grdList"));
    grdList->installEventFilter(this);
    grdList->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdList->setSelectionMode(QAbstractItemView::SingleSelection);
    grdList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lblCount = new QLabel(this);
    lblCount->setObjectName(QStringLiteral("lblCount"));
    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    // Return in the search box is meant for searchBoxReturn() alone; as auto-default buttons, OK
    // or Cancel could be pressed by the same key.
    cmdOK->setAutoDefault(false);
    cmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel->setAutoDefault(false);

    QStringList headers{QStringLiteral("Code")};
    for (const CodeSearchColumn &c : kind.columns)
        headers << c.caption;
    grdList->setHeaders(headers);
    grdList->setColWidthTwips(0, 1200);
    for (int i = 0; i < kind.columns.size(); ++i) {
        const CodeSearchColumn &c = kind.columns[i];
        // The code takes column 0, so column i of the kind sits at i + 1. Without a caption the
        // width is 0, though the cell is still filled.
        grdList->setColWidthTwips(i + 1, c.caption.isEmpty() ? 0 : c.widthTwips);
    }

    auto *top = new QHBoxLayout;
    top->addWidget(searchLabel);
    top->addWidget(txtSearch, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(lblCount, 1);
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(grdList, 1);
    layout->addLayout(buttons);
    resize(720, 420);

    // The list follows the search box as the user types.
    m_searchDelay = new QTimer(this);
    m_searchDelay->setSingleShot(true);
    // Each edit starts the 250 ms again, so a quickly typed word causes one query after the last
    // letter and not one per letter.
    m_searchDelay->setInterval(250);
    connect(m_searchDelay, &QTimer::timeout, this, &CodeSearchPicker::Search);
    // textEdited is sent for the user's typing but not for setText(), so the text pick() puts in
    // starts no timer; pick() searches by itself.
    connect(txtSearch, &QLineEdit::textEdited, m_searchDelay, qOverload<>(&QTimer::start));
    connect(txtSearch, &QLineEdit::returnPressed, this, &CodeSearchPicker::searchBoxReturn);
    connect(grdList, &ui::FlexGrid::DblClick, this, &CodeSearchPicker::cmdOK_Click);
    connect(grdList, &ui::FlexGrid::KeyPress, this, [this](int key) {
        // 13 is the carriage return: Return on a row accepts it like a double-click.
        if (key == 13)
            cmdOK_Click();
    });
    connect(cmdOK, &QPushButton::clicked, this, &CodeSearchPicker::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
}

CodeSearchPicker::~CodeSearchPicker() = default;

void CodeSearchPicker::Search()
{
    // Remembered so that searchBoxReturn() can tell whether the list belongs to the text now in
    // the box. A new list also cancels an earlier choice by arrow key, since that row may have
    // moved or gone.
    m_foundBy = txtSearch->text();
    m_highlightChosen = false;
    try {
        m_rows = searchCodeRows(m_connection, m_kind, txtSearch->text(), m_section, ListLimit);
    } catch (const std::exception &e) {
        // The rest still runs after a failure, so the grid is emptied and the count reads "0
        // entries" instead of showing the previous matches.
        m_rows.clear();
        prompts::information(ui::failureDescription(e));   // never the statement it ran
    }
    auto hold = grdList->holdUpdates();
    // One row more than the matches, for the headings.
    grdList->setRows(1 + int(m_rows.size()));
    for (int r = 0; r < m_rows.size(); ++r) {
        const CodeRow &row = m_rows[r];
        grdList->setTextMatrix(r + 1, 0, db::Recordset::toText(row.value(QStringLiteral("ResultCode"))));
        for (int c = 0; c < m_kind.columns.size(); ++c)
            grdList->setTextMatrix(r + 1, c + 1, db::Recordset::toText(row.value(m_kind.columns[c].name)));
    }
    // Every column as wide as its caption and texts (a doctor's specialty,
    // say), and the window as wide as the columns, as far as the screen allows.
    int columns = 0;
    for (int c = 0; c < grdList->Cols(); ++c) {
        // Columns of width 0 are the hidden ones; fitting them to their texts would bring them
        // into view.
        if (grdList->ColWidth(c) > 0)
            grdList->fitColWidth(c);
        columns += grdList->ColWidth(c);
    }
    // The columns alone would not fit the window: room is added for the scroll bar, both sides of
    // the grid's frame, the layout's margins and 4 pixels to spare.
    const int wanted = columns + grdList->verticalScrollBar()->sizeHint().width() + 2 * grdList->frameWidth()
                       + layout()->contentsMargins().left() + layout()->contentsMargins().right() + 4;
    const QRect screen = this->screen() ? this->screen()->availableGeometry() : QRect();
    // The window only grows here, so it does not shrink and jump about as the list gets narrower.
    // The screen's width caps it when the screen is known.
    if (wanted > width())
        resize(screen.isValid() ? qMin(wanted, screen.width()) : wanted, height());
    // The highlight starts on the first match, but that is not her choice: m_highlightChosen stays
    // false until she presses an arrow key.
    if (!m_rows.isEmpty())
        grdList->setRow(1);
    lblCount->setText(m_rows.size() >= ListLimit ? QStringLiteral("First %1 entries; type more to narrow the list.").arg(ListLimit)
                                                 : QStringLiteral("%1 entries").arg(m_rows.size()));
}

void CodeSearchPicker::cmdOK_Click()
{
    const int row = grdList->Row();
    // Row 0 is the headings, and an empty list has nothing to accept; the window then stays open.
    if (row < 1 || row > m_rows.size())
        return;
    m_picked = m_rows[row - 1];
    accept();
}

// Gives the grid row whose code equals the typed text, ignoring case and outer spaces, so " a12"
// finds "A12". 0 means none, which works because row 0 holds the headings.
int CodeSearchPicker::rowOfTheCodeTyped() const
{
    const QString typed = txtSearch->text().trimmed();
    for (int r = 0; r < m_rows.size(); ++r) {
        if (db::Recordset::toText(m_rows[r].value(QStringLiteral("ResultCode"))).trimmed().compare(typed, Qt::CaseInsensitive)
            == 0)
            return r + 1;
    }
    return 0;
}

// A single match is taken whatever was typed. Among several, an exact code wins: with 10, 100 and
// 101 listed for "10", the row of 10 is returned. Otherwise the result is 0.
int CodeSearchPicker::undoubtedRow() const
{
    return m_rows.size() == 1 ? 1 : rowOfTheCodeTyped();
}

// Enter in the search box. A text not yet searched is searched first.
void CodeSearchPicker::searchBoxReturn()
{
    // A running timer means an edit is still waiting to be searched, so the rows may belong to an
    // older text.
    const bool listShowsTheText = !m_searchDelay->isActive() && m_foundBy && *m_foundBy == txtSearch->text();
    if (!listShowsTheText) {
        // Stopped because the search runs right here; a later timeout would fill the list again
        // and put the highlight back on the first row.
        m_searchDelay->stop();
        Search();
    } else if (m_highlightChosen) {
        // A row she moved to with the arrows comes before the exact code and the single match
        // tested below.
        cmdOK_Click();
        return;
    }
    if (const int row = undoubtedRow()) {
        grdList->setRow(row);
        cmdOK_Click();
        return;
    }
    // Several matches and no exact code: nothing is accepted, and the focus moves to the rows for
    // her to choose. With no match the focus stays in the search box.
    if (grdList->Rows() > 1) {
        grdList->setFocus();
        // The old hold is released first; a plain assignment would create the new one while the
        // old one still stood.
        m_choosing.reset();
        m_choosing = ui::HoldKeysTypedAhead::fromNow(
            this, QStringLiteral("%1 items match \"%2\": choose one in \"%3\".")
                      .arg(m_rows.size())
                      .arg(txtSearch->text().trimmed(), windowTitle()));
    }
}

bool CodeSearchPicker::eventFilter(QObject *watched, QEvent *event)
{
    // A letter or digit in the rows searches nothing (that is the search
    // box's work) and moves no highlight she would not see: told.
    if (watched == grdList && event->type() == QEvent::KeyPress) {
        const auto *press = static_cast<QKeyEvent *>(event);
        const QString text = press->text();
        // Return carries a text too, but not a printable one, so it passes on to the grid and
        // accepts the row. Shortcuts with Ctrl, Alt or Meta pass as well.
        if (!text.isEmpty() && (text.at(0).isPrint() || press->key() == Qt::Key_Backspace)
            && !(press->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))) {
            ui::typedWhereNothingTakesIt(*press, grdList);
            return true;
        }
    }
    // Down and Up in the search box move the highlight. A list opened by
    // Tab takes the next Tab there as Return: her Tab goes on as her Return would.
    if (watched == txtSearch && event->type() == QEvent::KeyPress) {
        const auto *press = static_cast<QKeyEvent *>(event);
        const int key = press->key();
        if (key == Qt::Key_Tab && m_openedByTab && !(press->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier))) {
            searchBoxReturn();
            return true;
        }
        if ((key == Qt::Key_Down || key == Qt::Key_Up) && !m_rows.isEmpty()) {
            const int row = grdList->Row() + (key == Qt::Key_Down ? 1 : -1);
            // At either end the highlight stays where it is. The key still counts as a choice, so
            // Up on the first row followed by Return takes that row.
            if (row >= 1 && row <= m_rows.size())
                grdList->setRow(row);
            m_highlightChosen = true;
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

std::optional<CodeRow> CodeSearchPicker::pick(const QString &text)
{
    // Clears an earlier answer, so that cancelling returns nothing rather than the last pick.
    m_picked.reset();
    const int key = ui::lastKeyPressed();
    m_openedByTab = key == Qt::Key_Tab;
    txtSearch->setText(text.trimmed());
    Search();
    // Her very code, highlighted.
    const int codeTyped = rowOfTheCodeTyped();
    // Search() left the highlight on the first row; the exact code may stand further down.
    if (codeTyped)
        grdList->setRow(codeTyped);
    txtSearch->setFocus();
    txtSearch->selectAll();
    // Opened in answer to her Enter (or Tab) on a code or a name, not by a
    // button: what she typed on before it was in sight is not hers to search
    // or pick with, but for the Return that takes the very code she typed.
    const bool herEnter = (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Tab)
                          && !qobject_cast<QAbstractButton *>(QApplication::focusWidget());
    // Declared outside the block so that the hold lasts while exec() runs.
    std::unique_ptr<ui::HoldKeysTypedAhead> opened;
    if (herEnter) {
        opened = ui::HoldKeysTypedAhead::forList(this, [this, codeTyped](const QKeyEvent &typed) {
            const bool takes = typed.key() == Qt::Key_Return || typed.key() == Qt::Key_Enter
                               || (m_openedByTab && typed.key() == Qt::Key_Tab);
            // The typed-ahead Return is let through only while the highlight still rests on her
            // exact code and she has not used the arrows. For a name, codeTyped is 0 and no such
            // key gets through.
            return takes && codeTyped && grdList->Row() == codeTyped && !m_highlightChosen;
        });
    }
    exec();
    // m_choosing is a member and would otherwise outlast the closed window's run; both holds end
    // before the caller goes on.
    m_choosing.reset();
    opened.reset();
    return m_picked;
}
