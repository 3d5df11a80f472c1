#pragma once

// The test seams of the shared services, one fake each, installed by
// StationTest for every test: who validates, which supervisor consents,
// where reports go, what the pickers pick. Unscripted, each does what the
// program does (the validation and supervisor dialogs, the report engine,
// the code search), so a test that drives the
// real dialog needs nothing but the driver in Dialogs.h.

#include "services/access/SupervisorConsent.h"
#include "services/access/UserValidation.h"
#include "services/pickers/Pickers.h"
#include "services/reportcalls/ReportCall.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

namespace testsupport {

// Scripted users: "the next validation is N002", "nobody validates".
class FakeValidation : public UserValidationService {
public:
    FakeValidation();             // installs itself
    ~FakeValidation() override;   // puts the dialog back

    // The next validation passes as `user` ("": nobody validates), with
    // `reason` as its remarks. Several are used in order.
    void next(const QString &user, const QString &reason = {});
    // The next validations pass as these users, one each, in place of what
    // next() scripted before.
    void script(const QStringList &users);
    // From now on every validation that next() did not script passes as
    // `user` ("": nobody), with `reason`.
    void always(const QString &user, const QString &reason = {});
    // Unscripted validations show the real dialog again (the default).
    void showDialog();

    // Runs inside every scripted validation, before its verdict (e.g.
    // another station changes a row meanwhile).
    std::function<void()> whileShown;
    int asked = 0;                  // validations asked for, scripted or not
    QList<ValidationFor> kinds;     // what each was for

    void validate(ValidationFor kind) override;

private:
    struct Answer {
        QString user;
        QString reason;
    };
    QList<Answer> m_next;
    std::optional<Answer> m_always;
};

// Scripted supervisors: "the next consent is N010", "no supervisor consents".
class FakeSupervisor : public SupervisorConsentService {
public:
    FakeSupervisor();             // installs itself
    ~FakeSupervisor() override;   // puts the dialog back

    // The next consents are given by these supervisors, one each in order
    // ("": refused or given up).
    void next(const QString &supervisor);
    // From now on every consent that next() did not script is given by
    // `supervisor` ("": always refused).
    void always(const QString &supervisor);
    // Unscripted consents show the real dialog again (the default).
    void showDialog();

    int asked = 0;   // consents asked for, scripted or not

    void askConsent() override;

private:
    QStringList m_next;
    std::optional<QString> m_always;
};

// Records every report a command shows (reportcalls::showReport).
class FakeReports : public reportcalls::ReportSink {
public:
    FakeReports();             // installs itself
    ~FakeReports() override;   // puts the engine back

    std::vector<reportcalls::ReportCall> calls;
    // Each report also opens in the report engine, as the program does
    // (the default); off, it is only recorded.
    bool toEngine = true;
    // When set, every report fails with this message (a report error) and
    // is not recorded.
    QString failWith;

    void show(const reportcalls::ReportCall &call) override;
};

// What the user picks in the wider system's pickers.
class FakePickers : public pickers::PickerService {
public:
    FakePickers();             // installs itself
    ~FakePickers() override;   // puts the components back

    // Every diet search from now on picks `diet`.
    void pickDiet(const pickers::DietPick &diet);
    // Every diet search from now on is closed without a pick.
    void pickNoDiet();
    // Diet searches go to the code search again (the default).
    void useCodeSearch();

    QStringList dietSearches;   // the text of every diet search

    // Code searches of `kind` from now on pick the entry whose code is
    // `code` (looked up by the code search as an exact code); "" picks
    // nothing. Unscripted kinds go to the code search.
    void pickCode(int kind, const QString &code);
    // "<kind>:<text>" of every code search.
    QStringList codeSearches;

    // The item list from now on picks `code` ("" nothing); unscripted, the
    // item list opens.
    void pickItem(const QString &code);
    QStringList itemSearches;   // "<location>:<text>" of every item list shown,
                                // "DrugList:<text>" of every drug list

    bool searchDiet(const QString &searchText, pickers::DietPick &picked) override;
    bool searchCode(const QString &searchText, int kind, const std::optional<QString> &section,
                    CodeSearchRecords &picked) override;
    QString showItemList(const QString &searchText, QString &locationID) override;
    // The drug list picks what pickItem() scripts, as the item list does.
    QString showDrugList(const QString &searchText) override;

private:
    enum class Diet { CodeSearch, Pick, NoPick } m_diet = Diet::CodeSearch;
    pickers::DietPick m_pick;
    QHash<int, QString> m_codes;
    std::optional<QString> m_item;
};

} // namespace testsupport
