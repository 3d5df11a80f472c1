/*
 * Answers questions about exams, items, rates and stock with one statement per lookup, sent
 * through openQuery or openProcedure; the first row, or the mere presence of a row, gives the
 * answer. A missing row turns into a default such as "", 0, 1 or false instead of an error.
 * GetLabExamSpecimen and LoadRevenueLocation also leave results in the shared checkValues(), where
 * the next call overwrites them. Errors of a statement pass to the caller, except in
 * IsPharmacyRevenue, which shows them and answers false.
 */
#include "CatalogueLookups.h"

#include "CheckSupport.h"
#include "CheckValues.h"
#include "platform/db/Connection.h"
#include "services/Globals.h"
#include "services/Parameters.h"
#include "services/ProgramState.h"

#include <QAbstractButton>

#include <cmath>
#include <limits>

using checks::Trim;
using checks::firstText;
using checks::openProcedure;
using checks::openQuery;

namespace {

// `none` stands in for a missing row only; a row whose field is Null reads as 0, so a statement
// that needs another default must supply it itself, as maxQuantity does with isnull(MaxQty,1).
double firstNumber(const db::Recordset &rs, const QString &field, double none)
{
    return rs.isEmpty() ? none : rs.numberAt(0, field);
}

// `tablePiece` is the From and Where part and must hold exactly one "?", which the trimmed exam
// code fills. An exam with both flags at 1 and a MaxQty of 5 gives 5; with either flag at 0 or
// Null it gives 1, whatever its MaxQty says.
double maxQuantity(const QString &tablePiece, const QString &ExamCode)
{
    const db::Recordset rs = openQuery(QStringLiteral("Select Case "
                                                      "           When IsNull(Isprocedure,0) = 1 and IsNull(Openquantity,0) = 1 then isnull(MaxQty,1) "
                                                      "           Else 1 "
                                                      "       End As MaxQty ")
                                           + tablePiece,
                                       {Trim(ExamCode)});
    return firstNumber(rs, QStringLiteral("MaxQty"), 1);
}

} // namespace

QString GetARCode(const QString &RevenueID, const QString &DepartmentID, const QString &Kind)
{
    return firstText(openProcedure(QStringLiteral("STATION..sp_Get_ARCodes"), {Trim(RevenueID), Trim(DepartmentID), Trim(Kind)}),
                     QStringLiteral("ARCode"));
}

QString GetLabExamSpecimen(const QString &ExamCode, QString &SpecimenCode)
{
    const db::Recordset rs = openProcedure(QStringLiteral("STATION..sp_Nurse_GetLabExam_Specimen"), {Trim(ExamCode)});
    CheckValues &values = checkValues();
    // Set on each call, so the flag of an exam looked up earlier does not linger.
    values.MultiSpecimenFlag = rs.rowCount() > 1;
    QString description;
    if (rs.rowCount() > 1) {
        // With several specimens the code and the description both stay empty, and the flag tells
        // this apart from an exam without any, which gets "0" and "None".
        SpecimenCode.clear();
    } else if (rs.isEmpty()) {
        SpecimenCode = QStringLiteral("0");
        description = QStringLiteral("None");
    } else {
        SpecimenCode = rs.textAt(0, QStringLiteral("Code"));
        description = rs.textAt(0, QStringLiteral("Description"));
    }
    values.SpecimenCode = SpecimenCode;
    return description;
}

LabPriority ReadLabPriority(const QString &ExamCode)
{
    // The day of the week counts from Sunday (1) to Saturday (7) whatever the
    // server's first day of the week (1900-01-07 was a Sunday); "after five"
    // compares the server's time of day as fixed-width text.
    const db::Recordset rs = openQuery(
        QStringLiteral("Select isnull(stat,'') AS Stat, DATEDIFF(day, '19000107', GETDATE()) % 7 + 1 as DayofWeek, "
                       "case When CONVERT(varchar(12), GETDATE(), 114) > '17:00:00:000' then 'T' else 'F' END AS AFter5 "
                       "from BUILD_FILE..tbcoLabExam Where LabexamID = ?"),
        {ExamCode});
    LabPriority priority;
    if (rs.isEmpty())
        return priority;
    // From here on the exam is catalogued. A rule of "Y" or "N" also disables the opposite option;
    // any other value leaves both enabled and only picks the default.
    priority.found = true;
    const QString stat = rs.textAt(0, QStringLiteral("Stat"));
    if (stat == QLatin1String("Y")) {
        priority.stat = true;
        priority.routineEnabled = false;
    } else if (stat == QLatin1String("N")) {
        priority.stat = false;
        priority.statEnabled = false;
    } else {
        // A Saturday lies 6 days past a Sunday, so 6 % 7 + 1 gives 7. At exactly 17:00:00:000 the
        // text comparison is still false, and stat starts a millisecond later on the other days.
        priority.stat = rs.numberAt(0, QStringLiteral("DayofWeek")) == 7
            || rs.textAt(0, QStringLiteral("AFter5")) == QLatin1String("T");
    }
    return priority;
}

void SetLabPriorityOptions(const QString &ExamCode, QAbstractButton *Option1_Routine, QAbstractButton *Option1_Stat)
{
    const LabPriority priority = ReadLabPriority(ExamCode);
    // An uncatalogued exam, or a missing button, leaves both options exactly as the window had
    // them.
    if (!priority.found || !Option1_Routine || !Option1_Stat)
        return;
    Option1_Routine->setEnabled(priority.routineEnabled);
    Option1_Stat->setEnabled(priority.statEnabled);
    (priority.stat ? Option1_Stat : Option1_Routine)->setChecked(true);
}

// The item code is bound as given, not trimmed, unlike the arguments of GetARCode or
// GetInventoryType.
QString GetORSection(const QString &ItemCode)
{
    return firstText(openQuery(QStringLiteral("Select Isnull(ORsection,'') AS ORSection from BUILD_FILE..tbcoOtherrevenue "
                                              "where OtherSectionId = 'DR' and Otherrevenueid = ?"),
                               {ItemCode}),
                     QStringLiteral("ORSection"));
}

QString NumberWithSignBlank(double value)
{
    // Fifteen significant digits, as a double is written; no exponent for the
    // amounts met here.
    QString digits = QString::number(std::fabs(value), 'g', 15);
    // At 15 digits the 'g' form turns to an exponent for very small or very large values. 0.00001
    // comes as "1e-05", is written again as "0.000010000000000", loses its trailing zeros and ends
    // as " .00001".
    if (digits.contains(QLatin1Char('e'))) {
        digits = QString::number(std::fabs(value), 'f', 15);
        // Zeros are dropped only while there is a decimal point, so those of a whole number stay:
        // the loop stops at the point itself, which is then removed on its own.
        while (digits.contains(QLatin1Char('.')) && digits.endsWith(QLatin1Char('0')))
            digits.chop(1);
        if (digits.endsWith(QLatin1Char('.')))
            digits.chop(1);
    }
    if (digits.startsWith(QLatin1String("0.")))
        digits.remove(0, 1);   // " .5", as the sign-reserving conversion writes a fraction
    // The digits were made from the absolute value, so the sign is added here once: 0.5 gives "
    // .5" and -2.25 gives "-2.25".
    return (value < 0 ? QStringLiteral("-") : QStringLiteral(" ")) + digits;
}

QString GetPackageRate(const QString &PackageCode, const QString &ClassLetter)
{
    const db::Recordset rs =
        openQuery(QStringLiteral("Select * from INVENTORY..tbInvPackage where packageid = ?"), {Trim(PackageCode)});
    if (rs.isEmpty())
        return QString();
    const QString letter = Trim(ClassLetter);
    static const QStringList letters = {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"),
                                        QStringLiteral("D"), QStringLiteral("E")};
    // The letter becomes part of a column name ("C" reads RateC), so anything outside the list
    // must stop here. The match is case-sensitive: "c" gives "".
    if (!letters.contains(letter))
        return QString();
    return NumberWithSignBlank(rs.numberAt(0, QStringLiteral("Rate") + letter));
}

QString GetInventoryType(const QString &LocationID)
{
    return firstText(openQuery(QStringLiteral("Select Isnull(InventoryType,'') As InventoryType From INVENTORY..tbInvLocation "
                                              "Where LocationID = ?"),
                               {Trim(LocationID)}),
                     QStringLiteral("InventoryType"));
}

// The item must be catalogued under the revenue in either case. DRProceduresAllSection only lifts
// the demand for section "PRC"; it does not turn an unknown item into a procedure.
bool IsProcedureItem(const QString &ItemCode, QString &RevenueID)
{
    // Written back to the caller's variable, so code after the call sees "DR" too; a value that is
    // not blank is left untouched there, and only the query gets it trimmed.
    if (Trim(RevenueID).isEmpty())
        RevenueID = QStringLiteral("DR");
    const db::Recordset rs = openQuery(QStringLiteral("Select IsNull(SectionID,'') SectionID From Build_File..tbCoOtherRevenue "
                                                      "Where Othersectionid = ? and OtherRevenueID = ?"),
                                       {Trim(RevenueID), Trim(ItemCode)});
    if (rs.isEmpty())
        return false;
    return Trim(rs.textAt(0, QStringLiteral("SectionID"))) == QLatin1String("PRC") || Parameters().DRProceduresAllSection();
}

// 0 stands for a doctor without a rate as well as for a rate that is Null or 0.
double GetDoctorRate(const QString &DoctorCode, const QString &RoomClass)
{
    return firstNumber(openProcedure(QStringLiteral("STATION..sp_Nurse_Get_Doctors_Rate"), {Trim(DoctorCode), Trim(RoomClass)}),
                       QStringLiteral("Amount"), 0);
}

double GetProcedureRUV(const QString &ProcedureCode, const QString &RoomClass)
{
    return firstNumber(openProcedure(QStringLiteral("STATION..sp_Nurse_Get_Procedure_RUV"), {Trim(ProcedureCode), Trim(RoomClass)}),
                       QStringLiteral("Rate"), 0);
}

double GetLabExamMaxQty(const QString &ExamCode)
{
    return maxQuantity(QStringLiteral("From BUILD_FILE..tbCoLabExam Where LabexamID = ?"), ExamCode);
}

double GetXrayExamMaxQty(const QString &ExamCode)
{
    return maxQuantity(QStringLiteral("From BUILD_FILE..tbCoXrayExam Where XrayexamID = ?"), ExamCode);
}

double GetUltrasoundExamMaxQty(const QString &ExamCode)
{
    return maxQuantity(QStringLiteral("From BUILD_FILE..tbCoultraExam Where UltraexamID = ?"), ExamCode);
}

// Only the existence of a matching row counts; a Null amount fails the comparison with 0 and so
// does not count as a fee.
bool HasDoctorBill(const QString &DoctorCode)
{
    return !openQuery(QStringLiteral("Select 1 from BUILD_FILE..tbCoDoctorBill Where DoctorID = ? and Status = 1 and Amount >0"),
                      {Trim(DoctorCode)})
                .isEmpty();
}

bool IsEditablePriceRevenue(const QString &RevenueID)
{
    return firstText(openQuery(QStringLiteral("SELECT ISNULL(DRCR,'') AS DRCR FROM BUILD_FILE..TBCOREVENUECODE WHERE REVENUEID = ?"),
                               {RevenueID}),
                     QStringLiteral("DRCR"))
        == QLatin1String("P");
}

bool LoadRevenueLocation(const QString &RevenueID)
{
    const db::Recordset rs = openQuery(
        QStringLiteral("Select isnull(locationid,'') AS LocationID from BUILD_FILE..tbCoRevenueCode where revenueid = ?"),
        {Trim(RevenueID)});
    if (rs.isEmpty())
        return false;
    const QString location = rs.textAt(0, QStringLiteral("LocationID"));
    // Stored before the test, so an empty location clears the one left by an earlier revenue,
    // while an unknown revenue returned above without touching it. Callers should read
    // RevenueLocationID only after a true answer.
    checkValues().RevenueLocationID = location;
    return !location.isEmpty();
}

int GetDrugOnHand(const QString &LocationID, const QString &ItemID)
{
    const db::Recordset rs = openProcedure(QStringLiteral("INVENTORY..Drug_Invent"), {LocationID, ItemID});
    if (rs.isEmpty())
        return 0;
    // Halves go to the even neighbour: 2.5 becomes 2 and 3.5 becomes 4.
    const double onHand = std::nearbyint(rs.numberAt(0, QStringLiteral("OnHand")));   // half to even
    // The range is checked after rounding and before the conversion, because converting a double
    // that does not fit an int is undefined. 2147483647.4 rounds down and passes; 2147483648
    // throws.
    if (onHand > std::numeric_limits<qint32>::max() || onHand < std::numeric_limits<qint32>::min())
        throw db::DbError(QStringLiteral("Overflow"));
    return int(onHand);
}

QString GetLabSectionID(const QString &ExamCode)
{
    return Trim(firstText(openQuery(QStringLiteral("Select isnull(LabSectionID,'') LabSectionID from Build_File..tbcoLabExam "
                                                   "where LabExamID = ?"),
                                    {ExamCode}),
                          QStringLiteral("LabSectionID")));
}

// The outer join keeps a code that has no linked procedure. The scale's own text steps in only
// when the linked description is Null; an empty one is returned as empty.
QString GetRVSDescription(const QString &Code)
{
    return firstText(openQuery(QStringLiteral("select isnull(MP.Description,rvs.description) as Description "
                                              "from medicare..tbmedrvs rvs left outer join medicare..tbmed_procedures mp "
                                              "on RVS.node_key = MP.rvscode  where rvs.node_key = ?"),
                               {Code}),
                     QStringLiteral("Description"))
        .toUpper();
}

QString GetRVSUnit(const QString &Code)
{
    return firstText(openQuery(QStringLiteral("SELECT Unit FROM MEDICARE..tbMedRVS WHERE node_key = ?"), {Code}),
                     QStringLiteral("Unit"));
}

bool IsPharmacyRevenue(const QString &RevenueID)
{
    // A false answer can therefore also mean that the lookup failed, in which case the user has
    // already seen the message.
    try {
        return !openQuery(QStringLiteral("SELECT 1 FROM BUILD_FILE..TBCOREVENUECODE WHERE RevenueID = ? AND LGRP = 'P'"),
                          {RevenueID})
                    .isEmpty();
    } catch (const std::exception &e) {
        ShowUnexpectedError(e);
    }
    return false;
}
