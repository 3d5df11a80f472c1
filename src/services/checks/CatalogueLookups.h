#pragma once

// Single-query lookups on the catalogues, prices and stock that the item
// entries call while a row is being entered. A failing statement is thrown to
// the caller (db::DbError) unless a function says otherwise; a Null column
// reads as "" or 0.

#include <QString>

class QAbstractButton;

// The accounts-receivable code of a revenue (callers pass their own pairs,
// e.g. "DR" with "1" when charging, "DR" with "2" when revoking). All trimmed.
QString GetARCode(const QString &RevenueID, const QString &DepartmentID, const QString &Kind);

// The specimen of a laboratory exam: its description, with its code written
// to `SpecimenCode` and to checkValues().SpecimenCode. No specimen: "None"
// and code "0"; several: "" and code "", with MultiSpecimenFlag set.
QString GetLabExamSpecimen(const QString &ExamCode, QString &SpecimenCode);

// The default priority of a laboratory exam: the exam's own rule (Stat "Y":
// stat only, "N": routine only), otherwise stat on Saturdays and after
// 17:00:00 of the server's clock, routine else.
struct LabPriority {
    bool found = false;           // false: the exam is not catalogued, leave the options
    bool routineEnabled = true;
    bool statEnabled = true;
    bool stat = false;            // which option is selected
};
LabPriority ReadLabPriority(const QString &ExamCode);
// Applies it to the window's option pair Option1(0) "Routine" and Option1(1) "Stat".
void SetLabPriorityOptions(const QString &ExamCode, QAbstractButton *Option1_Routine, QAbstractButton *Option1_Stat);

// The operating-room section of a DR other-revenue item ("" when none).
QString GetORSection(const QString &ItemCode);

// The package's rate for the class letter "A" to "E", written with a leading
// blank for the sign (" 1500", "-25.5"); "" for another letter or no package.
QString GetPackageRate(const QString &PackageCode, const QString &ClassLetter);

// The inventory type of a stock location ("C" central supply, ...).
QString GetInventoryType(const QString &LocationID);

// True when the item of the revenue (section) is a procedure: its section is
// "PRC", or any catalogued item when DRProceduresAllSection is set. An empty
// `RevenueID` becomes "DR", also in the caller's variable.
bool IsProcedureItem(const QString &ItemCode, QString &RevenueID);

// A doctor's rate for a room class; 0 when none.
double GetDoctorRate(const QString &DoctorCode, const QString &RoomClass);

// The relative-unit-value rate of a procedure for a class; 0 when none. Both
// arguments trimmed and handed on in this order. The charge, assessment and
// late-charge item entries call it with the patient's IDNum first and the
// procedure second: the lookup then prices the procedure for that patient's
// class (the room's class of an admission, "A" for a visit).
double GetProcedureRUV(const QString &ProcedureCode, const QString &RoomClass);

// The largest quantity of an exam that may be ordered: its MaxQty (1 when
// Null) when it is both a procedure and open-quantity, else 1; 1 when not catalogued.
double GetLabExamMaxQty(const QString &ExamCode);
double GetXrayExamMaxQty(const QString &ExamCode);
double GetUltrasoundExamMaxQty(const QString &ExamCode);

// True when the doctor has an active professional fee above 0.
bool HasDoctorBill(const QString &DoctorCode);

// True when the unit price of the revenue may be edited (DRCR "P").
bool IsEditablePriceRevenue(const QString &RevenueID);

// Looks up the revenue's stock location: a non-empty one goes to
// checkValues().RevenueLocationID (true); an empty one empties it (false); an
// unknown revenue leaves it (false).
bool LoadRevenueLocation(const QString &RevenueID);

// The stock on hand of an item at a location, rounded to a whole number; 0 when none.
int GetDrugOnHand(const QString &LocationID, const QString &ItemID);

// The section of a laboratory exam, trimmed ("" when none).
QString GetLabSectionID(const QString &ExamCode);

// The description of a relative-value-scale code in upper case: the linked
// procedure's description, else the scale's own; "" when unknown.
QString GetRVSDescription(const QString &Code);
// The unit of a relative-value-scale code ("" when unknown).
QString GetRVSUnit(const QString &Code);

// Opens the RVS component's picker (`RVSLookup`); the caller then reads its
// RVSCode, RVSDescription and RVSPoints. Failures show the common error message.
void ShowRvsList();

// True when the revenue is a pharmacy revenue (LGRP "P"). Errors show the
// common error message and answer false.
bool IsPharmacyRevenue(const QString &RevenueID);

// A number as text with a leading blank reserved for the sign (" 1500",
// " .5", "-2.25"), the form package rates are handed on in.
QString NumberWithSignBlank(double value);
