// Another mother chosen from the patient list while the chart holds work
// typed or ticked for the first: the chart, built with every page the
// program gives it, asks first; No keeps the first mother's chart and her
// work, Yes empties every page, and nothing of hers is saved or sent for
// the next mother.

#include "support/chart/ProgramChart.h"

#include "charges/frmCharge.h"
#include "chart/pages/notes/NurseNotesPage.h"
#include "chart/pages/orschedule/ORSchedulePage.h"
#include "chart/pages/profile/ProfilePage.h"
#include "chart/pages/vitals/VitalSignsPage.h"
#include "orders/SendRequestsPage.h"
#include "platform/ui/FlexGrid.h"

#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTextEdit>

#include <functional>
#include <memory>

using namespace testsupport;

namespace {

// Compared as a whole with the recorded prompts, so a change of wording in the program has to be
// made here too.
const QString Discard = QStringLiteral("There are entries in this window that were not saved. Discard them?");
// ESPINOSA, in DR-04 (room class B), and DELA ROSA, in DR-01 (class A).
const QString MotherA = QStringLiteral("400104");
// The SQL in pageWork spells out 400101 and 400001 as literals; change them together with these
// constants.
const QString MotherB = QStringLiteral("400101");
const QString MotherBHospNum = QStringLiteral("400001");
// What the nurse types for the first mother.
const QString ForA = QStringLiteral("FOR ESPINOSA");

class ChangingMother : public ProgramChartTest {
protected:
    // Rows of the hospital's databases holding `text` in any text column.
    int rowsHolding(const QString &text)
    {
        // Asks each table and column in turn, so a row with the text in two columns counts twice.
        // The callers compare the result with zero, where that makes no difference.
        int rows = 0;
        for (const QString &database : db::hospitalDatabases()) {
            const db::Recordset columns = conn().query(
                QStringLiteral("SELECT m.name, c.name FROM %1.sqlite_master AS m, pragma_table_info(m.name, '%1') AS c "
                               "WHERE m.type = 'table'").arg(database));
            for (int r = 0; r < columns.rowCount(); ++r) {
                // Table and column names cannot be bound as parameters and are put into the text,
                // quoted; the searched text is bound. The cast lets numeric columns be compared
                // with LIKE as well.
                rows += conn().query(QStringLiteral("SELECT COUNT(*) FROM %1.\"%2\" WHERE CAST(\"%3\" AS TEXT) LIKE ?")
                                         .arg(database, columns.textAt(r, 0), columns.textAt(r, 1)),
                                     {QStringLiteral("%") + text + QStringLiteral("%")})
                            .value(0)
                            .toInt();
            }
        }
        return rows;
    }
};

// The text boxes of a page the nurse can type into.
QList<QWidget *> typingBoxes(ChartPage &page)
{
    QList<QWidget *> boxes;
    for (QWidget *w : page.findChildren<QWidget *>()) {
        // A disabled box would take no typing from the nurse, so it is not counted as one of hers.
        if (!w->isEnabled())
            continue;
        // Spin boxes and editable combo boxes hold a QLineEdit of their own as a child. Those
        // inner editors are left out by looking at the parent, since free text does not belong in
        // them.
        if (auto *line = qobject_cast<QLineEdit *>(w)) {
            if (!line->isReadOnly() && !qobject_cast<QAbstractSpinBox *>(line->parentWidget())
                && !qobject_cast<QComboBox *>(line->parentWidget()))
                boxes << line;
        } else if (auto *area = qobject_cast<QPlainTextEdit *>(w)) {
            // QPlainTextEdit and QTextEdit are unrelated classes in Qt, so a cast to one does not
            // find the other and both need a branch.
            if (!area->isReadOnly())
                boxes << area;
        } else if (auto *rich = qobject_cast<QTextEdit *>(w)) {
            if (!rich->isReadOnly())
                boxes << rich;
        }
    }
    return boxes;
}

QString textOf(const QWidget *box)
{
    if (auto *line = qobject_cast<const QLineEdit *>(box))
        return line->text();
    if (auto *area = qobject_cast<const QPlainTextEdit *>(box))
        return area->toPlainText();
    if (auto *rich = qobject_cast<const QTextEdit *>(box))
        return rich->toPlainText();
    // Other widgets give an empty string, which lets leftOf pass every child of a page without
    // sorting them first.
    return {};
}

// What of the first mother a page still shows: texts holding `typed`, and
// ticked entries of its lists.
QStringList leftOf(ChartPage &page, const QString &typed)
{
    // Gives object names instead of a count, so a failed comparison tells which box or list kept
    // something. Read-only and disabled boxes are searched too, unlike in typingBoxes.
    QStringList left;
    for (QWidget *w : page.findChildren<QWidget *>()) {
        if (textOf(w).contains(typed))
            left << w->objectName();
        if (auto *list = qobject_cast<QListWidget *>(w)) {
            // Ticks are reported whatever `typed` is, because a ticked entry does not carry the
            // nurse's text.
            for (int i = 0; i < list->count(); ++i)
                if (list->item(i)->checkState() == Qt::Checked)
                    left << list->objectName() + QStringLiteral(": ") + list->item(i)->text().trimmed();
        }
    }
    return left;
}

void typeInto(QWidget *box, const QString &text)
{
    // Sends key events instead of setting the text, so the page reacts as it does to a nurse's
    // typing. Keys go in at the cursor and do not clear what the box already holds.
    box->setFocus();
    QTest::keyClicks(box, text);
}

// Ticks an exam of a chart list, giving the remarks dialog a remark.
void tickWithRemark(QListWidget &exams, const QString &code, const QString &remark)
{
    for (int i = 0; i < exams.count(); ++i) {
        // The space before the code makes the match a whole word: for BT, an entry ending in \"
        // BT\" matches and one ending in \"XBT\" does not.
        if (!exams.item(i)->text().trimmed().endsWith(QLatin1Char(' ') + code))
            continue;
        // The remarks dialog is modal and holds up the tick below until it is closed, so the
        // answer has to come from a timer running in the dialog's event loop.
        QTimer answer;
        QObject::connect(&answer, &QTimer::timeout, [&] {
            QWidget *remarks = QApplication::activeModalWidget();
            // The timer keeps firing, so a tick that comes before the dialog is up, or while
            // another one is in front, just waits for the next.
            if (!remarks || remarks->objectName() != QLatin1String("frmRemarks"))
                return;
            remarks->findChild<QPlainTextEdit *>(QStringLiteral("txtRemarks"))->setPlainText(remark);
            remarks->findChild<QPushButton *>(QStringLiteral("Command1"))->click();
        });
        // Started before the tick; after it, the dialog would already be waiting with nobody to
        // answer it. The timer is local and stops when the function returns.
        answer.start(20);
        exams.item(i)->setCheckState(Qt::Checked);
        return;
    }
    // Records a failure without ending the test, so the caller goes on with nothing ticked.
    ADD_FAILURE() << "no exam " << code.toStdString() << " in " << exams.objectName().toStdString();
}

// What the nurse does on one page: types for the first mother, and saves
// there for the next one (then looks at the rows written).
struct PageWork {
    std::function<void(ChartPage &)> typeForA;
    // May be empty for a page that is not saved in the test. rowsOfB is called only after this
    // one, so the two are set or left empty together.
    std::function<void(ChartPage &)> saveForB;
    std::function<void(ChartPage &)> rowsOfB;
};

// The pages whose work is more than a text box: their own typing and save.
// Every other page the chart is built with gets the nurse's text in each
// of its boxes.
using Count = std::function<int(const QString &, const QVariantList &)>;
// `count` is handed in because these lambdas live outside the fixture; they capture it by value,
// so they stay usable after this function returns. The static_casts rely on each slot holding the
// page type named here.
QHash<ChartSlot, PageWork> pageWork(const Count &count)
{
    QHash<ChartSlot, PageWork> work;
    work[ChartSlot::NurseNotes] = {
        [](ChartPage &p) {
            auto &notes = static_cast<NurseNotesPage &>(p);
            notes.SSNotebookNotes->setCurrentIndex(0);
            typeInto(notes.txtNotesEntry, ForA);
        },
        [](ChartPage &p) {
            auto &notes = static_cast<NurseNotesPage &>(p);
            typeInto(notes.txtNotesEntry, QStringLiteral("SLEEPING."));
            notes.cmdSaveNotes[0]->click();
        },
        [count](ChartPage &) {
            EXPECT_EQ(count(QStringLiteral("STATION..tbNurseNotes WHERE IDNum = '400101' AND Notes = 'SLEEPING.'"), {}), 1);
        },
    };
    work[ChartSlot::VitalSigns] = {
        [](ChartPage &p) {
            auto &vitals = static_cast<VitalSignsPage &>(p);
            typeInto(vitals.txtTemperature, QStringLiteral("38.2"));
            // The saturation is typed for the first mother but not for the second, so a value left
            // behind would go into the second mother's row when she is saved.
            typeInto(vitals.txtO2Sat, QStringLiteral("88"));
        },
        [](ChartPage &p) {
            auto &vitals = static_cast<VitalSignsPage &>(p);
            EXPECT_EQ(vitals.txtO2Sat->text(), QString()) << "the first mother's oxygen saturation";
            typeInto(vitals.txtBloodPressure[0], QStringLiteral("120"));
            typeInto(vitals.txtBloodPressure[1], QStringLiteral("80"));
            typeInto(vitals.txtTemperature, QStringLiteral("36.8"));
            vitals.cmdSaveVitalSign->click();
        },
        [count](ChartPage &) {
            EXPECT_EQ(count(QStringLiteral("STATION..tbNurseVitalSigns WHERE IDNum = '400101' AND Temperature = '36.8' "
                                           "AND IFNULL(OxygenSaturation, '') = ''"), {}),
                      1);
            // No IDNum in this query: the first mother's values must not be stored for anybody,
            // herself included, since her entries were discarded.
            EXPECT_EQ(count(QStringLiteral("STATION..tbNurseVitalSigns WHERE OxygenSaturation = '88' "
                                           "OR Temperature = '38.2'"), {}),
                      0);
        },
    };
    work[ChartSlot::Profile] = {
        [](ChartPage &p) {
            auto &profile = static_cast<ProfilePage &>(p);
            // Box 3 is checked again in rowsOfB through entry 3 of AllergyCodeTable, so both
            // places have to use the same index.
            profile.chkAllergy[3]->click();
            typeInto(profile.txtAllergyOthers, ForA);
        },
        [](ChartPage &p) {
            auto &profile = static_cast<ProfilePage &>(p);
            // Save has to stay disabled until Update is clicked, or a profile could be written
            // from boxes that were not yet opened for this mother.
            EXPECT_FALSE(profile.cmdSaveprofile->isEnabled()) << "Save before her own profile";
            profile.cmdUpdate->click();
            profile.cmdSaveprofile->click();
        },
        [count](ChartPage &p) {
            auto &profile = static_cast<ProfilePage &>(p);
            EXPECT_EQ(count(QStringLiteral("STATION..tbNurseProfile WHERE IDNum = '400101'"), {}), 1);
            const QString code = QString::fromLatin1(ProfilePage::AllergyCodeTable[3]);
            // An allergy may sit in any of the five columns, so the code is looked for in all of
            // them, and IFNULL keeps an empty column from turning the test into NULL.
            EXPECT_EQ(count(QStringLiteral("PATIENT_DATA..tbMasterAllergies WHERE Hospnum = '400001' AND ? IN "
                                           "(IFNULL(AllergyID1, ''), IFNULL(AllergyID2, ''), IFNULL(AllergyID3, ''), "
                                           "IFNULL(AllergyID4, ''), IFNULL(AllergyID5, ''))"),
                            {code}),
                      0);
            EXPECT_FALSE(profile.chkAllergy[3]->isChecked());
        },
    };
    work[ChartSlot::ScheduleOperation] = {
        [](ChartPage &p) {
            auto &schedule = static_cast<ORSchedulePage &>(p);
            typeInto(schedule.txtScheduleRemarks, ForA);
            typeInto(schedule.txtOperation[1], QStringLiteral("CESAREAN"));
        },
        nullptr,
        nullptr,
    };
    work[ChartSlot::SendRequests] = {
        [](ChartPage &p) {
            auto &send = static_cast<orders::SendRequestsPage &>(p);
            // Leaves both kinds of work behind, a ticked entry and the remark ForA, so leftOf can
            // find the tick and rowsHolding the remark.
            tickWithRemark(*send.lstListLaboratory, QStringLiteral("BT"), ForA);
            EXPECT_FALSE(send.orders().isEmpty());
        },
        [](ChartPage &p) {
            auto &send = static_cast<orders::SendRequestsPage &>(p);
            EXPECT_TRUE(send.orders().isEmpty()) << "the first mother's order";
            // Pressed with no order ticked: the save must then send nothing, which rowsOfB checks.
            // The request numbered 40000005 is left out of that count.
            send.cmdSave->click();
        },
        [count](ChartPage &) {
            EXPECT_EQ(count(QStringLiteral("STATION..tbNurseCommunicationFile WHERE ItemID = 'BT' AND RequestNum <> '40000005'"), {}),
                      0);
        },
    };
    return work;
}

TEST_F(ChangingMother, EveryPageAsksAndKeepsNothingOfTheFirstMother)
{
    const QHash<ChartSlot, PageWork> work =
        pageWork([this](const QString &tableWithWhere, const QVariantList &params) { return count(tableWithWhere, params); });
    // Proves that the search can find a text known to be stored. Without this, a search that
    // matches nothing would make the later checks for zero pass.
    ASSERT_GT(rowsHolding(QStringLiteral("ESPINOSA")), 0) << "the search of the databases finds nothing";
    int pagesWithWork = 0;
    for (int s = 0; s < chartSlotCount; ++s) {
        const auto slot = ChartSlot(s);
        frmFinal &chart = choose(MotherA);
        ChartPage *page = chart.page(slot);
        // Slots with no real page are passed over; the count after the loop keeps the test from
        // passing when too many are skipped.
        if (!page || page->isPlaceholder())
            continue;
        SCOPED_TRACE(page->metaObject()->className());
        showPage(chart, *page);

        // The nurse's work for ESPINOSA.
        const auto found = work.constFind(slot);
        // Points into `work`, which is const and outlives the loop, so the pointer stays valid.
        const PageWork *own = found != work.cend() ? &*found : nullptr;
        if (own) {
            own->typeForA(*page);
        } else {
            const QList<QWidget *> boxes = typingBoxes(*page);
            if (boxes.isEmpty()) {
                ui::unload<frmFinal>();
                continue;
            }
            for (QWidget *box : boxes)
                typeInto(box, ForA);
        }
        // A page without an entry in pageWork may have boxes it does not count as unsaved work. No
        // question is then expected, and the change of mother must go through silently.
        const bool typed = page->hasUnsavedEntries();
        if (own) {
            ASSERT_TRUE(typed) << "the page does not count its typed work";
        }
        // Taken before the question so that the state after No can be compared with it. For vital
        // signs it holds no typed value, as 38.2 and 88 do not contain ForA; there
        // hasUnsavedEntries and the checks in saveForB do the work.
        const QStringList heldForA = leftOf(*page, ForA);
        pagesWithWork += typed ? 1 : 0;

        // DELA ROSA chosen: No keeps ESPINOSA's chart with the work.
        if (typed) {
            prompts->clear();
            prompts->answers = {prompts::Answer::No};
            frmFinal &kept = choose(MotherB);
            EXPECT_EQ(prompts->texts(), QStringList{Discard});
            // The same window object, not a new one filled with the same mother.
            EXPECT_EQ(&kept, &chart);
            EXPECT_EQ(chart.txtId->text(), MotherA);
            EXPECT_EQ(chart.txtPatient->text().left(8), QStringLiteral("ESPINOSA"));
            EXPECT_TRUE(page->hasUnsavedEntries());
            EXPECT_EQ(leftOf(*page, ForA), heldForA);
        }

        // Yes (or nothing counted): DELA ROSA's chart, with nothing of ESPINOSA's.
        prompts->clear();
        prompts->answers = {prompts::Answer::Yes};
        frmFinal &next = choose(MotherB);
        EXPECT_EQ(prompts->texts(), typed ? QStringList{Discard} : QStringList{});
        EXPECT_EQ(next.txtId->text(), MotherB);
        EXPECT_EQ(next.txtPno->text(), MotherBHospNum);
        // Asked for again from the chart that choose returned, so the checks look at the page now
        // shown, whether or not the chart was made afresh.
        ChartPage *shown = next.page(slot);
        ASSERT_NE(shown, nullptr);
        showPage(next, *shown);
        EXPECT_EQ(leftOf(*shown, ForA), QStringList{});
        EXPECT_FALSE(shown->hasUnsavedEntries());

        // A save there writes DELA ROSA's own work only.
        prompts->clear();
        // No answer may be left over, or a question raised by the save would be answered with the
        // Yes meant for the change of mother.
        prompts->answers.clear();
        if (own && own->saveForB) {
            own->saveForB(*shown);
            own->rowsOfB(*shown);
        }
        // Runs for pages without a save of their own too, so text written to any table by the
        // change of mother itself would also be found.
        EXPECT_EQ(rowsHolding(ForA), 0);
        // Each slot starts from a new chart, so work typed on one page cannot cause the question
        // on the next.
        ui::unload<frmFinal>();
    }
    // Five is the number of entries in pageWork, whose pages must all count their work. A loop
    // that skipped its pages would otherwise pass without having tested anything.
    EXPECT_GE(pagesWithWork, 5) << "notes, vital signs, profile, OR request and orders at least";
}

TEST_F(ChangingMother, AnOrderTickedForOneMotherIsNeverSentForTheNextAndHersArePricedAtHerRate)
{
    // Counted beforehand because she may already have requests; the last check compares with this
    // number instead of zero.
    const int requestsOfA = count("STATION..tbNurseCommunicationFile WHERE IDNum = ?", {MotherA});
    frmFinal &chart = choose(MotherA);
    auto *send = chart.pageAs<orders::SendRequestsPage>(ChartSlot::SendRequests);
    tickExam(*send->lstListLaboratory, QStringLiteral("BT"));
    ASSERT_EQ(send->orders().lines().size(), 1);
    // The same exam costs 220 in class B and 200 in class A, so a price still worked out from the
    // first mother's room would show as 220 further down.
    EXPECT_EQ(send->orders().lines().at(0).amount.trimmed(), QStringLiteral("220")) << "her room class B";

    prompts->answers = {prompts::Answer::Yes};
    choose(MotherB);
    EXPECT_EQ(prompts->texts(), QStringList{Discard});
    // `send` is used on after the change: for another mother of the same category the chart keeps
    // its pages and empties them.
    EXPECT_TRUE(send->orders().isEmpty());
    tickExam(*send->lstListLaboratory, QStringLiteral("BT"));
    ASSERT_EQ(send->orders().lines().size(), 1);
    EXPECT_EQ(send->orders().lines().at(0).amount.trimmed(), QStringLiteral("200")) << "her room class A";

    prompts->clear();
    send->cmdSave->click();
    const db::Recordset sent = conn().query(QStringLiteral(
        "SELECT IDNum, Amount FROM STATION..tbNurseCommunicationFile WHERE ItemID = 'BT' AND RequestNum <> '40000005'"));
    // One row in all, whoever it belongs to, so an order sent for both mothers fails here before
    // the IDNum is compared.
    ASSERT_EQ(sent.rowCount(), 1) << prompts->texts().join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(sent.text("IDNum"), MotherB);
    EXPECT_EQ(sent.value("Amount").toDouble(), 200.0);
    EXPECT_EQ(count("STATION..tbNurseCommunicationFile WHERE IDNum = ?", {MotherA}), requestsOfA) << "nothing sent for ESPINOSA";
}

TEST_F(ChangingMother, TheOtherCategoryAsksTooAndPostChargesKeepsItsMother)
{
    frmFinal &chart = choose(MotherA);
    // Post Charges opened for ESPINOSA keeps her whatever the chart shows next.
    chart.cmdNextPatient[5]->click();
    auto *charges = ui::WindowRegistry::instance().find<frmCharge>();
    ASSERT_NE(charges, nullptr) << prompts->texts().join(QStringLiteral(" | ")).toStdString();
    // Checked before the chart changes, so that the same check at the end shows the window kept
    // its mother and was not opened for another.
    EXPECT_EQ(charges->openedFor().IDNum, MotherA);

    auto *notes = chart.pageAs<NurseNotesPage>(ChartSlot::NurseNotes);
    chart.setMainTab(int(ChartSlot::NurseNotes));
    typeInto(notes->txtNotesEntry, ForA);

    // The out-patient list: a chart of the other category is closed and made
    // afresh, but only once the nurse agrees to drop the note.
    frmSearch &list = ui::window<frmSearch>();
    list.optPatientType[1]->click();
    QApplication::processEvents();
    // Row 0 holds the headings, so row 1 is the first visit; an empty list may still show one
    // blank row, hence the second condition. The test is then skipped, not failed.
    if (list.mshflexList->Rows() < 2 || list.mshflexList->TextMatrix(1, frmSearch::ColIDNum).trimmed().isEmpty())
        GTEST_SKIP() << "the demo hospital lists no out-patient";
    // Kept as a copy, so that the id stays the same for both choices whatever the list does in
    // between.
    const QString visit = list.mshflexList->TextMatrix(1, frmSearch::ColIDNum);
    prompts->clear();
    prompts->answers = {prompts::Answer::No};
    choose(visit);
    EXPECT_EQ(prompts->texts(), QStringList{Discard});
    // Has to come before ui::window below, which would open a new chart if the first had been
    // closed and so hide the loss.
    ASSERT_TRUE(ui::isLoaded<frmFinal>());
    EXPECT_EQ(&ui::window<frmFinal>(), &chart);
    EXPECT_EQ(chart.txtId->text(), MotherA);
    EXPECT_EQ(notes->txtNotesEntry->toPlainText(), ForA);

    prompts->clear();
    prompts->answers = {prompts::Answer::Yes};
    // Yes closes the first chart, so `chart` and `notes` must not be touched from here on; the
    // checks use the new chart and the Post Charges window.
    frmFinal &visitChart = choose(visit);
    EXPECT_EQ(prompts->texts(), QStringList{Discard});
    EXPECT_EQ(visitChart.txtId->text(), visit);
    EXPECT_EQ(charges->openedFor().IDNum, MotherA);
    EXPECT_EQ(charges->txtId->text(), MotherA);
}

} // namespace
