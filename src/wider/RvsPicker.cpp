/*
 * Builds the search dialog, fills its list from the database and keeps the texts of the row the
 * user accepts. The constructor runs the first search itself, so the caller sees a filled list as
 * soon as the dialog opens. Buttons, double-clicks and the event filter all end in the same two
 * slots, one refilling the table and one copying its current row. The picked texts are set just
 * before the dialog is accepted, so they stay empty after a cancel.
 */
#include "RvsPicker.h"

#include "platform/db/Connection.h"
#include "platform/db/LikePattern.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

RvsPicker::RvsPicker(db::Connection &connection, const QString &searchKey, QWidget *parent)
    : QDialog(parent), m_connection(connection)
{
    setObjectName(QStringLiteral("RvsPicker"));
    setWindowTitle(QStringLiteral("Relative Value Scale"));
    resize(720, 460);

    txtSearch = new QLineEdit(searchKey, this);
    txtSearch->setObjectName(QStringLiteral("txtSearch"));
    cmdSearch = new QPushButton(QStringLiteral("&Search"), this);
    cmdSearch->setObjectName(QStringLiteral("cmdSearch"));
    // Without this a dialog's push button can become the default one and react to Enter pressed
    // elsewhere; here the event filter decides what Enter does.
    cmdSearch->setAutoDefault(false);

    lvwRVS = new QTableWidget(0, 3, this);
    lvwRVS->setObjectName(QStringLiteral("lvwRVS"));
    lvwRVS->setHorizontalHeaderLabels({QStringLiteral("RVS Code"), QStringLiteral("Description"), QStringLiteral("Points")});
    lvwRVS->setSelectionBehavior(QAbstractItemView::SelectRows);
    lvwRVS->setSelectionMode(QAbstractItemView::SingleSelection);
    lvwRVS->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lvwRVS->verticalHeader()->hide();
    lvwRVS->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    lvwRVS->setColumnWidth(0, 90);
    lvwRVS->setColumnWidth(2, 70);

    cmdOK = new QPushButton(QStringLiteral("&OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setAutoDefault(false);
    cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel->setAutoDefault(false);

    auto *search = new QHBoxLayout;
    search->addWidget(new QLabel(QStringLiteral("RVS Code/Description:"), this));
    search->addWidget(txtSearch, 1);
    search->addWidget(cmdSearch);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(search);
    layout->addWidget(lvwRVS, 1);
    layout->addLayout(buttons);

    connect(cmdSearch, &QPushButton::clicked, this, &RvsPicker::cmdSearch_Click);
    connect(cmdOK, &QPushButton::clicked, this, &RvsPicker::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(lvwRVS, &QTableWidget::cellDoubleClicked, this, [this] { cmdOK_Click(); });
    txtSearch->installEventFilter(this);
    lvwRVS->installEventFilter(this);

    // Runs last because it reads the search box and fills the table, which must both exist; a
    // database error leaves through the constructor.
    cmdSearch_Click();
}

void RvsPicker::cmdSearch_Click()
{
    const QString key = txtSearch->text().trimmed();
    const QString pattern = db::likePattern(key, db::LikeMatch::Contains);
    // The bare key is bound first, so an empty one makes the first condition true for every row;
    // the pattern is bound once for each of the three columns. The outer join keeps codes without
    // a procedure, while a code linked to three procedures takes three of the 500 rows.
    const db::Recordset rs = m_connection.query(
        QStringLiteral("SELECT TOP %1 RVS.node_key AS RVSCode, ISNULL(MP.Description, RVS.description) AS Description, "
                       "RVS.Unit FROM MEDICARE..tbMedRVS RVS "
                       "LEFT OUTER JOIN MEDICARE..tbMed_Procedures MP ON MP.RVSCode = RVS.node_key "
                       "WHERE ? = '' OR %2 OR %3 OR %4 ORDER BY RVS.node_key")
            .arg(QString::number(MaxRows), db::likeCondition(QStringLiteral("RVS.node_key")),
                 db::likeCondition(QStringLiteral("RVS.description")), db::likeCondition(QStringLiteral("MP.Description"))),
        {key, pattern, pattern, pattern});
    // Dropping the old rows first also drops their selection, so no current row survives from the
    // previous search.
    lvwRVS->setRowCount(0);
    lvwRVS->setRowCount(rs.rowCount());
    for (int row = 0; row < rs.rowCount(); ++row) {
        lvwRVS->setItem(row, 0, new QTableWidgetItem(rs.textAt(row, QStringLiteral("RVSCode"))));
        lvwRVS->setItem(row, 1, new QTableWidgetItem(rs.textAt(row, QStringLiteral("Description")).toUpper()));
        lvwRVS->setItem(row, 2, new QTableWidgetItem(rs.textAt(row, QStringLiteral("Unit"))));
    }
    // Makes the first match current, so OK works straight after a search.
    if (rs.rowCount() > 0)
        lvwRVS->selectRow(0);
}

void RvsPicker::cmdOK_Click()
{
    const int row = lvwRVS->currentRow();
    // With an empty list the current row is -1: the dialog stays open and nothing is picked.
    if (row < 0 || row >= lvwRVS->rowCount())
        return;
    m_code = lvwRVS->item(row, 0)->text();
    m_description = lvwRVS->item(row, 1)->text();
    m_points = lvwRVS->item(row, 2)->text();
    accept();
}

bool RvsPicker::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (watched == txtSearch)
                cmdSearch_Click();
            else if (watched == lvwRVS)
                cmdOK_Click();
            // Enter is consumed here, so it does not travel on to the dialog's own default-button
            // handling.
            return true;
        }
        if (key == Qt::Key_Down && watched == txtSearch) {
            lvwRVS->setFocus();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
