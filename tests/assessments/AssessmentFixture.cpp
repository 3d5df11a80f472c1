/*
 * Prepares the database and opens the cash assessment window for tests built on the pricing tests'
 * catalogue. SetUp adds the hospital and counter rows and registers the window's opener;
 * openWindow goes through that opener, so it works only between SetUp and TearDown. The typing
 * helpers feed the window's cell editor or the charge grid, and useSlipFormat rewrites the slip
 * settings and reloads them. count and scalar then read the database back for the expectations.
 */
#include "AssessmentFixture.h"

#include "assessments/AssessmentWindow.h"
#include "assessments/frmCashAssessment.h"
#include "orders/OpenCashAssessment.h"
#include "platform/db/Connection.h"
#include "platform/ui/WindowRegistry.h"
#include "services/Parameters.h"

#include <QLineEdit>
#include <QTest>

namespace assesstest {

void AssessmentTest::SetUp()
{
    PricingTest::SetUp();
    exec(QStringLiteral("INSERT INTO PATIENT_DATA..tbHospitalInfo (Company, IsShowAmount, IsPrintChargeSlip) VALUES ('H', 1, 1)"));
    exec(QStringLiteral("INSERT INTO STATION..tbDRChargeSlip (Chargeslip, IChargeSlip, OChargeSlip, AssessNum) VALUES (41, 11, 21, 41)"));
    validations->always(QStringLiteral("N001"));
    assessments::registerCashAssessmentWindow();
}

void AssessmentTest::TearDown()
{
    ui::unload<frmCashAssessment>();
    // Emptying the opener undoes the registration made in SetUp, so that a later test cannot open
    // this window through it by accident.
    orders::cashAssessmentOpener() = {};
    PricingTest::TearDown();
}

frmCashAssessment &AssessmentTest::openWindow(const QString &idNum)
{
    orders::CashAssessmentOpening opening;
    for (const char *code : {"DR", "OR", "OX", "MD", "PH", "CS"})
        opening.departments.append({QLatin1String(code), QString()});
    opening.departmentCode = QStringLiteral("DR");
    opening.caption = QStringLiteral("Cash Assessment Entry");
    opening.headerBoxes = {{QStringLiteral("txtId"), idNum},
                           {QStringLiteral("txtPno"), QStringLiteral("700001")},
                           {QStringLiteral("txtPatient"), QStringLiteral("LIMBAGA, TERESA A")},
                           {QStringLiteral("txtRoom"), QStringLiteral("R-A")}};
    orders::cashAssessmentOpener()(opening);
    return ui::window<frmCashAssessment>();
}

void AssessmentTest::typeIntoCell(AssessmentWindow &window, const QString &text)
{
    QLineEdit *editor = window.txtEntry;
    // In this static helper a failed ASSERT returns from the helper only; the calling test goes on
    // to its next line.
    ASSERT_TRUE(editor->isVisible()) << "no editor to type " << text.toStdString() << " into";
    // The old text is selected and deleted first, so that the typed text replaces it rather than
    // being added to it.
    editor->selectAll();
    QTest::keyClick(editor, Qt::Key_Backspace);
    QTest::keyClicks(editor, text);
    QTest::keyClick(editor, Qt::Key_Return);
}

void AssessmentTest::enterRow(charging::ChargeEntryGrid &grid, const QString &department, const QString &item,
                              const QString &quantity)
{
    for (const QString &text : {department, item, quantity}) {
        grid.setEditorText(text);
        grid.keyEnter();
    }
}

void AssessmentTest::useSlipFormat(const QString &format, bool fifteen, const QString &birFormat)
{
    // The whole table is emptied, so formats of an earlier call do not linger; a test that needs
    // other settings from it must insert them after this call.
    exec(QStringLiteral("DELETE FROM STATION..tbNurseSetup"));
    if (!format.isEmpty())
        exec(QStringLiteral("INSERT INTO STATION..tbNurseSetup (Field, value, status) VALUES ('CSlipFormat', ?, '1')"), {format});
    if (!birFormat.isEmpty())
        exec(QStringLiteral("INSERT INTO STATION..tbNurseSetup (Field, value, status) VALUES ('BirCSlipFormat', ?, '1')"),
             {birFormat});
    if (fifteen)
        exec(QStringLiteral("INSERT INTO STATION..tbNurseSetup (Field, value, status) VALUES ('FifteenCSlipFormat', '1', '1')"));
    // Loading comes last, so that it reads the rows just written.
    Parameters().LoadParameters();
}

int AssessmentTest::count(const char *fromWhere, const QVariantList &params)
{
    // The text is joined into the statement as it stands, a table name with an optional WHERE;
    // values belong in `params`, bound to its question marks.
    return scalar(QStringLiteral("SELECT COUNT(*) FROM ") + QLatin1String(fromWhere), params).toInt();
}

QVariant AssessmentTest::scalar(const QString &sql, const QVariantList &params)
{
    const db::Recordset rs = conn().query(sql, params);
    // A query without rows gives an invalid QVariant, which toInt() turns into 0.
    return rs.isEmpty() ? QVariant() : rs.valueAt(0, 0);
}

} // namespace assesstest
