// Feature switches and texts of STATION..tbNurseSetup.

#include "services/HospitalSettings.h"
#include "services/Parameters.h"
#include "services/ProgramState.h"

#include "support/TestSupport.h"
#include "wider/CurrentUser.h"

#include <QVariant>

#include <functional>
#include <vector>

namespace {

// The kind decides what a property holds before a load, what it holds after loading an empty
// table, and which row value moves it off that default. Flag is false both times, FlagOn goes from
// false to true, Text and Upper are empty both times, and TextA goes from empty to "A". Upper
// differs from Text only in that a stored text comes back in upper case.
enum class Kind { Flag, FlagOn, Text, TextA, Upper };

// One row of the table that drives the loops below. Wrapping each getter's result in a QVariant
// lets switches and texts be compared by the same EXPECT_EQ.
struct Property {
    // The text expected in the Field column, which need not match the getter: "CSlipFormat" is
    // read through NewCSlipFormat(), "DRShowCF4" through ShowCF4().
    const char *key;
    Kind kind;
    // Takes the object as an argument, so the table holds no values of its own and a read made
    // after a load sees what that load left.
    std::function<QVariant(const clsParameters &)> read;
};

// Every property with its key, in the class's order.
const std::vector<Property> &properties()
{
    // Built on the first call and kept for the whole run, so an element has the same address in
    // every call. EachKeySetsExactlyItsProperty relies on that when it recognises its target by
    // pointer.
    static const std::vector<Property> all = {
        {"NurseValidateIfORProcedure", Kind::Flag, [](const clsParameters &p) { return QVariant(p.ValidateIfORProcedure()); }},
        {"DRRevenueForRequestingDoctor", Kind::Text, [](const clsParameters &p) { return QVariant(p.RevenueForRequestingDoctor()); }},
        {"NurseAllowExcludePackageItems", Kind::Flag, [](const clsParameters &p) { return QVariant(p.AllowExcludePackageItems()); }},
        {"DRAllowPostChargesCashPatient", Kind::Flag, [](const clsParameters &p) { return QVariant(p.AllowPostChargesCashPatient()); }},
        {"DRAllowInternationalRate", Kind::Flag, [](const clsParameters &p) { return QVariant(p.AllowInternationalRate()); }},
        {"NurseEditNurseNotes", Kind::Flag, [](const clsParameters &p) { return QVariant(p.EditNurseNotes()); }},
        {"BirCSlipFormat", Kind::Text, [](const clsParameters &p) { return QVariant(p.BirCSlipFormat()); }},
        {"FifteenCSlipFormat", Kind::Flag, [](const clsParameters &p) { return QVariant(p.FifteenCSlipFormat()); }},
        {"HideProcedureSuppliesRpt", Kind::Flag, [](const clsParameters &p) { return QVariant(p.HideProcedureSuppliesRpt()); }},
        {"CSlipFormat", Kind::Text, [](const clsParameters &p) { return QVariant(p.NewCSlipFormat()); }},
        {"DRShowCF4", Kind::Flag, [](const clsParameters &p) { return QVariant(p.ShowCF4()); }},
        {"CF4RequireStart", Kind::Text, [](const clsParameters &p) { return QVariant(p.RequireCF4Start()); }},
        {"NoPNFByPass", Kind::Flag, [](const clsParameters &p) { return QVariant(p.NoPNFByPass()); }},
        {"CheckPNF", Kind::Flag, [](const clsParameters &p) { return QVariant(p.CheckPNF()); }},
        {"TestServerIP", Kind::Text, [](const clsParameters &p) { return QVariant(p.TestServer()); }},
        {"LiveServerIP", Kind::Text, [](const clsParameters &p) { return QVariant(p.LiveServer()); }},
        {"HideServerIP", Kind::Flag, [](const clsParameters &p) { return QVariant(p.HideServerIP()); }},
        {"DRShowDosagePostMedicines", Kind::Flag, [](const clsParameters &p) { return QVariant(p.ShowDosagePostMedicines()); }},
        {"OutInPHICSameChecking", Kind::Flag, [](const clsParameters &p) { return QVariant(p.OutInPHICSameChecking()); }},
        {"DisableRoomTransferNotice", Kind::Flag, [](const clsParameters &p) { return QVariant(p.DisableRoomTransferNotice()); }},
        {"DREnableChartEntry", Kind::Flag, [](const clsParameters &p) { return QVariant(p.EnableChartEntry()); }},
        {"ORDontRequireCirc", Kind::Flag, [](const clsParameters &p) { return QVariant(p.DontRequireCirc()); }},
        {"ORDontRequireScrub", Kind::Flag, [](const clsParameters &p) { return QVariant(p.DontRequireScrub()); }},
        {"ORDontRequireAnesthesia", Kind::Flag, [](const clsParameters &p) { return QVariant(p.DontRequireAnesthesia()); }},
        {"ORDontRequireAnes", Kind::Flag, [](const clsParameters &p) { return QVariant(p.DontRequireAnes()); }},
        {"ORUseNonPHICDescription", Kind::Flag, [](const clsParameters &p) { return QVariant(p.UseNonPHICDescription()); }},
        {"ORRequireChartCategory", Kind::Flag, [](const clsParameters &p) { return QVariant(p.RequireChartCategory()); }},
        {"ORDontRequirePHICCode", Kind::Flag, [](const clsParameters &p) { return QVariant(p.DontRequirePHICCOde()); }},
        {"ORShowCompleteInc", Kind::Flag, [](const clsParameters &p) { return QVariant(p.ShowCompleteInc()); }},
        {"ClinicalOperationWithNoPostCharge", Kind::Flag, [](const clsParameters &p) { return QVariant(p.ClinicalOperationWithNoPostCharge()); }},
        {"ORShowAnesthesiaDone", Kind::Flag, [](const clsParameters &p) { return QVariant(p.ShowAnesthesiaDone()); }},
        {"DRDisableDcrOrder", Kind::Flag, [](const clsParameters &p) { return QVariant(p.DisableDcrOrder()); }},
        {"NurseHideCSPHRequestAmt", Kind::Flag, [](const clsParameters &p) { return QVariant(p.HideCSPHRequestAmt()); }},
        {"DRDontAllowINCPackage", Kind::Flag, [](const clsParameters &p) { return QVariant(p.DontAllowINCPackage()); }},
        {"DRProceduresAllSection", Kind::Flag, [](const clsParameters &p) { return QVariant(p.DRProceduresAllSection()); }},
        {"UseNewDRMarkUp", Kind::Flag, [](const clsParameters &p) { return QVariant(p.UseNewDRMarkUp()); }},
        {"AllowDRToDischarge", Kind::Flag, [](const clsParameters &p) { return QVariant(p.AllowDRToDischarge()); }},
        {"AskForHAMADetails", Kind::Flag, [](const clsParameters &p) { return QVariant(p.AskForHAMADetails()); }},
        {"DRRateIforER", Kind::Flag, [](const clsParameters &p) { return QVariant(p.RateIforER()); }},
        {"DRHMORateByRoomClass", Kind::Flag, [](const clsParameters &p) { return QVariant(p.DRHMORateByRoomClass()); }},
        {"EnableDRHMORate", Kind::Flag, [](const clsParameters &p) { return QVariant(p.EnableDRHMORate()); }},
        {"ClinAssessRequireDx", Kind::Flag, [](const clsParameters &p) { return QVariant(p.ClinAssessRequireDx()); }},
        {"NotifyZeroAmount", Kind::Flag, [](const clsParameters &p) { return QVariant(p.NotifyZeroAmount()); }},
        {"HidePackageItemPrice", Kind::Flag, [](const clsParameters &p) { return QVariant(p.HidePackageItemPrice()); }},
        {"DontMixPackages", Kind::Flag, [](const clsParameters &p) { return QVariant(p.DontMixPackages()); }},
        {"OnlyShowPackageCSlip", Kind::Flag, [](const clsParameters &p) { return QVariant(p.OnlyShowPackageCSlip()); }},
        {"NoDirectReturnSupplies", Kind::Flag, [](const clsParameters &p) { return QVariant(p.NoDirectReturnSupplies()); }},
        {"DRSupplyRateBasePType", Kind::Flag, [](const clsParameters &p) { return QVariant(p.SupplyRateBasePType()); }},
        {"NoPackageRevoke", Kind::Flag, [](const clsParameters &p) { return QVariant(p.NoPackageRevoke()); }},
        {"NoPackageItemExclude", Kind::Flag, [](const clsParameters &p) { return QVariant(p.NoPackageItemExclude()); }},
        {"DRDefaultDosage", Kind::Upper, [](const clsParameters &p) { return QVariant(p.DefaultDosage()); }},
        {"MultiCancel", Kind::Flag, [](const clsParameters &p) { return QVariant(p.MultiCancel()); }},
        {"InventoryRoomClassRate", Kind::Flag, [](const clsParameters &p) { return QVariant(p.InventoryRoomClassRate()); }},
        {"DisablePackageIfNotTagged", Kind::Flag, [](const clsParameters &p) { return QVariant(p.DisablePackageIfNotTagged()); }},
        {"EnablePulmoResultPrint", Kind::Flag, [](const clsParameters &p) { return QVariant(p.EnablePulmoResultPrint()); }},
        {"DRShowReprintLab", Kind::Flag, [](const clsParameters &p) { return QVariant(p.ShowReprintLab()); }},
        {"DRAllowPostChargeCashBasisPx", Kind::Flag, [](const clsParameters &p) { return QVariant(p.AllowPostChargeCashBasisPx()); }},
        {"DisableLBCancellation", Kind::Flag, [](const clsParameters &p) { return QVariant(p.DisableLBCancellation()); }},
        {"DRClinicalAssessmentRateByAccomodation", Kind::FlagOn, [](const clsParameters &p) { return QVariant(p.ClinicalAssessmentRateByAccomodation()); }},
        {"DRClinicalAssessmentRate", Kind::TextA, [](const clsParameters &p) { return QVariant(p.ClinicalAssessmentRate()); }},
        {"DRAllowRequestPersonalPx", Kind::Flag, [](const clsParameters &p) { return QVariant(p.DRAllowRequestPersonalPx()); }},
        {"DREnableCashAssessmentForAll", Kind::Flag, [](const clsParameters &p) { return QVariant(p.EnableCashAssessmentForAll()); }},
        {"DRSupervisorEditAmountPostCharge", Kind::Flag, [](const clsParameters &p) { return QVariant(p.SupervisorEditAmountPostCharge()); }},
    };
    return all;
}

// What a property holds right after a load of an empty table.
QVariant loadDefault(const Property &p)
{
    switch (p.kind) {
    case Kind::Flag: return false;
    case Kind::FlagOn: return true;
    case Kind::Text:
    // Upper shares the case of Text because upper-casing an empty text changes nothing.
    case Kind::Upper: return QString();
    case Kind::TextA: return QStringLiteral("A");
    }
    // Not reached by the kinds above. A kind added without a case here would end up with an
    // invalid QVariant instead of a real default.
    return {};
}

// What a property holds while no load has run. The true of FlagOn and the "A" of TextA are set by
// LoadParameters(), so before it a FlagOn is false and a TextA is empty, like their plain
// counterparts.
QVariant unloaded(const Property &p)
{
    return (p.kind == Kind::Flag || p.kind == Kind::FlagOn) ? QVariant(false) : QVariant(QString());
}

// The helpers change only the table. The loaded values live in the object that Parameters()
// returns, outside the fixture, so a change of rows shows only after the next LoadParameters() or
// LoadHospitalSettings().
class ParametersTest : public testsupport::StationTest {
protected:
    // Status defaults to '1', the one status that makes a row count. The arguments are QVariants
    // so that a test can store Null in any column. A second call with the same field adds a second
    // row and does not replace the first, which the duplicate cases depend on.
    void addSetting(const QVariant &field, const QVariant &value, const QVariant &status = QStringLiteral("1"))
    {
        conn().execute(QStringLiteral("INSERT INTO STATION..tbNurseSetup (Field, value, status) VALUES (?, ?, ?)"),
                       {field, value, status});
    }
    void clearSettings() { conn().execute(QStringLiteral("DELETE FROM STATION..tbNurseSetup")); }
};

// Makes no load itself, so it needs Parameters() to be in its unloaded state when it starts;
// values left over from another test would fail here.
TEST_F(ParametersTest, BeforeAnyLoadEverythingIsFalseOrEmpty)
{
    for (const Property &p : properties())
        EXPECT_EQ(p.read(Parameters()), unloaded(p)) << p.key;
}

TEST_F(ParametersTest, EmptyTableGivesTheLoadDefaults)
{
    Parameters().LoadParameters();
    for (const Property &p : properties())
        EXPECT_EQ(p.read(Parameters()), loadDefault(p)) << p.key;
    // The two defaults that are neither false nor empty are repeated as literals, so this check
    // does not lean on loadDefault() being right.
    EXPECT_TRUE(Parameters().ClinicalAssessmentRateByAccomodation());
    EXPECT_EQ(Parameters().ClinicalAssessmentRate(), QStringLiteral("A"));
}

// Each key changes its own property and no other.
TEST_F(ParametersTest, EachKeySetsExactlyItsProperty)
{
    // Every round loads a table with a single row and then reads all properties, not just the
    // target. A key wired to the wrong getter fails twice: the target keeps its default and
    // another property leaves its own.
    for (const Property &target : properties()) {
        // Without this the rows of earlier rounds would still be loaded, and their properties
        // would no longer match loadDefault().
        clearSettings();
        QVariant value;
        QVariant expected;
        switch (target.kind) {
        case Kind::Flag: value = QStringLiteral("1"); expected = true; break;
        // A default-on switch has to be tested with "0", since "1" would leave it at true and
        // prove nothing.
        case Kind::FlagOn: value = QStringLiteral("0"); expected = false; break;
        case Kind::Text:
        // The lower-case letter separates the text kinds: Text and TextA must give back "x-1"
        // unchanged, while Upper must give "X-1".
        case Kind::TextA: value = QStringLiteral("x-1"); expected = QStringLiteral("x-1"); break;
        case Kind::Upper: value = QStringLiteral("x-1"); expected = QStringLiteral("X-1"); break;
        }
        addSetting(QString::fromLatin1(target.key), value);
        Parameters().LoadParameters();
        for (const Property &p : properties()) {
            // Compares addresses, not keys, so both loops must take their elements by reference; a
            // copy would never equal the target and its expected value would always be the
            // default.
            const QVariant want = (&p == &target) ? expected : loadDefault(p);
            // Names both the row stored and the property read, because a failure can lie in either
            // one.
            EXPECT_EQ(p.read(Parameters()), want) << "row " << target.key << ", property of " << p.key;
        }
    }
}

// One table content with the single property to check after loading it.
struct RowsCase {
    const char *name;
    std::vector<std::pair<QVariant, QVariant>> rows;   // Field, value (status '1'), in insert order
    // Called only after the load. It fetches Parameters() at that moment, so a case can be built
    // before its rows exist.
    std::function<QVariant()> read;
    QVariant expected;
};

// Neither keys nor switch values are trimmed or converted: " 1 ", "1 " and "True" leave ShowCF4()
// false, and so does a key in lower case or with a blank at either end.
TEST_F(ParametersTest, ValuesAndKeysMatchExactly)
{
    const QString cf4 = QStringLiteral("DRShowCF4");
    const QString byRoom = QStringLiteral("DRClinicalAssessmentRateByAccomodation");
    const QString rate = QStringLiteral("DRClinicalAssessmentRate");
    const QString dosage = QStringLiteral("DRDefaultDosage");
    const QString liveIp = QStringLiteral("LiveServerIP");
    auto showCF4 = [] { return QVariant(Parameters().ShowCF4()); };
    auto byRoomRead = [] { return QVariant(Parameters().ClinicalAssessmentRateByAccomodation()); };
    auto rateRead = [] { return QVariant(Parameters().ClinicalAssessmentRate()); };
    auto dosageRead = [] { return QVariant(Parameters().DefaultDosage()); };
    auto liveRead = [] { return QVariant(Parameters().LiveServer()); };
    // A default-constructed QVariant is stored as Null; the cases use it both as a value and as a
    // key.
    const QVariant null;

    // A switch leaves its default on one exact text, "1" for an ordinary switch and "0" for the
    // default-on one, and no other row moves it back. So "1 then 0" stays true and, for the
    // default-on switch, "0 then 1" stays false, whatever the order. Texts do depend on order: a
    // later non-empty value replaces an earlier one, while an empty or Null value is skipped and
    // leaves the earlier text, or the default "A", in place.
    const std::vector<RowsCase> cases = {
        {"value 1", {{cf4, "1"}}, showCF4, true},
        {"word True", {{cf4, "True"}}, showCF4, false},
        {"value 0", {{cf4, "0"}}, showCF4, false},
        {"1 with blanks", {{cf4, " 1 "}}, showCF4, false},
        {"1 with trailing blank", {{cf4, "1 "}}, showCF4, false},
        {"empty value", {{cf4, ""}}, showCF4, false},
        {"Null value", {{cf4, null}}, showCF4, false},
        {"key in lower case", {{QStringLiteral("drshowcf4"), "1"}}, showCF4, false},
        {"key with leading blank", {{QStringLiteral(" DRShowCF4"), "1"}}, showCF4, false},
        {"key with trailing blank", {{QStringLiteral("DRShowCF4 "), "1"}}, showCF4, false},
        {"property name instead of key", {{QStringLiteral("ShowCF4"), "1"}}, showCF4, false},
        {"Null key", {{null, "1"}}, showCF4, false},
        {"1 then 0", {{cf4, "1"}, {cf4, "0"}}, showCF4, true},
        {"0 then 1", {{cf4, "0"}, {cf4, "1"}}, showCF4, true},
        {"default-on switch with 1", {{byRoom, "1"}}, byRoomRead, true},
        {"default-on switch with 0", {{byRoom, "0"}}, byRoomRead, false},
        {"default-on switch with False", {{byRoom, "False"}}, byRoomRead, true},
        {"default-on switch 0 then 1", {{byRoom, "0"}, {byRoom, "1"}}, byRoomRead, false},
        {"text value kept as read", {{liveIp, " 10.0.0.5 "}}, liveRead, QStringLiteral(" 10.0.0.5 ")},
        {"text then empty", {{liveIp, "10.0.0.5"}, {liveIp, ""}}, liveRead, QStringLiteral("10.0.0.5")},
        {"text then Null", {{liveIp, "10.0.0.5"}, {liveIp, null}}, liveRead, QStringLiteral("10.0.0.5")},
        {"two texts, later wins", {{liveIp, "10.0.0.5"}, {liveIp, "10.0.0.6"}}, liveRead, QStringLiteral("10.0.0.6")},
        {"text keeps its case", {{liveIp, "LiveBox"}}, liveRead, QStringLiteral("LiveBox")},
        {"rate letter replaced", {{rate, "C"}}, rateRead, QStringLiteral("C")},
        {"rate letter empty keeps A", {{rate, ""}}, rateRead, QStringLiteral("A")},
        {"dosage upper-cased", {{dosage, "1 tab bid"}}, dosageRead, QStringLiteral("1 TAB BID")},
    };

    for (const RowsCase &c : cases) {
        // Cases share the table, so rows of the case before would count as duplicates in this one.
        clearSettings();
        for (const auto &[field, value] : c.rows)
            addSetting(field, value);
        // A single load after all rows are in, so that duplicates meet within one load; loading
        // after each row would start from the defaults again and hide how they combine.
        Parameters().LoadParameters();
        EXPECT_EQ(c.read(), c.expected) << c.name;
    }
}

// The ignored rows carry values that would show if they were loaded, so each check fails as soon
// as its row's status is no longer looked at.
TEST_F(ParametersTest, OnlyStatusOneCounts)
{
    addSetting(QStringLiteral("DRShowCF4"), QStringLiteral("1"), QStringLiteral("0"));
    addSetting(QStringLiteral("CheckPNF"), QStringLiteral("1"), QStringLiteral("2"));
    // The empty QVariant stores a Null status, which counts as little as '0' or '2'.
    addSetting(QStringLiteral("NoPNFByPass"), QStringLiteral("1"), QVariant());
    // Shows that the status filter holds for texts too; a loaded row would give "BID".
    addSetting(QStringLiteral("DRDefaultDosage"), QStringLiteral("bid"), QStringLiteral("0"));
    // The one row that counts. Its switch turning true proves that the load did read the table, so
    // the false values beside it come from the status filter.
    addSetting(QStringLiteral("HideServerIP"), QStringLiteral("1"), QStringLiteral("1"));
    Parameters().LoadParameters();
    EXPECT_FALSE(Parameters().ShowCF4());
    EXPECT_FALSE(Parameters().CheckPNF());
    EXPECT_FALSE(Parameters().NoPNFByPass());
    EXPECT_EQ(Parameters().DefaultDosage(), QString());
    EXPECT_TRUE(Parameters().HideServerIP());
}

// Covers a switch, a default-on switch and the text with default "A", the kinds whose return to
// the default can be told apart from a value left standing.
TEST_F(ParametersTest, ReloadStartsFromTheDefaults)
{
    addSetting(QStringLiteral("DRShowCF4"), QStringLiteral("1"));
    addSetting(QStringLiteral("DRClinicalAssessmentRateByAccomodation"), QStringLiteral("0"));
    addSetting(QStringLiteral("DRClinicalAssessmentRate"), QStringLiteral("D"));
    Parameters().LoadParameters();
    // These must hold before going on: if the first load had changed nothing, the checks after the
    // second would pass without proving a reset.
    ASSERT_TRUE(Parameters().ShowCF4());
    ASSERT_FALSE(Parameters().ClinicalAssessmentRateByAccomodation());
    ASSERT_EQ(Parameters().ClinicalAssessmentRate(), QStringLiteral("D"));

    // The rows stay but none counts any more, so the second load finds nothing to set. The old
    // values can only disappear because a load puts the defaults back before applying rows.
    conn().execute(QStringLiteral("UPDATE STATION..tbNurseSetup SET status = '0'"));
    Parameters().LoadParameters();
    EXPECT_FALSE(Parameters().ShowCF4());
    EXPECT_TRUE(Parameters().ClinicalAssessmentRateByAccomodation());
    EXPECT_EQ(Parameters().ClinicalAssessmentRate(), QStringLiteral("A"));
}

// The defaults are put back before the table is read, so a load that fails leaves the defaults and
// not the values of the last good load.
TEST_F(ParametersTest, FailedLoadRaisesWithDefaultsAndHospitalSettingsSwallowsIt)
{
    // Turns a switch on first, so that its false after the failure can be traced to the reset.
    addSetting(QStringLiteral("DRShowCF4"), QStringLiteral("1"));
    Parameters().LoadParameters();
    ASSERT_TRUE(Parameters().ShowCF4());

    // Makes the query itself fail, unlike an empty table, which is a normal load.
    conn().execute(QStringLiteral("DROP TABLE STATION..tbNurseSetup"));
    EXPECT_THROW(Parameters().LoadParameters(), db::DbError);
    EXPECT_FALSE(Parameters().ShowCF4());
    EXPECT_EQ(Parameters().ClinicalAssessmentRate(), QStringLiteral("A"));

    // The same failure through LoadHospitalSettings() must neither throw nor show the user a
    // message; a caller therefore gets no sign that the switches are at their defaults.
    EXPECT_NO_THROW(LoadHospitalSettings());
    EXPECT_TRUE(prompts->shown.isEmpty());
}

TEST_F(ParametersTest, LoadHospitalSettingsReloadsTheSwitches)
{
    addSetting(QStringLiteral("DREnableChartEntry"), QStringLiteral("1"));
    LoadHospitalSettings();
    EXPECT_TRUE(Parameters().EnableChartEntry());
    // No row sets this switch. Since it is false while unloaded, true here means that
    // LoadHospitalSettings() ran a full load.
    EXPECT_TRUE(Parameters().ClinicalAssessmentRateByAccomodation());

    // With the row gone, the second call must read the table again for the switch to go back to
    // false.
    conn().execute(QStringLiteral("DELETE FROM STATION..tbNurseSetup"));
    LoadHospitalSettings();
    EXPECT_FALSE(Parameters().EnableChartEntry());
}

// Unloaded and loaded-from-empty differ only for the FlagOn and TextA kinds, so these two
// properties are the ones that can show which state the object is in.
TEST_F(ParametersTest, ResetToUnloadedClearsTheLoadDefaultsToo)
{
    // Brings the two properties to true and "A" first; without this load they might already be in
    // the unloaded state and the reset would show nothing.
    Parameters().LoadParameters();
    Parameters().resetToUnloaded();
    EXPECT_FALSE(Parameters().ClinicalAssessmentRateByAccomodation());
    EXPECT_EQ(Parameters().ClinicalAssessmentRate(), QString());
}

} // namespace
