#include "CodeSearchPicker.h"

#include "platform/db/Connection.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Prompts.h"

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
    txtSearch->installEventFilter(this);
    grdList = new ui::FlexGrid(this);
    grdList->setObjectName(QStringLiteral("grdList"));
    grdList->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdList->setSelectionMode(QAbstractItemView::SingleSelection);
    grdList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lblCount = new QLabel(this);
    lblCount->setObjectName(QStringLiteral("lblCount"));
    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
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
    auto *delay = new QTimer(this);
    delay->setSingleShot(true);
    delay->setInterval(250);
    connect(delay, &QTimer::timeout, this, &CodeSearchPicker::Search);
    connect(txtSearch, &QLineEdit::textEdited, delay, qOverload<>(&QTimer::start));
    // Enter in the search box takes the highlighted row when the list shows
    // what the box says (the text it opened with, or typed and already
    // searched): the nurse who sees her item highlighted takes it with one
    // Enter. A text not yet searched is searched first, and the keyboard
    // goes to the new list.
    connect(txtSearch, &QLineEdit::returnPressed, this, [this, delay] {
        if (!delay->isActive() && m_foundBy && *m_foundBy == txtSearch->text()) {
            cmdOK_Click();
            return;
        }
        delay->stop();
        Search();
        if (grdList->Rows() > 1)
            grdList->setFocus();
    });
    connect(grdList, &ui::FlexGrid::DblClick, this, &CodeSearchPicker::cmdOK_Click);
    connect(grdList, &ui::FlexGrid::KeyPress, this, [this](int key) {
        if (key == 13)
            cmdOK_Click();
    });
    connect(cmdOK, &QPushButton::clicked, this, &CodeSearchPicker::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void CodeSearchPicker::Search()
{
    m_foundBy = txtSearch->text();
    try {
        m_rows = searchCodeRows(m_connection, m_kind, txtSearch->text(), m_section, ListLimit);
    } catch (const std::exception &e) {
        m_rows.clear();
        prompts::information(QString::fromUtf8(e.what()));
    }
    auto hold = grdList->holdUpdates();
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
        if (grdList->ColWidth(c) > 0)
            grdList->fitColWidth(c);
        columns += grdList->ColWidth(c);
    }
    const int wanted = columns + grdList->verticalScrollBar()->sizeHint().width() + 2 * grdList->frameWidth()
                       + layout()->contentsMargins().left() + layout()->contentsMargins().right() + 4;
    const QRect screen = this->screen() ? this->screen()->availableGeometry() : QRect();
    if (wanted > width())
        resize(screen.isValid() ? qMin(wanted, screen.width()) : wanted, height());
    if (!m_rows.isEmpty())
        grdList->setRow(1);
    lblCount->setText(m_rows.size() >= ListLimit ? QStringLiteral("First %1 entries; type more to narrow the list.").arg(ListLimit)
                                                 : QStringLiteral("%1 entries").arg(m_rows.size()));
}

void CodeSearchPicker::cmdOK_Click()
{
    const int row = grdList->Row();
    if (row < 1 || row > m_rows.size())
        return;
    m_picked = m_rows[row - 1];
    accept();
}

bool CodeSearchPicker::eventFilter(QObject *watched, QEvent *event)
{
    // Down arrow in the search box goes to the list.
    if (watched == txtSearch && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Down && grdList->Rows() > 1) {
        grdList->setFocus();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

std::optional<CodeRow> CodeSearchPicker::pick(const QString &text)
{
    m_picked.reset();
    txtSearch->setText(text.trimmed());
    Search();
    txtSearch->setFocus();
    txtSearch->selectAll();
    exec();
    return m_picked;
}
