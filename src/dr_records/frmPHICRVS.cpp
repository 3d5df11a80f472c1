/*
 * Searches the procedure list by code or description and hands back the code, description and unit
 * of the row the user picks. The search text reaches m_key from SetKey or from the text box, and
 * SearchRVSCodes works from m_key alone. Each search first resets the grid, then fills it from the
 * query. Selecting copies the current row into the result members and accepts, while leaving by
 * reject() empties them. SetKey has to come before Form_Load, which searches at once.
 */
#include "dr_records/frmPHICRVS.h"

#include "platform/db/Connection.h"
#include "platform/db/LikePattern.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/GridBinding.h"
#include "platform/ui/KeyFilters.h"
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

frmPHICRVS::frmPHICRVS(QWidget *parent)
    : StationDialog(parent)
{
    setObjectName(QStringLiteral("frmPHICRVS"));
    setWindowTitle(QStringLiteral("PHIC (RVS Code)"));
    setModal(true);
    resize(900, 460);

    Label1 = new QLabel(QStringLiteral("RVS Code/Description:"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    txtKey = new QLineEdit(this);
    txtKey->setObjectName(QStringLiteral("txtKey"));
    ui::install<ui::UpperCaseFilter>(txtKey);
    cmdSearch = new QToolButton(this);
    cmdSearch->setObjectName(QStringLiteral("cmdSearch"));
    cmdSearch->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    cmdSearch->setToolTip(QStringLiteral("Search"));
    mshflexEntry = new ui::FlexGrid(this);
    mshflexEntry->setObjectName(QStringLiteral("mshflexEntry"));
    mshflexEntry->setFixedCols(1);
    cmdSelect = new QPushButton(QStringLiteral("&Select"), this);
    cmdSelect->setObjectName(QStringLiteral("cmdSelect"));
    // Neither button may become the dialog's automatic default, since Enter in the text box is
    // meant to search, not to select or close.
    cmdSelect->setAutoDefault(false);
    cmdClose = new QPushButton(QStringLiteral("&Close"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    cmdClose->setAutoDefault(false);

    auto *search = new QHBoxLayout;
    search->addWidget(Label1);
    search->addWidget(txtKey, 1);
    search->addWidget(cmdSearch);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdSelect);
    buttons->addWidget(cmdClose);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(search);
    layout->addWidget(mshflexEntry, 1);
    layout->addLayout(buttons);

    connect(cmdSearch, &QToolButton::clicked, this, &frmPHICRVS::cmdSearch_Click);
    connect(cmdSelect, &QPushButton::clicked, this, &frmPHICRVS::cmdSelect_Click);
    connect(cmdClose, &QPushButton::clicked, this, &frmPHICRVS::cmdClose_Click);
    connect(mshflexEntry, &ui::FlexGrid::DblClick, this, &frmPHICRVS::cmdSelect_Click);
    // Sends the text box's key presses through eventFilter, where Enter starts the search.
    txtKey->installEventFilter(this);
}

// Sets both the key used by the query and the text the user sees. Later typing changes only the
// text until cmdSearch_Click copies it over.
void frmPHICRVS::SetKey(const QString &key)
{
    m_key = key;
    txtKey->setText(key);
}

void frmPHICRVS::Form_Load()
{
    SetRVSGridHeader();
    SearchRVSCodes();
}

void frmPHICRVS::SetRVSGridHeader()
{
    // Cutting the grid down to its header removes the rows of an earlier search; the second
    // setRows below leaves one blank row under the captions. A search without a match therefore
    // shows an empty list, not the previous one.
    mshflexEntry->setRows(1);
    mshflexEntry->setHeaders({QString(), QStringLiteral("PHIC Code"), QStringLiteral("Description"),
                              QStringLiteral("Unit")});
    mshflexEntry->setRows(2);
    mshflexEntry->setColWidthsTwips({0, 1100, 10000, 800});
}

void frmPHICRVS::SearchRVSCodes()
{
    guarded([&] {
        // The key goes in as a parameter, so an apostrophe needs no doubling.
        QString sql = QStringLiteral(
            "SELECT MP.RVSCODE, MP.DESCRIPTION, MP.PACKAGEID, RVS.UNIT "
            "FROM MEDICARE..TBMED_PROCEDURES AS MP "
            "LEFT OUTER JOIN MEDICARE..TBMEDRVS AS RVS ON RVS.NODE_KEY = MP.RVSCODE ");
        QVariantList params;
        // A key that is empty or only spaces adds no condition, so the whole procedure list is
        // shown.
        if (!m_key.trimmed().isEmpty()) {
            sql += QStringLiteral("WHERE ") + db::likeCondition(QStringLiteral("MP.RVSCODE")) + QStringLiteral(" OR ")
                + db::likeCondition(QStringLiteral("MP.DESCRIPTION"));
            // The same pattern is passed twice, once for the code and once for the description. A
            // match anywhere in either is enough.
            const QString pattern = db::likePattern(m_key, db::LikeMatch::Contains);
            params << pattern << pattern;
        }
        db::Recordset rs = sqlconnection().query(sql, params);
        if (rs.isEmpty()) {
            prompts::information(QStringLiteral("Sorry, no match for code or description was found."),
                                 QStringLiteral("Notification"));
            // Leaves the lambda with the grid as SetRVSGridHeader prepared it.
            return;
        }
        for (int c = 1; c <= 3; ++c)
            mshflexEntry->setColAlignment(c, Qt::AlignLeft | Qt::AlignVCenter);
        const auto upper = [](const QVariant &value) { return db::Recordset::toText(value).toUpper(); };
        // cmdSelect_Click reads columns 1 to 3 by number, so a change of order here must be made
        // there and in the headers too. The description is put in capitals, and is handed back
        // that way.
        ui::bindRecordset(*mshflexEntry, rs,
                          {.columns = {{1, "RVSCODE"}, {2, "DESCRIPTION", upper}, {3, "UNIT"}}, .blankRowAfter = true});
    });
}

void frmPHICRVS::cmdSearch_Click()
{
    // The typed text must be copied first, because the search does not look at the text box.
    m_key = txtKey->text();
    SetRVSGridHeader();
    SearchRVSCodes();
}

void frmPHICRVS::cmdSelect_Click()
{
    const int row = mshflexEntry->Row();
    m_code = mshflexEntry->TextMatrix(row, 1);
    m_description = mshflexEntry->TextMatrix(row, 2);
    m_unit = mshflexEntry->TextMatrix(row, 3);
    accept();
}

void frmPHICRVS::cmdClose_Click()
{
    reject();
}

// Close, Escape and the close box all end here, so a code left from an earlier selection cannot be
// taken for a new choice.
void frmPHICRVS::reject()
{
    m_code.clear();
    m_description.clear();
    m_unit.clear();
    QDialog::reject();
}

bool frmPHICRVS::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == txtKey && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            cmdSearch_Click();
            // Stops the key here, so that the dialog does not act on the same Enter after the
            // search. Key_Enter is the one on the keypad.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
