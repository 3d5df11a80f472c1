// The buttons of the delivery window: save, exit, delete a baby row.
//
// A save writes the delivery and its babies in one transaction
// (dr_records::saveDelivery), checking first that another workstation has
// not saved the delivery since the window read it; when it has, nothing is
// stored and the window shows the delivery as stored.

#include "dr_records/frmDelivery.h"
#include "services/access/UserValidation.h"

#include "dr_records/DrCommon.h"
#include "dr_records/DeliveryRecord.h"
#include "platform/db/Connection.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Formats.h"
#include "platform/ui/GridEditors.h"
#include "platform/ui/Prompts.h"
#include "services/Globals.h"
#include "services/HospitalSettings.h"
#include "services/ProgramState.h"

#include <QDateTimeEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTabWidget>

namespace {

QDateTime joined(const QDateTimeEdit *date, const QDateTimeEdit *time)
{
    const QTime t = time->time();
    return QDateTime(date->date(), QTime(t.hour(), t.minute(), t.second()));
}

// The code of the chosen option: its index plus one, empty when none of
// the first `count` options is chosen.
template <std::size_t N>
QString chosenCode(const std::array<QRadioButton *, N> &options, std::size_t count = N)
{
    for (std::size_t i = 0; i < count && i < N; ++i) {
        if (options[i]->isChecked())
            return QString::number(i + 1);
    }
    return {};
}

} // namespace

void frmDelivery::cmdOption_Click(int index)
{
    switch (index) {
    case 0:
        save();
        break;
    case 1:
        reject();
        break;
    case 3:
        deleteRow();
        break;
    default:   // "Print Fetal Death Certificate" has no report.
        break;
    }
}

QVariantList frmDelivery::deliveryArguments(const QString &validatedUser) const
{
    // Derived from the options now, at every save.
    const QString deliveryType = chosenCode(opt);
    const QString anesthesia = chosenCode(optAnesth);
    const QString fetus = chosenCode(optFetus, 3);   // "More" has no code
    const QString term = chosenCode(optTerms);
    const QString marker = deliveryType == QLatin1String("1") ? QStringLiteral("0") : QString();

    return {
        lblInfo(6)->text(),                          // 1 hospital number
        lblInfo(5)->text(),                          // 2 admission or visit number
        lblInfo(9)->text(),                          // 3 age
        lblInfo(8)->text(),                          // 4 room
        joined(dtpDel[0], dtpDel[1]),                // 5 date and time of delivery
        m_deliveryNum > 0 ? QVariant(m_deliveryNum) : QVariant(QString(QLatin1String(""))),   // 6 delivery number (empty: a new one)
        QString(QLatin1String("")),                  // 7
        QVariant(),                                  // 8
        joined(dtpDel[2], dtpOperation[1]),          // 9 operation start
        joined(dtpDel[3], dtpOperation[2]),          // 10 operation end
        QString(QLatin1String("")),                  // 11
        deliveryType,                                // 12
        anesthesia,                                  // 13
        fetus,                                       // 14
        term,                                        // 15
        marker, marker, marker, marker,              // 16-19 cesarean markers 1 to 4
        txtRemarks->toPlainText(),                   // 20
        validatedUser,                               // 21
        txtSurgeon[0]->text(), txtSurgeon[1]->text(), txtSurgeon[2]->text(),   // 22-24
        txtAnesth[0]->text(), txtAnesth[1]->text(), txtAnesth[2]->text(),      // 25-27
        txtCNurse[0]->text(), txtCNurse[1]->text(),  // 28-29
        txtSNurse[0]->text(), txtSNurse[1]->text(),  // 30-31
        txtEntry[0]->toPlainText(),                  // 32 pre-operation diagnosis
        txtEntry[1]->toPlainText(),                  // 33 post-operation diagnosis
        marker,                                      // 34 cesarean marker 5
        m_refNum,                                    // 35
        m_procedureID,                               // 36
    };
}

void frmDelivery::save()
{
    if (!ui::commitTypedCells(*this))
        return;
    if (chosenCode(opt).isEmpty()) {
        prompts::information(QStringLiteral("Please tag if Cesarian Section or Normal Delivery."),
                             QStringLiteral("Notification"));
        return;
    }
    // Every check that needs no user comes before the access code, so that
    // it is typed once.
    if (!deliveryDateBelievable())
        return;
    if (!ValidateBabyRows())
        return;
    if (!validateUser())
        return;
    qint64 number = 0;
    const SaveOutcome outcome = runSave(m_entries, [&] {
        LoadServerDate();
        number = dr_records::saveDelivery(sqlconnection(), deliveryToSave(validation().ValidatedUserCode));
    });
    if (outcome == SaveOutcome::ChangedMeanwhile) {
        showAsStored();
        return;
    }
    if (outcome != SaveOutcome::Saved)
        return;
    m_deliveryNum = number;
    txtTrans->setText(QString::number(number));
    prompts::information(QStringLiteral("Data Successfully Saved!"), QStringLiteral("Notification"));
    accept();
}

dr_records::DeliverySave frmDelivery::deliveryToSave(const QString &user) const
{
    dr_records::DeliverySave save;
    save.posting = posting();
    save.motherLastName = m_motherLastName;
    save.asRead = m_asRead;
    save.arguments = deliveryArguments(user);
    for (int row = 1; row < mshflexEntry->Rows(); ++row) {
        const QStringList cells = babyCells(row);
        if (!dr_records::isBlankBaby(cells))
            save.babies.append({cells, DeliveryModeId(cells.value(14))});
    }
    save.user = user;
    return save;
}

dr_records::DeliveryPosting frmDelivery::posting() const
{
    return {lblInfo(5)->text(), m_refNum, m_procedureID};
}

void frmDelivery::showAsStored()
{
    // Another workstation saved this posting's delivery: the window shows
    // it as stored, with the babies stored under it.
    guarded([&] {
        const qint64 number =
            m_asRead.number > 0 ? m_asRead.number : dr_records::deliveryOfPosting(sqlconnection(), posting());
        patient().OperatingNum = QString::number(number);
        const QString age = lblInfo(9)->text();   // the opener's, not read by the load
        dr_records::emptyEntries(*this);
        txtMore->setReadOnly(true);
        for (int i = 20; i <= 29; ++i)
            lblInfo(i)->clear();   // the staff's names
        loadWindow();
        lblInfo(9)->setText(age);
        m_entries.take(this);
    });
}

bool frmDelivery::deliveryDateBelievable()
{
    // The monthly report counts deliveries by this date: one that has not
    // happened yet is a slip of the keyboard, never a delivery.
    LoadServerDate();
    const QDateTime now = session().ServerDate;
    const QDateTime delivered = joined(dtpDel[0], dtpDel[1]);
    if (!now.isValid() || delivered <= now)
        return true;
    prompts::information(QStringLiteral("The Date of Delivery ") + formats::formatDateTime(delivered)
                             + QStringLiteral(" is later than the server's date and time ") + formats::formatDateTime(now)
                             + QStringLiteral(". Please enter when the baby was delivered."),
                         QStringLiteral("Notification"));
    tabDelivery->setCurrentIndex(0);
    dtpDel[0]->setFocus();
    return false;
}

void frmDelivery::deleteRow()
{
    const int row = mshflexEntry->Row();
    if (!mshflexEntry->isDataRow(row))
        return;
    // The grid keeps at least one baby row: removing the last one is refused
    // and the grid stays as it was.
    if (mshflexEntry->Rows() - mshflexEntry->FixedRows() <= 1) {
        prompts::information(QStringLiteral("The last baby row cannot be deleted. Change or clear its entries instead."),
                             QStringLiteral("Notification"));
        return;
    }
    hideEditors();
    mshflexEntry->RemoveItem(row);
}
