// The request-entry popup's item handler: Enter on a code looks the
// examination up, prices, checks and asks its remarks; Enter on the
// quantity checks it against the examination's maximum; the navigation keys
// move the editor.

#include "orders/ExamPrice.h"
#include "orders/frmRemarks.h"
#include "orders/request/frmRequest.h"
#include "platform/ui/EntryGrid.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Prompts.h"
#include "services/Globals.h"
#include "services/Parameters.h"
#include "services/ProgramState.h"
#include "services/charging/Decimal.h"
#include "services/checks/CatalogueLookups.h"
#include "services/checks/CheckValues.h"
#include "services/checks/PatientChecks.h"
#include "services/checks/ProfileGrid.h"
#include "services/checks/RateLetter.h"
#include "services/checks/RequestChecks.h"
#include "services/pickers/Pickers.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <optional>

namespace orders {

namespace {

using charging::Decimal;

bool isImaging(const QString &dept)
{
    return dept == QLatin1String("XR") || dept == QLatin1String("US");
}

// The same three departments for which maximumQuantity looks up a limit; the two must stay in
// step.
bool hasQuantity(const QString &dept)
{
    return dept == QLatin1String("LB") || isImaging(dept);
}

// What the code search picked for a department: its record's code,
// description, section and rates.
struct PickedExam {
    QString code;
    QString description;
    QString section;
    // Points into the CodeSearchRecords given to searchExam, so those records must outlive the
    // PickedExam.
    const RatedRecord *rates = nullptr;
    char lastRate = 'H';   // the last rate letter the department's catalogue prices
};

// Turns the department into a search kind, runs the search and reads the record belonging to that
// kind. An empty result means that the search returned nothing to use.
std::optional<PickedExam> searchExam(const QString &dept, const QString &typed, CodeSearchRecords &records)
{
    int kind = 21;
    if (dept == QLatin1String("XR"))
        kind = 29;
    else if (dept == QLatin1String("LB"))
        kind = 18;
    else if (dept == QLatin1String("US"))
        kind = 27;
    // Kind 21 serves all departments without a kind of their own, so the department code is passed
    // along to narrow it; XR, LB and US need no section.
    const std::optional<QString> section = kind == 21 ? std::optional<QString>(dept) : std::nullopt;
    if (!pickers::searchCode(typed, kind, section, records))
        return std::nullopt;
    switch (kind) {
    case 29:
        return PickedExam{records.XrayExamRecord.ResultCode, records.XrayExamRecord.XrayExam, QString(),
                          &records.XrayExamRecord, 'F'};
    case 18:
        // Only laboratory exams bring a section, which codeEntered copies into the grid.
        return PickedExam{records.LabExamRecord.ResultCode, records.LabExamRecord.LabExam,
                          records.LabExamRecord.LabSectionID, &records.LabExamRecord, 'F'};
    case 27:
        return PickedExam{records.UltrasoundRecord.ResultCode, records.UltrasoundRecord.UltraExam, QString(),
                          &records.UltrasoundRecord, 'F'};
    default:
        return PickedExam{records.OtherRevenueRecord.ResultCode, records.OtherRevenueRecord.OtherRevenue, QString(),
                          &records.OtherRevenueRecord, 'H'};
    }
}

// The rate of the patient's letter, when the department prices it.
std::optional<QString> rateOf(const PickedExam &exam, const QString &letter)
{
    // Ordered from A to H so that a letter's distance from A is its index: C gives 2, which is
    // RateC.
    static constexpr QString RatedRecord::*rates[] = {&RatedRecord::RateA, &RatedRecord::RateB, &RatedRecord::RateC,
                                                      &RatedRecord::RateD, &RatedRecord::RateE, &RatedRecord::RateF,
                                                      &RatedRecord::RateG, &RatedRecord::RateH};
    // The upper bound is the department's own. Letter G is priced for the kind 21 departments,
    // whose last letter is H, but yields nothing for XR, which ends at F. The check also keeps the
    // index within the table.
    if (letter.size() != 1 || letter.at(0) < QLatin1Char('A') || letter.at(0) > QLatin1Char(exam.lastRate))
        return std::nullopt;
    return exam.rates->*rates[letter.at(0).unicode() - 'A'];
}

// The largest quantity of an exam that may be ordered; none for the
// departments whose quantity is always one.
std::optional<double> maximumQuantity(const QString &dept, const QString &code)
{
    if (dept == QLatin1String("LB"))
        return GetLabExamMaxQty(code);
    if (dept == QLatin1String("XR"))
        return GetXrayExamMaxQty(code);
    if (dept == QLatin1String("US"))
        return GetUltrasoundExamMaxQty(code);
    return std::nullopt;
}

QString flag(bool set)
{
    return set ? QStringLiteral("1") : QStringLiteral("0");
}

}   // namespace

// Enter stores or checks the current cell and then moves on; other keys only move the editor. A
// handler that returns false skips the move, so the editor is not advanced past a refused entry.
void frmRequest::txtEntry_KeyDown(int key)
{
    guarded([&] {
        if (key != Qt::Key_Return) {
            m_entry->navigate(key);
            return;
        }
        const int row = m_entry->Row();
        const int col = m_entry->Col();
        switch (col) {
        case ReqCode:
            if (!codeEntered(row))
                return;
            break;
        case ReqQty:
            if (!quantityEntered(row))
                return;
            break;
        case ReqStat:
        case ReqRemarks:
            // STAT and remarks are taken as typed, replacing what the remarks dialog had put
            // there.
            mshflexEntry->setTextMatrix(row, col, txtEntry->text());
            break;
        default:
            break;
        }
        m_entry->advanceAfterEnter(col);
    });
}

// Runs in a fixed order: search, drop the old exam, fill and price the row, check it, then ask the
// remarks. The row is filled before the checks, so a refusal has to empty it again. True means the
// remarks were given and the editor may advance.
bool frmRequest::codeEntered(int row)
{
    const QString dept = txtDept->text().trimmed();
    CodeSearchRecords records;
    const std::optional<PickedExam> exam = searchExam(dept, txtEntry->text().trimmed(), records);
    // Leaving here, before anything is cleared, keeps the row's earlier exam when the search
    // brings no result.
    if (!exam)
        return false;

    // The row's earlier exam goes, with the profile members it brought and
    // its price: a new code is priced afresh or not at all.
    RemoveProfileRows(mshflexEntry->TextMatrix(row, ReqCode).trimmed(), *mshflexProfileList);
    for (int c : {ReqAmount, ReqUnitRate, ReqAnswered})
        mshflexEntry->setTextMatrix(row, c, QString());

    // The editor gets the code found in place of the typed letters, because the checks below read
    // the code from it.
    txtEntry->setText(exam->code);
    mshflexEntry->setTextMatrix(row, ReqCode, exam->code);
    mshflexEntry->setTextMatrix(row, ReqDescription, exam->description);
    const QString idNum = m_target.header.txtId;
    const std::optional<QString> rate =
        rateOf(*exam, GetPatientRateLetter(idNum, m_target.patient.PatientType, m_target.header.txtRoom));
    if (rate) {
        QString amount = *rate;
        // The surcharge needs a price to work on; an empty one is left empty so that the amount
        // check below refuses the exam.
        if (!amount.isEmpty() && Parameters().AllowInternationalRate() && IsInternationalPatient(idNum))
            amount = withInternationalSurcharge(amount);
        mshflexEntry->setTextMatrix(row, ReqAmount, amount);
        // The unit price is kept apart because quantityEntered overwrites the amount with a total.
        mshflexEntry->setTextMatrix(row, ReqUnitRate, amount);
    }
    if (dept == QLatin1String("LB"))
        mshflexEntry->setTextMatrix(row, ReqSection, exam->section);
    mshflexEntry->setTextMatrix(row, ReqQty, QStringLiteral("1"));
    mshflexEntry->setTextMatrix(row, ReqStat, QStringLiteral("N"));

    // Empties the editor and the given columns. The ranges passed in end before the unit price and
    // the answered mark, hence the second clearing; a leftover mark would let accept_ take the row
    // as finished.
    const auto refuse = [&](int fromCol, int toCol) {
        txtEntry->clear();
        clearRow(row, fromCol, toCol);
        clearRow(row, ReqUnitRate, ReqAnswered);
        return false;
    };
    if (m_entry->Check_Code(txtEntry->text())) {
        prompts::exclamation(QStringLiteral("Can't Request the Same Examination!"));
        return refuse(ReqCode, ReqAMPickUp);
    }
    if (m_entry->Check_Code_Exist(txtEntry->text())) {
        prompts::exclamation(QStringLiteral("Examination is already in the Orders List!"));
        return refuse(ReqCode, ReqAMPickUp);
    }
    // Empty when the patient's letter is not priced for this department or the catalogue's rate is
    // itself empty.
    if (mshflexEntry->TextMatrix(row, ReqAmount).isEmpty()) {
        prompts::exclamation(QStringLiteral("Cannot charge examination with Zero(0) amount."));
        return refuse(ReqNumber, ReqReason);
    }
    const QString code = mshflexEntry->TextMatrix(row, ReqCode).trimmed();
    if (IsExamPending(idNum, code, dept) || CheckExamProcessedToday(idNum, code, dept))
        return refuse(ReqCode, ReqAMPickUp);

    // Pressing Enter again on a profile repeats the whole method. RemoveProfileRows near the top
    // then drops the members loaded by the earlier pass, so they are not listed twice.
    if (dept == QLatin1String("LB")) {
        if (LoadProfileList(txtEntry->text().trimmed(), *mshflexProfileList)) {
            // Exams that the profile holds leave the popup or the order list;
            // the profile's row waits for another Enter.
            if (IsOrderedExamInProfile(*mshflexProfileList, *mshflexEntry, 1)) {
                // Removing rows can shift the profile's own row, so it is found again by its code.
                // If exam A is in row 1 and a profile holding A in row 2, A goes and the profile
                // moves up to row 1.
                m_entry->changeRows([&] {
                    RemoveProfileExamsFromOrders(*mshflexProfileList, *mshflexEntry, 1);
                    return mshflexEntry->findRow(ReqCode, code, Qt::CaseSensitive);
                });
                return false;
            }
            // Reached only when the popup itself holds none of the members. If both lists hold
            // one, the first Enter clears the popup, the second the order list, and the third goes
            // on to the remarks.
            if (m_target.orders
                && IsOrderedExamInProfile(*mshflexProfileList, *m_target.orders, ChartOrderCodeColumn)) {
                RemoveProfileExamsFromOrders(*mshflexProfileList, *m_target.orders, ChartOrderCodeColumn,
                                             m_target.laboratoryList);
                return false;
            }
        } else if (IsExamInProfileList(code, *mshflexProfileList)
                   || (m_target.profiles && IsExamInProfileList(code, *m_target.profiles))) {
            // The code brought no profile, but a profile in the popup or the chart already
            // includes it, so ordering it alone would repeat it.
            return refuse(ReqCode, ReqAMPickUp);
        }
    }

    if (!answerRemarks(row, dept)) {
        // Escape in the remarks abandons the exam, and the members its
        // profile brought.
        RemoveProfileRows(code, *mshflexProfileList);
        return refuse(ReqCode, ReqReason);
    }
    // Departments without a typed quantity keep the columns that Form_Activate set.
    if (hasQuantity(dept))
        setQuantityColumnFor(dept, mshflexEntry->TextMatrix(row, ReqCode));
    return true;
}

// Asks the remarks for the row's exam and copies the answers into its cells. False means the
// dialog was abandoned, and at that point no cell has been changed.
bool frmRequest::answerRemarks(int row, const QString &dept)
{
    frmRemarks &dialog = remarks();
    const bool laboratory = dept == QLatin1String("LB");
    dialog.PatientID = m_target.header.txtId;
    if (laboratory) {
        dialog.ExamID = mshflexEntry->TextMatrix(row, ReqCode).trimmed();
        dialog.DeptID = dept;
    } else if (isImaging(dept) || dept == QLatin1String("MI") || dept == QLatin1String("MR")) {
        dialog.DeptID = dept;
    }
    // Set in both directions, since the same dialog object is used again for later exams.
    dialog.lblSpecimen[1]->setEnabled(laboratory);
    dialog.cmdSpecimen->setEnabled(laboratory);
    if (!dialog.ask())
        return false;

    // The answers come back through two shared objects, this one and checkValues(), so they are
    // copied into the row before another exam is asked about.
    const RemarksValues &answers = remarksValues();
    QString remarksText = answers.ExamRemarks;
    // Line breaks become spaces so the remarks stay on one line in the grid; a carriage return
    // followed by a line feed leaves two spaces.
    remarksText.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    mshflexEntry->setTextMatrix(row, ReqStat, answers.ExamStatFlag);
    mshflexEntry->setTextMatrix(row, ReqRemarks, remarksText);
    mshflexEntry->setTextMatrix(row, ReqSpecimen, checkValues().SpecimenCode);
    mshflexEntry->setTextMatrix(row, ReqTransplant, checkValues().TransplantID);
    mshflexEntry->setTextMatrix(row, ReqDialysis, checkValues().DialysisID);
    mshflexEntry->setTextMatrix(row, ReqAMPickUp, flag(answers.AMPickUp));
    mshflexEntry->setTextMatrix(row, ReqPortable, flag(answers.UsePortableMachine));
    mshflexEntry->setTextMatrix(row, ReqReason, answers.ProcedureReason);
    // Without this mark accept_ refuses the row as having no remarks.
    mshflexEntry->setTextMatrix(row, ReqAnswered, QStringLiteral("1"));
    return true;
}

// A maximum of 5 opens the quantity for typing; a maximum of 1, or none, leaves it exempt with the
// 1 already in the cell.
void frmRequest::setQuantityColumnFor(const QString &dept, const QString &code)
{
    const std::optional<double> maximum = maximumQuantity(dept, code);
    m_entry->setExemptColumns(maximum && *maximum > 1 ? QList<int>{ReqDescription, ReqAmount, ReqSection}
                                                      : QList<int>{ReqDescription, ReqQty, ReqAmount, ReqSection});
}

// Checks the typed quantity against the exam's maximum, then stores it and the new total. Where
// there is no maximum the row is left as it is and the editor moves on.
bool frmRequest::quantityEntered(int row)
{
    const QString dept = Department.trimmed();
    const std::optional<double> maximum = maximumQuantity(dept, mshflexEntry->TextMatrix(row, ReqCode));
    if (!maximum)
        return true;
    const Decimal quantity = Decimal::leading(txtEntry->text());
    const Decimal most = Decimal::fromDouble(*maximum);
    // A count of examinations: ".5" would bill half of one.
    const bool whole = quantity.rounded(0) == quantity;
    // With a maximum of 5, 3 is accepted while 0, 6 and 2.5 are refused.
    if (!quantity.isPositive() || most < quantity || !whole) {
        prompts::show(QStringLiteral("Quantity should be > 0 and <= ") + QLatin1Char(' ') + most.toText()
                          + QLatin1Char('!'),
                      prompts::Buttons::Ok, prompts::Icon::None, QString());
        // Puts the editor back on the quantity cell after the message, and the false result keeps
        // it from advancing.
        m_entry->EnterCell();
        return false;
    }
    mshflexEntry->setTextMatrix(row, ReqQty, quantity.rounded(0).toText());
    // The price of one times the quantity: a second quantity starts again
    // from the looked-up price.
    const QString unit = mshflexEntry->TextMatrix(row, ReqUnitRate);
    // At a unit price of 150, a quantity of 3 gives 450, and changing it to 2 gives 300, not twice
    // 450. The amount stands in only when no unit price was stored.
    const Decimal price = Decimal::leading(unit.isEmpty() ? mshflexEntry->TextMatrix(row, ReqAmount) : unit);
    mshflexEntry->setTextMatrix(row, ReqAmount, (price * quantity).toText());
    return true;
}

}   // namespace orders
