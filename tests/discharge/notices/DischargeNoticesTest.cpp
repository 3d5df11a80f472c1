// The discharge-notice list and the station's clearance of a patient named
// in a notice.

#include "discharge/DischargeFixture.h"
#include "support/KeptEntries.h"

#include "discharge/frmClearPatient.h"
#include "discharge/frmDischargeNotice.h"
#include "wider/CurrentUser.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>

namespace {

// The station starts with two listed notices: the base fixture's admission, still to be cleared,
// and OLIVA's, already cleared. Tests address them as rows 0 and 1, so a notice added here with an
// earlier time would shift those rows.
class DischargeNoticesTest : public testsupport::DischargeTest {
protected:
    void SetUp() override
    {
        DischargeTest::SetUp();
        testsupport::addDoctor(conn(), QStringLiteral("D1"), QStringLiteral("CRUZ"), QStringLiteral("JUAN"), QString());
        // Only the first mother gets an attending doctor. OLIVA has none, which the viewing test
        // uses to check that the doctor's box then stays blank.
        exec("UPDATE PATIENT_DATA..tbPatient SET AttendingDr1 = 'D1' WHERE IDNum = ?", {Admission});
        // This order's notice carries 9 March, 3:00 PM. OLIVA's below is from 10 March, 8:00 AM,
        // so the first mother's row comes first in the list.
        storeOrder(QStringLiteral("F"));
        // A second mother, cleared by the station this morning.
        testsupport::addMother(conn(), {.hospNum = "500002", .lastName = "OLIVA", .firstName = "ROSE"});
        testsupport::addAdmission(conn(), {.idNum = "500102", .hospNum = "500002",
                                           .admitted = QDateTime(QDate(2026, 3, 9), QTime(23, 0)), .room = "DR-02"});
        exec("INSERT INTO STATION..TBNURSEDISCHARGENOTICE (IDNum, PatientName, RecordStatus, Noticedate, DischargeNurse) "
             "VALUES ('500102', 'OLIVA, ROSE', 'P', '2026-03-10 08:00:00', 'REYES, ANA')");
        // This row is what marks OLIVA as cleared: the list gives her the mark "clear", and the
        // clearance window shows its user and remarks.
        exec("INSERT INTO STATION..tbNurseDepartmentClearance (IDNum, RevenueID, ClearDate, ClearBy, Remarks) "
             "VALUES ('500102', 'DR', '2026-03-10 09:00:00', 'N002', 'ALL RETURNED')");
        // Not listed: a revoked order, and an order of a discharged admission.
        testsupport::addAdmission(conn(), {.idNum = "500103", .hospNum = "500002",
                                           .admitted = QDateTime(QDate(2026, 3, 1), QTime(8, 0)), .room = "DR-02",
                                           .dischargeDate = QStringLiteral("2026-03-03 10:00:00")});
        exec("INSERT INTO STATION..TBNURSEDISCHARGENOTICE (IDNum, RecordStatus, Noticedate) VALUES "
             "('500103', 'P', '2026-03-02 08:00:00')");
    }
    void TearDown() override
    {
        // Both windows are unloaded, whichever the test opened, before the base fixture takes down
        // its own state.
        ui::unload<frmDischargeNotice>();
        ui::unload<frmClearPatient>();
        DischargeTest::TearDown();
    }

    // Each call drops the previous window and loads a new one, so a reference from an earlier call
    // must not be used after the next call.
    frmDischargeNotice &openList()
    {
        ui::unload<frmDischargeNotice>();
        frmDischargeNotice &list = ui::window<frmDischargeNotice>();
        list.show();
        return list;
    }

    frmClearPatient &openClearance(const QString &idNum)
    {
        ui::unload<frmClearPatient>();
        frmClearPatient &window = ui::window<frmClearPatient>();
        // The admission number has to be set between creating the window and showing it, so that
        // the window knows its patient when it appears.
        window.IDNum = idNum;
        window.show();
        return window;
    }
};

TEST_F(DischargeNoticesTest, TheListShowsEachNoticeWithItsMark)
{
    frmDischargeNotice &list = openList();
    QStringList headings;
    for (int c = 0; c < list.lvwRequest->columnCount(); ++c)
        headings << list.lvwRequest->headerItem()->text(c);
    EXPECT_EQ(headings, (QStringList{"Patient", "Room", "Adm. #", "Discharge Nurse", "Notice Time"}));
    // Three notices are stored but two are listed: the one for 500103, an admission with a
    // discharge date, stays out.
    ASSERT_EQ(list.lvwRequest->topLevelItemCount(), 2);
    const QTreeWidgetItem *first = list.lvwRequest->topLevelItem(0);   // the oldest notice first
    EXPECT_EQ(first->text(2), Admission);
    // The mark is kept as data on the first column's item, apart from the visible texts, and reads
    // "open" or "clear".
    EXPECT_EQ(first->data(0, Qt::UserRole).toString(), QStringLiteral("open"));
    const QTreeWidgetItem *second = list.lvwRequest->topLevelItem(1);
    EXPECT_EQ(second->text(0), QStringLiteral("OLIVA, ROSE"));
    EXPECT_EQ(second->text(1), QStringLiteral("DR-02"));
    EXPECT_EQ(second->text(2), QStringLiteral("500102"));
    EXPECT_EQ(second->text(3), QStringLiteral("REYES, ANA"));
    EXPECT_EQ(second->text(4), QStringLiteral("03/10/2026 08:00:00 AM"));
    EXPECT_EQ(second->data(0, Qt::UserRole).toString(), QStringLiteral("clear"));
    EXPECT_FALSE(list.imgClear->pixmap().isNull());
}

TEST_F(DischargeNoticesTest, AnEmptyListHasItsHeadingsOnly)
{
    // The notices are deleted before the list is opened, so the five headings are shown to come
    // from the window itself and not from the rows read.
    exec("DELETE FROM STATION..TBNURSEDISCHARGENOTICE");
    frmDischargeNotice &list = openList();
    EXPECT_EQ(list.lvwRequest->topLevelItemCount(), 0);
    EXPECT_EQ(list.lvwRequest->columnCount(), 5);
}

// Selecting hides the window without unloading it, so Valid() and IDNum() can still be read
// afterwards. This is how a caller learns whether a choice was made and which.
TEST_F(DischargeNoticesTest, OnlySelectOnARowMakesTheChoiceValid)
{
    frmDischargeNotice &list = openList();
    list.cmdSelect_Click();
    EXPECT_TRUE(list.isVisible()) << "nothing selected: nothing happens";
    EXPECT_FALSE(list.Valid());

    list.lvwRequest->setCurrentItem(list.lvwRequest->topLevelItem(0));
    list.cmdSelect_Click();
    EXPECT_FALSE(list.isVisible());
    EXPECT_TRUE(list.Valid());
    EXPECT_EQ(list.IDNum(), Admission);

    // The second list is a new window, so the choice made in the first one is gone. A row is then
    // highlighted and the window closed, which shows that highlighting alone hands nothing back.
    frmDischargeNotice &again = openList();
    EXPECT_FALSE(again.Valid()) << "each load starts over";
    again.lvwRequest->setCurrentItem(again.lvwRequest->topLevelItem(1));
    again.cmdClose_Click();
    EXPECT_FALSE(again.Valid());
    EXPECT_EQ(again.IDNum(), QString());
}

TEST_F(DischargeNoticesTest, TheOpenerHandsBackTheChosenAdmission)
{
    // The callback is registered before the opener is called, because the opener returns only once
    // its modal list has closed. The cast relies on that list being the next modal window to
    // appear.
    testsupport::onNextModal([](QWidget *w) {
        auto *list = static_cast<frmDischargeNotice *>(w);
        list->lvwRequest->setCurrentItem(list->lvwRequest->topLevelItem(1));
        list->cmdSelect_Click();
    });
    const discharge::ChosenNotice chosen = discharge::OpenDischargeNoticeList();
    EXPECT_TRUE(chosen.Valid);
    EXPECT_EQ(chosen.IDNum, QStringLiteral("500102"));
}

// The clearance window is opened twice on the same admission. The first time it proposes a
// clearance and stores it; the second time it shows what was stored.
TEST_F(DischargeNoticesTest, APatientNotYetClearedIsClearedWithTheUsersRemarks)
{
    frmClearPatient &window = openClearance(Admission);
    EXPECT_EQ(window.txtSname->text(), QStringLiteral("LIMBAGA"));
    EXPECT_EQ(window.txtFname->text(), QStringLiteral("TERESA"));
    EXPECT_EQ(window.txtHospNo->text(), HospNum);
    EXPECT_EQ(window.txtAdmNo->text(), Admission);
    EXPECT_EQ(window.txtADMDate->text(), QStringLiteral("03/08/2026 10:10:00 PM"));
    EXPECT_EQ(window.txtRoomNo->text(), QStringLiteral("DR-01"));
    EXPECT_EQ(window.txtDoctor->text(), QStringLiteral("CRUZ, JUAN"));
    EXPECT_EQ(window.txtNoticeDate->text(), QStringLiteral("03/09/2026 03:00:00 PM"));
    EXPECT_EQ(window.txtOrderDate->text(), QStringLiteral("03/09/2026 02:20:00 PM"));
    EXPECT_EQ(window.txtDischargeNurse->text(), QStringLiteral("SANTOS, MARIA"));
    // Before saving, the date box holds a phrase in place of a date, and the user is shown as code
    // and name. After saving, the reopened window shows the stored time and the bare code N001.
    EXPECT_EQ(window.txtClearDate->text(), QStringLiteral("For clearing"));
    EXPECT_EQ(window.txtClearedBy->text(), QStringLiteral("(N001) ") + user->EmployeeName);
    EXPECT_TRUE(window.cmdSave->isEnabled());
    EXPECT_EQ(window.cmdIgnore->text(), QStringLiteral("&Ignore"));

    window.txtClearRemarks->setPlainText(QStringLiteral("MOTHER'S MEDICINES RETURNED"));
    window.cmdSave_Click();
    EXPECT_EQ(prompts->texts(), QStringList{QStringLiteral("Patient has been cleared for discharge.")});
    // The information icon, under the program's own title.
    EXPECT_EQ(prompts->shown.last().icon, prompts::Icon::Information);
    EXPECT_TRUE(prompts->shown.last().title.isEmpty()) << prompts->shown.last().title.toStdString();
    EXPECT_FALSE(window.isVisible());
    // The condition names each stored value, so the count is 1 only if all of them match. The
    // typed apostrophe is stored as a backquote: MOTHER'S becomes MOTHER`S. The clear date is the
    // fixture's fixed server time, 09:30:15 on 10 March.
    EXPECT_EQ(count("STATION..tbNurseDepartmentClearance WHERE IDNum = ? AND RevenueID = 'DR' AND ClearBy = 'N001' "
                    "AND Remarks = 'MOTHER`S MEDICINES RETURNED' AND ClearDate = '2026-03-10 09:30:15'",
                    {Admission}),
              1);

    frmClearPatient &view = openClearance(Admission);
    EXPECT_EQ(view.txtClearedBy->text(), QStringLiteral("N001"));
    EXPECT_EQ(view.txtClearDate->text(), QStringLiteral("03/10/2026 09:30:15 AM"));
}

// With a clearance already stored, the remarks are read-only, saving is disabled and the second
// button reads Close where an uncleared patient's reads Ignore.
TEST_F(DischargeNoticesTest, AClearedPatientOpensForViewingOnly)
{
    frmClearPatient &window = openClearance(QStringLiteral("500102"));
    EXPECT_EQ(window.txtClearedBy->text(), QStringLiteral("N002"));
    EXPECT_EQ(window.txtClearRemarks->toPlainText(), QStringLiteral("ALL RETURNED"));
    EXPECT_TRUE(window.txtClearRemarks->isReadOnly());
    EXPECT_FALSE(window.cmdSave->isEnabled());
    EXPECT_EQ(window.cmdIgnore->text(), QStringLiteral("&Close"));
    EXPECT_EQ(window.txtDoctor->text(), QString());
}

// The notice the clearance answers is changed by another workstation while
// the window shows it: nothing is cleared, the nurse is told, her remarks stay.
struct NoticeMeanwhileCase {
    const char *name;
    // An SQL statement with one placeholder, to which the test binds the admission number.
    const char *meanwhile;
    // The refusal's own wording, without the typed remarks that the full message lists after it.
    const char *told;
    // A revoked order leaves nothing to clear, so saving ends up disabled. A notice sent again can
    // still be cleared, so it stays enabled.
    bool saveEnabledAfter;
};

// Adds nothing but the parameter, so these cases start from the same two listed notices as the
// plain tests.
class NoticeChangedMeanwhile : public DischargeNoticesTest, public ::testing::WithParamInterface<NoticeMeanwhileCase> {};

TEST_P(NoticeChangedMeanwhile, ClearsNothingAndSaysWhatHappened)
{
    const NoticeMeanwhileCase &c = GetParam();
    frmClearPatient &window = openClearance(Admission);
    // A connection of its own stands for the other workstation: the change reaches the database
    // without passing through the window or its connection.
    const std::unique_ptr<db::Connection> otherWorkstation = database->open();
    // The statement runs after the window has read the notice and before Save is clicked. Run any
    // earlier, the window would open on the changed notice and there would be nothing to detect.
    otherWorkstation->execute(QLatin1String(c.meanwhile), {Admission});
    window.txtClearRemarks->setPlainText(QStringLiteral("ALL RETURNED"));
    window.cmdSave_Click();
    EXPECT_EQ(prompts->texts(), QStringList{testsupport::refusalKeeping(QString::fromLatin1(c.told),
                                                                        {"Clearing Information, Remarks: ALL RETURNED"})});
    EXPECT_EQ(count("STATION..tbNurseDepartmentClearance WHERE IDNum = ?", {Admission}), 0);
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.txtClearRemarks->toPlainText(), QStringLiteral("ALL RETURNED"));
    EXPECT_EQ(window.cmdSave->isEnabled(), c.saveEnabledAfter);
    // The refusal must also end any transaction the save began, or the connection would go on
    // holding it.
    EXPECT_FALSE(conn().inTransaction());
}

// In the second case the order is not revoked. The notice time moves from 3:00 PM on 9 March to
// 9:20 AM on 10 March and the user becomes N002, and that is enough to refuse the save.
INSTANTIATE_TEST_SUITE_P(
    Discharge, NoticeChangedMeanwhile,
    ::testing::Values(
        NoticeMeanwhileCase{"order_revoked",
                            "UPDATE STATION..TBNURSEDISCHARGENOTICE SET RecordStatus = 'R', RevokedBy = 'N002' WHERE IDNum = ?",
                            "LIMBAGA, TERESA's discharge order was revoked meanwhile on another workstation by REYES. "
                            "The window now shows it.",
                            false},
        NoticeMeanwhileCase{"notice_sent_again",
                            "UPDATE STATION..TBNURSEDISCHARGENOTICE SET Noticedate = '2026-03-10 09:20:00', UserID = 'N002' "
                            "WHERE IDNum = ?",
                            "LIMBAGA, TERESA's discharge notice was sent again meanwhile on another workstation by REYES. "
                            "The window now shows it.",
                            true}),
    [](const ::testing::TestParamInfo<NoticeMeanwhileCase> &info) { return std::string(info.param.name); });

// The number has neither an admission nor a notice in the fixture. The window still opens, but
// with an empty admission box and saving disabled.
TEST_F(DischargeNoticesTest, WithoutANoticeNothingCanBeCleared)
{
    frmClearPatient &window = openClearance(QStringLiteral("999999"));
    EXPECT_EQ(window.txtAdmNo->text(), QString());
    EXPECT_FALSE(window.cmdSave->isEnabled());
}

} // namespace
