#include "frmReport.h"

#include "platform/ui/ButtonArray.h"
#include "platform/ui/Formats.h"
#include "platform/ui/KeyFilters.h"
#include "platform/ui/Prompts.h"
#include "services/ProgramState.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace {
const char *const DesignCaption = "ENTER Report Date";

QDateEdit *datePicker(QWidget *parent, const char *name)
{
    auto *picker = new QDateEdit(parent);
    picker->setObjectName(QLatin1String(name));
    picker->setCalendarPopup(true);
    picker->setDisplayFormat(QStringLiteral("MM/dd/yyyy"));
    return picker;
}
} // namespace

frmReport::frmReport(QWidget *parent) : StationDialog(parent)
{
    setObjectName(QStringLiteral("frmReport"));
    setWindowTitle(QLatin1String(DesignCaption));

    Frame1 = new QGroupBox(this);
    Label1 = new QLabel(QStringLiteral("FROM"), Frame1);
    Label2 = new QLabel(QStringLiteral("TO"), Frame1);
    dtpFrom = datePicker(Frame1, "dtpFrom");
    dtpTo = datePicker(Frame1, "dtpTo");
    auto *grid = new QGridLayout(Frame1);
    grid->addWidget(Label1, 0, 0);
    grid->addWidget(dtpFrom, 0, 1);
    grid->addWidget(Label2, 1, 0);
    grid->addWidget(dtpTo, 1, 1);

    auto *buttons = ui::buttonArray(this, cmdOption, {"&View", "&Close"}, QStringLiteral("cmdOption"),
                                   [this](int i) { cmdOption_Click(i); });
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Frame1);
    layout->addLayout(buttons);

    // Enter in a box goes on to the next, and on a button presses it: a
    // period is typed and viewed from the keyboard alone.
    ui::install<ui::EnterAsTab>(this, ui::KeyFilter::Scope::Window);
    for (QPushButton *button : cmdOption)
        button->setAutoDefault(true);
}

void frmReport::Form_Load()
{
    reportDates().ReportDateFrom.clear();
    reportDates().ReportDateTo.clear();
    const QDate today = session().ServerDate.isValid() ? session().ServerDate.date() : QDate::currentDate();
    for (QDateEdit *picker : {dtpFrom, dtpTo}) {
        picker->setMaximumDate(today);
        picker->setDate(today);
    }
    // The dialog stays loaded between showings: without this the focus
    // would wait on the button that closed it last time.
    dtpFrom->setFocus();
}

void frmReport::cmdOption_Click(int index)
{
    reportDates().ReportDateFrom.clear();
    reportDates().ReportDateTo.clear();
    if (index == 1) {
        reject();
        return;
    }
    if (dtpFrom->date() > dtpTo->date()) {
        prompts::information(QStringLiteral("Invalid dates."));
        return;
    }
    reportDates().ReportDateFrom = formats::formatDate(dtpFrom->date());
    reportDates().ReportDateTo = formats::formatDate(dtpTo->date());
    accept();
}

void frmReport::done(int result)
{
    QDialog::done(result);
    // Closing unloads the dialog: the next showing starts from its design caption.
    setWindowTitle(QLatin1String(DesignCaption));
}
