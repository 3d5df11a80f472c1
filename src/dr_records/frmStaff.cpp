/*
 * Finds DR staff by the start of the last name and leaves the chosen code and name in two
 * program-wide strings. Form_Load has to run before each showing: it empties those strings, puts
 * m_searchKey in the box and runs the first search. Typing, the button and Enter in the box lead
 * to search(), which refills the grid. From there pick() copies the current row into the strings
 * and accepts the dialog, while cmdExit rejects it and leaves them empty.
 */
#include "dr_records/frmStaff.h"

#include "platform/db/Connection.h"
#include "platform/db/LikePattern.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/GridBinding.h"
#include "platform/ui/KeyFilters.h"
#include "platform/ui/Look.h"
#include "platform/ui/Prompts.h"
#include "services/Globals.h"
#include "services/ProgramState.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

// The static outlives the dialog, so the choice can still be read once the window is gone. The
// whole program shares one copy, which the next Form_Load empties, so a caller takes the value
// before loading the dialog again.
QString &PickedStaffCode()
{
    static QString value;
    return value;
}

QString &PickedStaffName()
{
    static QString value;
    return value;
}

frmStaff::frmStaff(QWidget *parent)
    : StationDialog(parent)
{
    setObjectName(QStringLiteral("frmStaff"));
    setWindowTitle(QStringLiteral("DR Staff "));
    setModal(true);
    resize(560, 420);

    lblHead = new QLabel(this);
    lblHead->setObjectName(QStringLiteral("lblHead"));
    lblHead->setStyleSheet(QStringLiteral("font-weight: bold;"));
    lblSTitle = new QLabel(QStringLiteral("DR Staff "), this);
    lblSTitle->setObjectName(QStringLiteral("lblSTitle"));
    lblTitle = new QLabel(QStringLiteral("DR Staff  "), this);
    lblTitle->setObjectName(QStringLiteral("lblTitle"));
    ui::styleHeading(lblTitle);
    lblHelpTip = new QLabel(QStringLiteral("Type the Lastname to Search, Use the Arrow Keys to Select and  then Press "
                                           "<Enter> Press <Esc> Key to change search item"),
                            this);
    lblHelpTip->setObjectName(QStringLiteral("lblHelpTip"));
    // The text has words in angle brackets, which the label's automatic format detection could
    // take for tags and hide.
    lblHelpTip->setTextFormat(Qt::PlainText);
    lblHelpTip->setWordWrap(true);

    lblNotFound = new QLabel(this);
    lblNotFound->setObjectName(QStringLiteral("lblNotFound"));
    lblNotFound->setWordWrap(true);
    // The message quotes the typed key, which must appear literally even when it looks like
    // markup.
    lblNotFound->setTextFormat(Qt::PlainText);

    Text1 = new QLineEdit(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    ui::install<ui::UpperCaseFilter>(Text1);
    cmdConnect = new QToolButton(this);
    cmdConnect->setObjectName(QStringLiteral("cmdConnect"));
    cmdConnect->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    cmdConnect->setToolTip(QStringLiteral("Search"));

    MSHFlexGrid1 = new ui::FlexGrid(this);
    MSHFlexGrid1->setObjectName(QStringLiteral("MSHFlexGrid1"));
    MSHFlexGrid1->setFixedCols(1);
    cmdExit = new QPushButton(QStringLiteral("&Exit"), this);
    cmdExit->setObjectName(QStringLiteral("cmdExit"));
    // Push buttons in a QDialog are auto-default, so an Enter that no other widget consumes could
    // otherwise close the window through this one.
    cmdExit->setAutoDefault(false);

    auto *search = new QHBoxLayout;
    search->addWidget(Text1, 1);
    search->addWidget(cmdConnect);
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(lblHelpTip, 1);
    bottom->addWidget(cmdExit);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lblHead);
    layout->addWidget(lblSTitle);
    layout->addWidget(lblTitle);
    layout->addLayout(search);
    layout->addWidget(MSHFlexGrid1, 1);
    layout->addWidget(lblNotFound);
    layout->addLayout(bottom);
    lblSTitle->hide();   // the caption is carried by lblTitle

    connect(cmdConnect, &QToolButton::clicked, this, &frmStaff::cmdConnect_Click);
    connect(Text1, &QLineEdit::textChanged, this, &frmStaff::Text1_Change);
    connect(MSHFlexGrid1, &ui::FlexGrid::DblClick, this, &frmStaff::MSHFlexGrid1_DblClick);
    connect(cmdExit, &QPushButton::clicked, this, &frmStaff::cmdExit_Click);
    Text1->installEventFilter(this);
    MSHFlexGrid1->installEventFilter(this);
}

void frmStaff::Form_Load()
{
    PickedStaffCode().clear();
    PickedStaffName().clear();
    SetGridLayout();
    // setText emits textChanged at once when the text differs. The flag keeps Text1_Change from
    // searching then, so loading searches exactly once, through cmdConnect_Click below, even when
    // the key is unchanged.
    m_loading = true;
    Text1->setText(m_searchKey);
    m_loading = false;
    cmdConnect_Click();
    Text1->setFocus();
}

// Empties the grid down to its heading, then leaves one blank row beneath it. search() calls this
// before every refill.
void frmStaff::SetGridLayout()
{
    MSHFlexGrid1->setRows(1);
    MSHFlexGrid1->setHeaders({QStringLiteral(" "), QStringLiteral("CODE  #"),
                              QStringLiteral("OR STAFF                            ")});
    MSHFlexGrid1->setColAlignment(1, Qt::AlignCenter);
    MSHFlexGrid1->setRows(2);
    MSHFlexGrid1->setColWidthTwips(0, 1);
    // At 15 twips to the pixel, a grid 520 pixels wide gives 7800 twips: column 1 gets 7800 / 13 +
    // 500 = 1100 and column 2 gets 4100.
    const int widthTwips = MSHFlexGrid1->width() * 15;
    const int col1 = int(std::lround(widthTwips / 13.0 + 500));
    MSHFlexGrid1->setColWidthTwips(1, col1);
    MSHFlexGrid1->setColWidthTwips(2, col1 + 3000);
}

void frmStaff::Text1_Change()
{
    if (!m_loading)
        search(false);
}

void frmStaff::cmdConnect_Click()
{
    search(true);
}

// `tellWhenNone` adds a prompt to the message in lblNotFound. Typing passes false, since a prompt
// at each keystroke would interrupt the user.
void frmStaff::search(bool tellWhenNone)
{
    guarded([&] {
        const QString key = Text1->text().trimmed();
        // Missing name parts count as empty text: CRUZ with first name ANA reads "CRUZ, ANA", and
        // CRUZ alone gets no comma. The outer trims drop the blank left when only one of first and
        // middle name is present.
        QString sql = QStringLiteral(
            "select DISTINCT employeeid AS CODE, CONCAT(isnull(lastname,''), "
            "CASE WHEN CONCAT(isnull(firstname,''), isnull(middlename,'')) = '' THEN '' ELSE ', ' END, "
            "LTRIM(RTRIM(CONCAT(isnull(firstname,''), ' ', isnull(middlename,''))))) AS [OR STAFF] "
            "from PASSWORD..tbpasswordmain AS tbpasswordmain "
            "where originaldepartment = '82' ");
        QVariantList params;
        // A key of blanks alone is empty after trimming and lists the whole department.
        if (!key.isEmpty()) {
            sql += QStringLiteral(" and ") + db::likeCondition(QStringLiteral("lastname"));
            params << db::likePattern(key, db::LikeMatch::Prefix);
        }
        sql += QStringLiteral(" order by [OR STAFF]");
        // The query runs before the grid is cleared, so if it throws, the previous list and
        // message stay.
        db::Recordset rs = sqlconnection().query(sql, params);
        SetGridLayout();
        ui::bindRecordset(*MSHFlexGrid1, rs, {.columns = {{1, "CODE"}, {2, "OR STAFF"}}, .minRows = 2});
        // The staff are found by last name only: a code or a misspelt name
        // finds nobody, and the nurse is told so rather than left with an
        // empty list.
        const QString none = !rs.isEmpty() ? QString()
                             : key.isEmpty()
                                 ? QStringLiteral("Sorry, no DR staff was found.")
                                 : QStringLiteral("Sorry, no DR staff's last name begins with \"%1\". The staff are "
                                                  "searched by last name: type its first letters.")
                                       .arg(key);
        lblNotFound->setText(none);
        if (tellWhenNone && !none.isEmpty())
            prompts::information(none, QStringLiteral("Notification"));
    });
}

// Columns 1 and 2 must match the binding in search(). On the heading row nothing is copied, yet
// the dialog is still accepted, so callers should check the code and not just the dialog's result.
void frmStaff::pick()
{
    const int row = MSHFlexGrid1->Row();
    if (row > 0) {
        PickedStaffCode() = MSHFlexGrid1->TextMatrix(row, 1);
        PickedStaffName() = MSHFlexGrid1->TextMatrix(row, 2);
    }
    accept();
}

void frmStaff::MSHFlexGrid1_DblClick()
{
    pick();
}

void frmStaff::cmdExit_Click()
{
    reject();
}

// Returning true consumes the key. Enter searches from the box but picks from the grid.
bool frmStaff::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    auto *key = static_cast<QKeyEvent *>(event);
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    if (watched == Text1) {
        if (enter) {
            cmdConnect_Click();
            return true;
        }
        if (key->key() == Qt::Key_Down) {
            MSHFlexGrid1->setFocus();
            return true;
        }
    } else if (watched == MSHFlexGrid1) {
        if (enter) {
            pick();
            return true;
        }
        // Consumed here, Escape only goes back to the box for another name; pressed in the box
        // itself, it passes on to the dialog.
        if (key->key() == Qt::Key_Escape) {
            Text1->setFocus();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
