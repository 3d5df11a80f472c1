/*
 * Lets a department's examinations be listed for the chosen patient and one interpretation be read
 * beside the list. An opener stores the department code through InquiryDepartment and runs the
 * dialog modally; Form_Load turns that code into a stored procedure and binds its rows to the
 * grid. A click then copies the row's last column into the read-only box, without another query.
 * The code is shared by the three openers, so it has to be set before Form_Load runs.
 */
#include "results/frmXray.h"

#include "platform/db/Connection.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Formats.h"
#include "platform/ui/GridBinding.h"
#include "platform/ui/WindowRegistry.h"
#include "results/ResultLists.h"
#include "results/RichText.h"
#include "services/ProgramState.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

namespace results {

frmXray::frmXray(QWidget *parent)
    : StationDialog(parent)
{
    setObjectName(QStringLiteral("frmXray"));
    setWindowTitle(QStringLiteral("Form1"));
    auto *root = new QVBoxLayout(this);
    auto *body = new QHBoxLayout;
    fraXrayList = new QGroupBox(QStringLiteral("List of Examinations with Results"), this);
    mshflexXray = new ui::FlexGrid(fraXrayList);
    mshflexXray->setObjectName(QStringLiteral("mshflexXray"));
    mshflexXray->setEditTriggers(QAbstractItemView::NoEditTriggers);
    mshflexXray->setSelectionBehavior(QAbstractItemView::SelectRows);
    (new QVBoxLayout(fraXrayList))->addWidget(mshflexXray);
    fraXray = new QGroupBox(QStringLiteral("INTERPRETATIONS"), this);
    txtXrayInterp = new QTextEdit(fraXray);
    txtXrayInterp->setObjectName(QStringLiteral("txtXrayInterp"));
    txtXrayInterp->setReadOnly(true);
    (new QVBoxLayout(fraXray))->addWidget(txtXrayInterp);
    body->addWidget(fraXrayList, 3);
    body->addWidget(fraXray, 2);
    root->addLayout(body, 1);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    const char *const captions[2] = {"&Print", "&Exit"};
    for (int i = 0; i < 2; ++i) {
        cmdOption[i] = new QPushButton(QString::fromLatin1(captions[i]), this);
        cmdOption[i]->setObjectName(QStringLiteral("cmdOption_%1").arg(i));
        // The index is copied into the slot because the loop variable is gone by the time a button
        // is clicked.
        connect(cmdOption[i], &QPushButton::clicked, this, [this, i] { guarded([&] { cmdOption_Click(i); }); });
        buttons->addWidget(cmdOption[i]);
    }
    root->addLayout(buttons);
    connect(mshflexXray, &ui::FlexGrid::Click, this, [this] { guarded([&] { mshflexXray_Click(); }); });
    resize(1000, 520);
}

void frmXray::Form_Load()
{
    // Print stays disabled until a row is clicked, and the box and grid are emptied so that
    // nothing from an earlier load remains beside the new list.
    cmdOption[0]->setEnabled(false);
    txtXrayInterp->clear();
    mshflexXray->Clear();
    mshflexXray->setFixedRows(1);
    mshflexXray->setFixedCols(1);
    mshflexXray->setCols(9);
    mshflexXray->setRows(2);
    mshflexXray->setColWidthTwips(0, 0);   // the fixed column carries no data
    // Entry c - 1 belongs to grid column c, since column 0 is hidden: column 2 takes widths[1],
    // 3000 twips. Column 8 must stay in the grid, as mshflexXray_Click reads the interpretation
    // from it.
    const int widths[8] = {1000, 3000, 2000, 2000, 1500, 1500, 1500, 1500};
    for (int c = 1; c <= 8; ++c)
        mshflexXray->setColWidthTwips(c, widths[c - 1]);

    QString procedure;
    if (InquiryDepartment() == QLatin1String("XR"))
        procedure = QStringLiteral("Nurse_GetXray");
    else if (InquiryDepartment() == QLatin1String("US"))
        procedure = QStringLiteral("Nurse_GetUltra");
    else if (InquiryDepartment() == QLatin1String("CT"))
        procedure = QStringLiteral("Nurse_GetCT");
    // An unknown or unset department runs no query and leaves the emptied grid of nine columns and
    // two rows.
    if (procedure.isEmpty())
        return;
    const db::Recordset rs = sqlconnection().call(procedure, {patient().HospNum});
    // The request and result dates (fields 3 and 4) in the station's form.
    ui::GridColumns columns = ui::GridColumns::allFields(1);
    columns.format(3, formats::formatStoredDateTime).format(4, formats::formatStoredDateTime);
    ui::bindRecordset(*mshflexXray, rs, {.columns = columns, .minRows = 2, .captions = true, .fitCols = true});
}

void frmXray::mshflexXray_Click()
{
    // With the heading row alone there is no reading to show.
    if (mshflexXray->Rows() <= 1)
        return;
    showReading(*txtXrayInterp, mshflexXray->TextMatrix(mshflexXray->Row(), 8));
    cmdOption[0]->setEnabled(true);
}

void frmXray::cmdOption_Click(int index)
{
    // "&Print" has nothing to print: the radiology result prints from the
    // chart's result tabs.
    if (index == 1)
        close();
}

// Returned by reference to one static string, so what showInquiry assigns is what Form_Load reads
// later; it is empty until the first opener runs.
QString &InquiryDepartment()
{
    static QString department;
    return department;
}

namespace {
// The department is assigned before the window is obtained and run, because Form_Load chooses its
// procedure from it. The caption replaces the constructor's "Form1".
void showInquiry(const char *department, const char *caption)
{
    InquiryDepartment() = QString::fromLatin1(department);
    frmXray &window = ui::window<frmXray>();
    window.setWindowTitle(QString::fromLatin1(caption));
    window.exec();
}
} // namespace

void ShowXrayInquiry() { showInquiry("XR", "Xray Examination Inquiry"); }
void ShowUltrasoundInquiry() { showInquiry("US", "Ultrasound Examination Inquiry"); }
void ShowCtInquiry() { showInquiry("CT", "Ct-Scan Examination Inquiry"); }

} // namespace results
