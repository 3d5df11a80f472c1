/*
 * Enters charges for a walk-in, who is known by a typed name and has no admission.
 * OpenAssessmentEntry reads the charging codes, passes them to the window as departments and shows
 * it without blocking the others. The rows use the charge grid and pricing inherited from the base
 * window, set up with walk-in options and priced for "CASH". The list of earlier assessments is
 * fetched under that same word, and saving, reprinting and revoking go to functions that are given
 * the window.
 */
#include "assessments/frmAssessmentEntry.h"

#include "assessments/AssessmentStatus.h"
#include "assessments/WalkInAssessment.h"
#include "platform/db/Connection.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/WindowRegistry.h"
#include "services/Globals.h"
#include "services/ProgramState.h"
#include "services/charging/ChargeWindowParts.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace col = charging::col;

frmAssessmentEntry::frmAssessmentEntry(QWidget *parent)
    : AssessmentWindow(parent, {"&Save", "&Ignore", "E&xit", "&Refresh", "&Delete", ""})
{
    setObjectName(QStringLiteral("frmAssessmentEntry"));
    setWindowTitle(QStringLiteral("Assessment Entry"));

    auto *lblInfo = new QLabel(QStringLiteral("PATIENT NAME :"), this);
    lblInfo->setObjectName(QStringLiteral("lblInfo"));
    txtName = new QLineEdit(this);
    txtName->setObjectName(QStringLiteral("txtName"));
    // The name is kept in capitals, as it prints on the slip.
    connect(txtName, &QLineEdit::textEdited, this, [this](const QString &text) {
        // setText puts the cursor at the end, so its place is kept and restored: an "x" typed
        // between A and B gives "AXB" with the cursor still after the X. textEdited is not emitted
        // by setText, so the handler does not call itself.
        const int cursor = txtName->cursorPosition();
        txtName->setText(text.toUpper());
        txtName->setCursorPosition(cursor);
    });
    auto *nameRow = new QHBoxLayout;
    nameRow->addWidget(lblInfo);
    nameRow->addWidget(txtName, 1);
    // Never shown: it carries the session's department code, which OpenAssessmentEntry writes into
    // it.
    lblDeptCode = new QLabel(this);
    lblDeptCode->setObjectName(QStringLiteral("lblDeptCode"));
    lblDeptCode->hide();

    fraDept = new QGroupBox(QStringLiteral("Department Codes"), this);
    fraDept->setObjectName(QStringLiteral("fraDept"));
    m_departmentLabels = new QVBoxLayout(fraDept);
    // This stretch must stay the last item, to hold the labels at the top; setDepartments inserts
    // them ahead of it.
    m_departmentLabels->addStretch(1);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(nameRow);
    layout->addLayout(makeEntryArea(fraDept), 3);
    layout->addWidget(fraList, 1);
    layout->addLayout(commandRow());
    resize(charging::EntryWindowSize);

    // A walk-in has no admission: the rows are priced for "CASH".
    m_pricing.setPatient([] { return charging::ChargePatient{QStringLiteral("CASH"), QString(), QStringLiteral("O"), patient().RoomClass}; });
    watchKeys();
}

frmAssessmentEntry::~frmAssessmentEntry() = default;

// Replaces the departments in both places that hold them, the labels on screen and the grid, so
// the codes on display match the ones the grid was given. It can be called again for a window
// already filled.
void frmAssessmentEntry::setDepartments(const QList<std::pair<QString, QString>> &departments)
{
    // Deleting a label also takes it out of its layout, so the positions used below start from 0
    // again. The list is cleared at once because its pointers are no longer valid.
    qDeleteAll(lblDepartment);
    lblDepartment.clear();
    m_grid.clearDepartments();
    for (const auto &[code, name] : departments) {
        auto *label = new QLabel(code + QStringLiteral(" - ") + name, fraDept);
        label->setObjectName(QStringLiteral("lblDepartment_%1").arg(lblDepartment.size()));
        // The count before appending is the label's position: two departments land at 0 and 1, and
        // the stretch moves to 2.
        m_departmentLabels->insertWidget(int(lblDepartment.size()), label);
        lblDepartment.append(label);
        m_grid.addDepartment(code, name);
    }
}

void frmAssessmentEntry::Form_Load()
{
    // The name is outside the grid and the pricing, so it is cleared here in addition to the reset
    // of the entry.
    txtName->clear();
    resetEntry(&charging::ChargeEntryGrid::Options::walkIn, &assessments::walkInPricingRules);
}

QString frmAssessmentEntry::hintFor(int column) const
{
    // Amount has a hint here because a total may be typed. Columns without a case give a null
    // string.
    switch (column) {
    case col::Department: return QStringLiteral("Type the Charging Code..(See Department Codes for the list)");
    case col::ItemCode: return QStringLiteral("Type the Service Code or First letters of Service Name then Press the <Enter> Key");
    case col::Quantity: return QStringLiteral("Type how many quantity to charge.");
    case col::Amount: return QStringLiteral("Type the total amount to charge.");
    default: return QString();
    }
}

void frmAssessmentEntry::LoadAssessmentList()
{
    // A walk-in has no admission number to search by, so the list is read for "CASH". The heading
    // of column 2 is changed after the load, so whatever the load wrote in that cell does not
    // replace it.
    assessments::loadAssessmentList(*mshflexList, *txtMessage, *cmdOption[1], QStringLiteral("CASH"), true);
    // The walk-ins are told apart by their names.
    mshflexList->setTextMatrix(0, 2, QStringLiteral("Name"));
}

void frmAssessmentEntry::mshflexList_Click()
{
    // Any click on the list enables the first button, whichever row it hits; the second is left to
    // pickPostedRow, which gets the list to judge by.
    cmdOption[0]->setEnabled(true);
    charging::pickPostedRow(*mshflexList, *cmdOption[1]);
}

void frmAssessmentEntry::save()
{
    assessments::SaveWalkInAssessment(*this);
}

void frmAssessmentEntry::reprint()
{
    assessments::ReprintWalkInAssessment(*this);
}

void frmAssessmentEntry::revoke()
{
    assessments::RevokeWalkInAssessment(*this);
}

QWidget *frmAssessmentEntry::firstBox() const
{
    return txtName;
}

bool frmAssessmentEntry::eventFilter(QObject *watched, QEvent *event)
{
    // Enter in the name moves on once there is a name.
    if (watched == txtName && event->type() == QEvent::KeyPress) {
        // The cast is valid because the event type was tested first. Qt reports the main Enter key
        // as Key_Return and the keypad's as Key_Enter, so both are checked.
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // Enter is swallowed even when the name is empty: the cursor then stays in the box and
            // the key goes no further. The text is not trimmed, so blanks alone count as a name.
            if (!txtName->text().isEmpty())
                focusNextChild();
            return true;
        }
    }
    // Everything else, including other keys typed in the name, must still reach the base window's
    // filter.
    return AssessmentWindow::eventFilter(watched, event);
}

namespace assessments {

void OpenAssessmentEntry()
{
    // The codes are read before the window is fetched, so a query that throws leaves an open
    // window and its departments untouched. Departments and department code are in place before
    // the window is shown. The title set here replaces the constructor's.
    guarded([] {
        QList<std::pair<QString, QString>> departments;
        for (db::Recordset rs = sqlconnection().call(QStringLiteral("STATION..sp_DR_ChargingCodes")); !rs.eof(); rs.moveNext())
            departments.append({rs.text(QStringLiteral("RevenueID")), rs.text(QStringLiteral("ItemName"))});
        frmAssessmentEntry &window = ui::window<frmAssessmentEntry>();
        window.setDepartments(departments);
        window.lblDeptCode->setText(session().DepartmentCode);
        window.setWindowTitle(QStringLiteral("ASSESSMENT ENTRY"));
        ui::showModeless(&window);
    });
}

} // namespace assessments
