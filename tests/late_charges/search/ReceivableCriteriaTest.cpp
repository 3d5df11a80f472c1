// The receivable search finds its stays through an index for every criterion
// the nurse can type, and lists the same rows, in the same order, as the
// search did when it read every admission and visit of the hospital.

#include "LateChargeFixture.h"

#include "late_charges/frmRecievable.h"
#include "late_charges/frmSearchRecievable.h"
#include "platform/db/Connection.h"
#include "platform/db/ProcedureScript.h"
#include "platform/ui/FlexGrid.h"
#include "support/HistoryReads.h"
#include "support/HospitalRows.h"
#include "support/TestSupport.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>


using namespace latetest;

namespace {

// The search as it was: one statement whose empty texts are no criterion,
// which reads every stay to find the few.
const char *const EarlierSearch = R"(-- params: @PatientType, @LastName, @HospNum, @IDNum
SELECT p.HospNum AS [Hospital #], p.IDNum AS [Admission #],
       CONCAT(RTRIM(m.LastName), ', ', RTRIM(m.FirstName), ' ', RTRIM(ISNULL(m.MiddleName, ''))) AS [Patient Name],
       CONVERT(varchar(10), p.AdmDate, 101) AS [Admission Date],
       CONVERT(varchar(10), p.DcrDate, 101) AS [Discharged Date],
       CONVERT(varchar(10), p.BillingDate, 101) AS [Billing Date]
  FROM PATIENT_DATA..tbPatient p
  JOIN PATIENT_DATA..tbMaster m ON m.HospNum = p.HospNum
 WHERE @PatientType = 'A' AND p.DcrDate IS NOT NULL AND p.InvoiceDate IS NULL
   AND (@LastName = ''
        OR m.LastName LIKE CONCAT(REPLACE(REPLACE(REPLACE(REPLACE(@LastName, '\', '\\'),
                                  '%', '\%'), '_', '\_'), '[', '\['), '%') ESCAPE '\')
   AND (@HospNum = '' OR p.HospNum = @HospNum)
   AND (@IDNum = '' OR p.IDNum = @IDNum)
UNION ALL
SELECT o.HospNum, o.IDNum,
       CONCAT(RTRIM(m.LastName), ', ', RTRIM(m.FirstName), ' ', RTRIM(ISNULL(m.MiddleName, ''))),
       CONVERT(varchar(10), o.AdmDate, 101),
       CONVERT(varchar(10), o.DcrDate, 101),
       CONVERT(varchar(10), o.BillingDate, 101)
  FROM PATIENT_DATA..tbOutPatient o
  JOIN PATIENT_DATA..tbMaster m ON m.HospNum = o.HospNum
 WHERE @PatientType = 'O' AND o.DcrDate IS NOT NULL AND o.InvoiceDate IS NULL
   AND (@LastName = ''
        OR m.LastName LIKE CONCAT(REPLACE(REPLACE(REPLACE(REPLACE(@LastName, '\', '\\'),
                                  '%', '\%'), '_', '\_'), '[', '\['), '%') ESCAPE '\')
   AND (@HospNum = '' OR o.HospNum = @HospNum)
   AND (@IDNum = '' OR o.IDNum = @IDNum)
 ORDER BY 3, 2)";

// Types `text` key by key, a letter beyond ASCII as a keyboard sends it.
void typeKeys(QLineEdit *box, const QString &text)
{
    // QTest::keyClicks serves the ASCII characters. A letter beyond them goes out as an event with
    // its own text and the code of its capital, which is how Qt numbers the Latin-1 letter keys:
    // "ñ" (U+00F1) is sent as key U+00D1 with the text "ñ".
    for (const QChar ch : text) {
        if (ch.unicode() < 0x80)
            QTest::keyClicks(box, QString(ch));
        else
            QTest::sendKeyEvent(QTest::Click, box, Qt::Key(ch.toUpper().unicode()), QString(ch), Qt::NoModifier);
    }
}

// Adds stays to those of LateChargeTest so that each criterion has rows to find and rows to leave
// out, and keeps the earlier statement at hand as the measure for the window's list.
class ReceivableCriteriaTest : public LateChargeTest {
protected:
    // The base fixture goes first: admission 700121 below belongs to hospital number 700001, which
    // is not among the mothers added here.
    void SetUp() override
    {
        LateChargeTest::SetUp();
        // Names with blanks, wildcards, a letter beyond ASCII and no middle
        // name; stays discharged or not, billed or not, invoiced or not.
        const QDateTime admitted(QDate(2026, 3, 1), QTime(8, 0)), discharged(QDate(2026, 3, 4), QTime(8, 0));
        // Billing is no condition of the earlier search. It only decides whether the Billing Date
        // column of a listed row holds a date.
        const QDateTime billed(QDate(2026, 3, 4), QTime(9, 0));
        // The names are close to each other on purpose: "DE " must find DE LEON alone, while "DE"
        // finds DELA CRUZ and DEL ROSARIO too. "LIM%X", "L_MOS" and "[L]IMA" hold the characters
        // that LIKE would read as wildcards.
        const struct {
            const char *hospNum, *lastName, *middleName;
        } mothers[] = {{"700011", "DE LEON", "A"}, {"700012", "DELA CRUZ", "B"}, {"700013", "PEÑA", "C"},
                       {"700014", "LIM%X", "D"},   {"700015", "L_MOS", "E"},      {"700016", "[L]IMA", "F"},
                       {"700017", "DEL ROSARIO", nullptr}};
        // The hospital number serves as the account number too. Last names are read as UTF-8 for
        // the sake of "PEÑA".
        for (const auto &m : mothers)
            testsupport::addMother(conn(), {.hospNum = m.hospNum, .lastName = QString::fromUtf8(m.lastName),
                                            .firstName = "ANA", .middleName = m.middleName ? m.middleName : QString(),
                                            .account = m.hospNum});
        // The helper was given an empty text for this mother. Her middle name is set to NULL here
        // so that the search has to build a patient name from a missing one.
        exec(QStringLiteral("UPDATE PATIENT_DATA..tbMaster SET MiddleName = NULL WHERE HospNum = '700017'"));
        // Eight of these ten can be listed. Mother 700012 has one stay of each kind: 700112 is
        // listed, 700122 is invoiced and 700132 is not discharged, so her name or number must
        // bring up the first alone.
        const struct {
            const char *idNum, *hospNum;
            bool discharged, billed, invoiced;
        } admissions[] = {{"700111", "700011", true, true, false},  {"700112", "700012", true, false, false},
                          {"700122", "700012", true, true, true},   {"700132", "700012", false, false, false},
                          {"700113", "700013", true, true, false},  {"700114", "700014", true, true, false},
                          {"700115", "700015", true, false, false}, {"700116", "700016", true, true, false},
                          {"700117", "700017", true, true, false},  {"700121", "700001", true, false, false}};
        // All admissions share one admission date and room, so only the three flags and the mother
        // set them apart.
        for (const auto &a : admissions) {
            testsupport::addAdmission(conn(), {.idNum = a.idNum, .hospNum = a.hospNum, .admitted = admitted, .room = "R-A",
                                               .account = a.hospNum, .billingDate = a.billed ? QVariant(billed) : QVariant(),
                                               .dischargeDate = a.discharged ? QVariant(discharged) : QVariant(),
                                               .patientType = "I"});
            // The invoice date is written by an update once the admission's row is there, and only
            // for 700122.
            if (a.invoiced)
                exec(QStringLiteral("UPDATE PATIENT_DATA..tbPatient SET InvoiceDate = '2026-03-08 10:00:00' WHERE IDNum = ?"),
                     {a.idNum});
        }
        // Of these visits 700211B and 700213B can be listed. 700212B is invoiced and 700222B has
        // no discharge date, and both belong to mother 700012.
        const struct {
            const char *idNum, *hospNum, *dischargeDate, *invoiceDate;
        } visits[] = {{"700211B", "700011", "2026-03-02 12:00:00", nullptr},
                      {"700212B", "700012", "2026-03-02 12:00:00", "2026-03-06 10:00:00"},
                      {"700222B", "700012", nullptr, nullptr},
                      {"700213B", "700013", "2026-03-03 12:00:00", nullptr}};
        for (const auto &v : visits) {
            testsupport::addVisit(conn(), {.idNum = v.idNum, .hospNum = v.hospNum, .admitted = admitted,
                                           .account = v.hospNum, .patientType = "O"});
            // Both dates are written for each visit, a null pointer as a null value, so the row
            // does not depend on what the helper stored in these columns.
            exec(QStringLiteral("UPDATE PATIENT_DATA..tbOutPatient SET DcrDate = ?, InvoiceDate = ? WHERE IDNum = ?"),
                 {v.dischargeDate ? QVariant(QString::fromLatin1(v.dischargeDate)) : QVariant(),
                  v.invoiceDate ? QVariant(QString::fromLatin1(v.invoiceDate)) : QVariant(), v.idNum});
        }
    }

    // The rows of the earlier search for what the window sent.
    QList<QStringList> earlierRows(const QVariantList &arguments)
    {
        // The script's "params" line sets the order of the arguments: patient type, last name,
        // hospital number, admission number. The caller must pass them in that order.
        const db::ProcedureScript script = db::ProcedureScript::parse(QString::fromUtf8(EarlierSearch));
        // The UNION ALL makes the whole search a single statement. The reference points into
        // `script`, which must therefore live as long as it is used.
        const db::ProcedureScript::Statement &statement = script.statements.first();
        const db::Recordset rs = conn().query(statement.sql, db::ProcedureScript::bound(statement, arguments));
        QList<QStringList> rows;
        for (int r = 0; r < rs.rowCount(); ++r) {
            QStringList row;
            // Values are turned into text because they are compared with the cells of a grid. The
            // rows keep the order of the statement, by patient name and then admission number.
            for (int c = 0; c < rs.fieldCount(); ++c)
                row << db::Recordset::toText(rs.valueAt(r, c));
            rows << row;
        }
        return rows;
    }
};

// Each case types its criteria into the real search window and then checks three things: the
// number of rows, the same rows in the same order as the earlier statement, and no full read of a
// table.
TEST_F(ReceivableCriteriaTest, EveryCriterionListsTheRowsOfTheEarlierSearchFoundThroughAnIndex)
{
    struct Case {
        const char *name;
        bool inPatients;
        // The positions are those of txtSearch; an empty text leaves its box empty.
        const char *typed[3];   // last name, hospital number, admission number
        // Counted by hand from the fixture's rows, so that two searches that are wrong in the same
        // way do not pass.
        int listed;             // rows the search lists
    };
    // With nothing typed, the ten admissions are the eight from SetUp and two from the base
    // fixture. "DE" lists 700111, 700112 and 700117; among the visits it lists 700211B alone, as
    // the two of 700012 are invoiced or not discharged.
    const Case cases[] = {
        {"nothing typed: every admission not invoiced", true, {"", "", ""}, 10},
        {"nothing typed: every visit not invoiced", false, {"", "", ""}, 3},
        {"a last name's beginning", true, {"lim", "", ""}, 4},
        {"a typed %", true, {"LIM%", "", ""}, 1},
        {"a % alone", true, {"%", "", ""}, 0},
        {"a typed _", true, {"L_M", "", ""}, 1},
        {"a typed [", true, {"[L]IM", "", ""}, 1},
        {"a name of two words", true, {"DE ", "", ""}, 1},
        {"the beginning of several names", true, {"DE", "", ""}, 3},
        {"a letter beyond ASCII", true, {"peñ", "", ""}, 1},
        {"a last name among the visits", false, {"DE", "", ""}, 1},
        {"a hospital number", true, {"", "700001", ""}, 2},
        {"a hospital number among the visits", false, {"", "700001", ""}, 1},
        {"the beginning of a hospital number", true, {"", "70000", ""}, 0},
        {"an admission number", true, {"", "", "700101"}, 1},
        {"a visit number", false, {"", "", "700201B"}, 1},
        {"a visit number among the admissions", true, {"", "", "700201B"}, 0},
        {"an invoiced admission", true, {"", "", "700102"}, 0},
        {"an invoiced visit", false, {"", "", "700212B"}, 0},
        {"an admission still in the house", true, {"", "", "700132"}, 0},
        {"last name and hospital number", true, {"LIMB", "700001", ""}, 2},
        {"last name and another's hospital number", true, {"LIMB", "700003", ""}, 0},
        {"hospital and admission numbers", true, {"", "700012", "700112"}, 1},
        {"last name and admission number", true, {"DE", "", "700111"}, 1},
        {"another last name and an admission number", true, {"X", "", "700111"}, 0},
    };
    frmRecievable &window = openWindow();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        int statementsSent = 0;
        QStringList fullReads;
        QVariantList arguments;
        QList<QStringList> listed;
        // The handler is set before the click that opens the dialog, and fills the variables above
        // by reference. They are declared inside the loop, so no case sees the results of the one
        // before.
        testsupport::onNextModal([&](QWidget *dialog) {
            auto *search = qobject_cast<frmSearchRecievable *>(dialog);
            ASSERT_NE(search, nullptr);
            search->optPatientType[c.inPatients ? 0 : 1]->click();
            // Return is pressed in the last box typed into, or in the last name's box when nothing
            // is typed. With hospital and admission numbers it is the third box.
            QLineEdit *last = search->txtSearch[0];
            for (int box = 0; box < 3; ++box) {
                search->txtSearch[box]->clear();
                if (*c.typed[box]) {
                    typeKeys(search->txtSearch[box], QString::fromUtf8(c.typed[box]));
                    last = search->txtSearch[box];
                }
            }
            // Read back from the boxes and not from the table of cases, so the earlier search gets
            // the text as the box holds it.
            arguments = {c.inPatients ? QStringLiteral("A") : QStringLiteral("O"), search->txtSearch[0]->text(), search->txtSearch[1]->text(),
                         search->txtSearch[2]->text()};
            // Made after the typing and just before Return, so that it covers the search itself.
            // The earlier statement runs after this handler has ended and is not counted.
            testsupport::HistoryReads reads(conn());
            QTest::keyClick(last, Qt::Key_Return);
            statementsSent = reads.statements();
            fullReads = reads.fullReads();
            const ui::FlexGrid &list = *search->mshflexList;
            // Row 0 holds the headings, and columns 1 to 6 stand for the six columns of the
            // earlier statement. A search without rows leaves a blank row, which is skipped by its
            // empty hospital number.
            for (int r = 1; r < list.Rows(); ++r) {
                QStringList row;
                for (int col = 1; col <= 6; ++col)
                    row << list.TextMatrix(r, col);
                if (!row.first().isEmpty())
                    listed << row;
            }
            // Leaves the dialog without choosing a patient, so the next case can open it again.
            search->Command2->click();
        });
        window.Command1[3]->click();

        EXPECT_EQ(listed.size(), c.listed);
        EXPECT_EQ(listed, earlierRows(arguments));
        // Without a statement sent, the empty list of full reads below would prove nothing, and a
        // case that expects no rows could pass without a search.
        ASSERT_GT(statementsSent, 0);
        EXPECT_EQ(fullReads, QStringList());
    }
}

} // namespace
