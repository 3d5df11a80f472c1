#pragma once

// The demo mother with medicines and supplies issued to her: 5 oxytocin
// (10001) and 2 cefazolin (10004) on slip C900D, 3 gloves (20001) on C901D;
// an issued-items list that picks from a script.

#include "../WardRequestsFixture.h"

#include "platform/ui/EntryGrid.h"
#include "platform/ui/FlexGrid.h"
#include "ward_requests/frmReturn.h"
#include "wider/clsIssuedMedicines.h"

#include <QLineEdit>

namespace wardtest {

// Chooses the issued line whose code comes next in `picks` ("" or an
// unknown code: closed without a choice).
class ScriptedIssuedItems : public clsIssuedMedicines {
public:
    QStringList picks;
    QStringList titles;

protected:
    int chooseLine(const QList<IssuedLine> &lines, const QString &title) override
    {
        titles << title;
        const QString code = picks.isEmpty() ? QString() : picks.takeFirst();
        for (int i = 0; i < lines.size(); ++i)
            if (lines.at(i).code == code)
                return i;
        return -1;
    }
};

// The return window's test: an issued-items list of kind `Issued` installed
// as the program's (the patient card comes with the registry components),
// and the window opened as the menu opens it.
template <class Issued>
class ReturnWindowTest : public WardRequestTest {
protected:
    void SetUp() override
    {
        WardRequestTest::SetUp();
        issued.setConnection(&conn());
        session().IssuedMedicines = &issued;
        reports->toEngine = false;
    }
    void TearDown() override
    {
        ui::UnloadAllForms();
        session().IssuedMedicines = nullptr;
        WardRequestTest::TearDown();
    }

    frmReturn &openReturn(bool supplies = false, const QString &idNum = QStringLiteral("400101"))
    {
        frmReturn &window = ui::window<frmReturn>();
        window.isCSRMode = supplies;
        window.ReturnOrAdjustment = frmReturn::PostReturned;   // as the menu opens it
        window.PatientID = idNum;
        window.show();
        return window;
    }

    Issued issued;
};

class ReturnTest : public ReturnWindowTest<ScriptedIssuedItems> {
protected:
    void SetUp() override
    {
        ReturnWindowTest::SetUp();
        issue(QStringLiteral("C900D"), QStringLiteral("10001"), 5, 250, QStringLiteral("20"), QStringLiteral("PH"));
        issue(QStringLiteral("C900D"), QStringLiteral("10004"), 2, 760, QStringLiteral("20"), QStringLiteral("PH"));
        issue(QStringLiteral("C901D"), QStringLiteral("20001"), 3, 135, QStringLiteral("21"), QStringLiteral("CS"));
        validations->always(QStringLiteral("N002"));
        setting("PATIENT_DATA..tbHospitalInfo", "IsAllowSupervisorCodeForCancellationOfCharges", 0);
    }

    void issue(const QString &slip, const QString &code, double quantity, double amount, const QString &location,
               const QString &revenue)
    {
        exec(QStringLiteral("INSERT INTO INVENTORY..tbInvStockCard (HospNum, IDNum, ItemID, TransDate, RefNum, Quantity, "
                            "Amount, LocationID, RevenueID) VALUES ('400001', '400101', ?, GETDATE(), ?, ?, ?, ?, ?)"),
             {code, slip, quantity, amount, location, revenue});
    }

    // Picks `code` into the current line and types the quantity returned.
    void pickAndReturn(frmReturn &window, const QString &code, const QString &quantity)
    {
        issued.picks << code;
        window.cmdEntry_Click();
        window.txtEntry->setText(quantity);
        window.txtEntry_KeyDown(Qt::Key_Return);
    }
    QString cell(frmReturn &window, int row, int col) { return window.flexMSEntry->TextMatrix(row, col); }
};

}   // namespace wardtest
