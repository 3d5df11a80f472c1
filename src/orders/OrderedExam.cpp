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

}   // namespace orders

namespace orders {

namespace {

QString examKey(const QString &dept, const QString &code)
{
    return dept.trimmed().toUpper() + QLatin1Char('|') + code.trimmed().toUpper();
}

}   // namespace

void AnsweredBefore::keep(const QList<OrderLine> &lines)
{
    for (const OrderLine &line : lines) {
        EarlierRemarks answers;
        answers.stat = line.stat.trimmed() == QLatin1String("Y");
        answers.remarks = line.remarks;
        answers.reason = line.reason;
        answers.amPickUp = line.amPickUp.trimmed() == QLatin1String("1");
        answers.portable = line.portable.trimmed() == QLatin1String("1");
        m_byExam.insert(examKey(line.dept, line.code), answers);
    }
}

std::optional<EarlierRemarks> AnsweredBefore::of(const QString &dept, const QString &code) const
{
    const auto found = m_byExam.constFind(examKey(dept, code));
    if (found == m_byExam.cend())
        return std::nullopt;
    return *found;
}

}   // namespace orders
