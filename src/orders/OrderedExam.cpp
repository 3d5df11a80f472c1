/*
 * Builds an order row from a ticked list item and puts such a row's answers back into words. The
 * answers and patient tags come from shared values, so orderedExam has to run after the remarks
 * dialog is answered and before those values change for another exam. Amount, section and portable
 * are left empty for the caller.
 */
#include "orders/OrderedExam.h"

#include "orders/frmRemarks.h"
#include "services/checks/CheckValues.h"

namespace orders {

OrderLine orderedExam(const QString &itemText, const QString &dept, const QString &code, const QString &listName, int index)
{
    const RemarksValues &answers = remarksValues();
    OrderLine line;
    line.dept = dept;
    line.code = code;
    // Cut first, then trimmed, so the result can be shorter than 45 characters; the uncut text is
    // kept in `string`.
    line.description = itemText.left(45).trimmed();
    line.qty = QStringLiteral("1");
    line.stat = answers.ExamStatFlag;
    line.remarks = answers.ExamRemarks;
    line.list = listName;
    line.string = itemText;
    line.index = QString::number(index);
    line.specimen = checkValues().SpecimenCode;
    line.transplant = checkValues().TransplantID;
    line.dialysis = checkValues().DialysisID;
    line.amPickUp = answers.AMPickUp ? QStringLiteral("1") : QStringLiteral("0");
    line.reason = answers.ProcedureReason;
    return line;
}

// Stat "Y", remarks "FASTING" and AM pick-up "1" give "Stat, Remarks: FASTING, In AM Pick UP";
// blank answers are left out, but the priority is always named.
ui::TypedEntry answersOf(const OrderLine &line)
{
    // In the remarks dialog's own words.
    QStringList answers{line.stat.trimmed() == QLatin1String("Y") ? QStringLiteral("Stat") : QStringLiteral("Routine")};
    if (!line.remarks.trimmed().isEmpty())
        answers << QStringLiteral("Remarks: ") + line.remarks.trimmed();
    if (!line.reason.trimmed().isEmpty())
        answers << QStringLiteral("Reason of Procedure: ") + line.reason.trimmed();
    if (line.amPickUp.trimmed() == QLatin1String("1"))
        answers << QStringLiteral("In AM Pick UP");
    if (line.portable.trimmed() == QLatin1String("1"))
        answers << QStringLiteral("Use Portable Machine");
    // The code stands in for a blank description, so the entry still names its exam.
    const QString exam = line.description.trimmed().isEmpty() ? line.code.trimmed() : line.description.trimmed();
    return {exam, answers.join(QStringLiteral(", "))};
}

}   // namespace orders
