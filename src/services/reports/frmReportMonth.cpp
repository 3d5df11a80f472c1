#include "frmReportMonth.h"

#include "platform/ui/ButtonArray.h"
#include "platform/ui/Formats.h"
#include "platform/ui/KeyFilters.h"
#include "platform/ui/Prompts.h"
#include "services/ProgramState.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

#include <cmath>

frmReportMonth::frmReportMonth(QWidget *parent) : StationDialog(parent)
{
    setObjectName(QStringLiteral("frmReportMonth"));
    setWindowTitle(QStringLiteral("ENTER Report Month"));

    Label1 = new QLabel(QStringLiteral("Report Month"), this);
    dtpMonth = new QDateEdit(this);
    dtpMonth->setObjectName(QStringLiteral("dtpMonth"));
    dtpMonth->setDisplayFormat(QStringLiteral("MM/yyyy"));
    dtpMonth->setCalendarPopup(true);
    Label2 = new QLabel(QStringLiteral("Starting Case No."), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    txtCase = new QLineEdit(this);
    txtCase->setObjectName(QStringLiteral("txtCase"));
    txtCase->installEventFilter(this);

    auto *grid = new QGridLayout;
    grid->addWidget(Label1, 0, 0);
    grid->addWidget(dtpMonth, 0, 1);
    grid->addWidget(Label2, 1, 0);
    grid->addWidget(txtCase, 1, 1);

    auto *buttons = ui::buttonArray(this, cmdOption, {"OK", "Cancel"}, QStringLiteral("cmdOption"),
                                   [this](int i) { cmdOption_Click(i); });
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons);

    // Enter in a box goes on to the next, and on a button presses it: a
    // period is typed and viewed from the keyboard alone.
    ui::install<ui::EnterAsTab>(this, ui::KeyFilter::Scope::Window);
    for (QPushButton *button : cmdOption)
        button->setAutoDefault(true);

    // Design state: the starting number is hidden unless the caller wants it.
    Label2->hide();
    txtCase->hide();
    txtCase->setEnabled(false);
}

void frmReportMonth::Form_Load()
{
    reportDates().ReportDateFrom.clear();
    reportDates().ReportDateTo.clear();
    const QDate today = session().ServerDate.isValid() ? session().ServerDate.date() : QDate::currentDate();
    dtpMonth->setMaximumDate(today);
    dtpMonth->setDate(QDate(today.year(), today.month(), 1));
    txtCase->setText(QStringLiteral("1"));
    // The dialog stays loaded between showings: the focus starts in the month again.
    dtpMonth->setFocus();
}

bool frmReportMonth::eventFilter(QObject *watched, QEvent *event)
{
    // The starting number takes digits, "." and "/" and the editing keys.
    if (watched == txtCase && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        const QString text = key->text();
        if (!text.isEmpty() && text.at(0).isPrint()) {
            const QChar c = text.at(0);
            if (!(c.isDigit() && c.unicode() < 128) && c != QLatin1Char('.') && c != QLatin1Char('/'))
                return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

QString frmReportMonth::firstDayText(const QDate &date)
{
    return formats::formatDate(QDate(date.year(), date.month(), 1));
}

QString frmReportMonth::lastDayText(const QDate &date)
{
    return formats::formatDate(QDate(date.year(), date.month(), 1).addMonths(1).addDays(-1));
}

bool frmReportMonth::takeStartingNumber()
{
    // A number the 16-bit starting number cannot hold is refused as clearly
    // as one that is not above 0.
    auto refuse = [this](const QString &message) {
        prompts::critical(message);
        txtCase->setFocus();
        return false;
    };
    // An empty box reads as 0.
    const QString text = txtCase->text().trimmed();
    bool ok = text.isEmpty();
    const double value = ok ? 0.0 : text.toDouble(&ok);
    if (!ok)
        return refuse(QStringLiteral("Starting no. should be a number from 1 to 32767."));
    if (!(value > 0))
        return refuse(QStringLiteral("Starting no. should be > 0"));
    const double rounded = std::nearbyint(value);   // a half goes to the even neighbour
    if (rounded > 32767)
        return refuse(QStringLiteral("Starting no. should not be more than 32767."));
    if (rounded < 1)   // 0.3 would start the logbook at 0
        return refuse(QStringLiteral("Starting no. should be > 0"));
    reportDates().LogbookStartNumber = int(rounded);
    return true;
}

void frmReportMonth::cmdOption_Click(int index)
{
    if (index == 1) {
        reject();
        return;
    }
    if (txtCase->isVisibleTo(this) && txtCase->isEnabled() && !takeStartingNumber())
        return;
    const QDate picked = dtpMonth->date();
    reportDates().ReportDateFrom = firstDayText(picked);
    reportDates().ReportDateTo = lastDayText(picked);
    accept();
}

void frmReportMonth::done(int result)
{
    QDialog::done(result);
    // Closing unloads the dialog: the starting number is hidden again.
    Label2->hide();
    txtCase->hide();
    txtCase->setEnabled(false);
}
