/*
 * Takes an oxygen tank from its number to a charged PSI quantity. Enter in the tank box looks up
 * the newest stored reading, the answer decides which reading boxes open, and Save checks both
 * readings and hands the result over. The text boxes and lblConsumed are the working state, and
 * the checks parse the boxes again each time, so there is no second copy to keep in step. The
 * result leaves through the grid row, if there is one, and through the shared chargingValues().
 * Each showing starts from cleared boxes, so Code and Description must be set before it.
 */
#include "charges/frmPSIReading.h"

#include "platform/db/Connection.h"
#include "platform/ui/Prompts.h"
#include "services/Globals.h"
#include "services/HospitalSettings.h"
#include "services/ProgramState.h"
#include "services/charging/ChargeEntryGrid.h"
#include "services/charging/ChargingValues.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

#include <cmath>
#include <limits>

using charging::Decimal;
namespace col = charging::col;

namespace {

// The site whose tanks are looked up by number alone, whatever the item.
const QString TankByNumberSite = QStringLiteral("QOV");

Decimal numberOf(const QLineEdit *box)
{
    return Decimal::leading(box->text());
}

} // namespace

frmPSIReading::frmPSIReading(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmPSIReading"));
    setWindowTitle(QStringLiteral("OXYGEN PSI READING"));
    setModal(true);

    auto *heading = new QLabel(QStringLiteral("OXYGEN PSI READING"), this);
    QFont bold = heading->font();
    bold.setBold(true);
    bold.setPointSizeF(bold.pointSizeF() * 1.3);
    heading->setFont(bold);

    const char *captions[] = {"Code", "Description", "Tank #", "Initial Reading", "Last Reading", "Qty. Consumed"};
    for (int i = 0; i < 6; ++i) {
        lblInfo[i] = new QLabel(QString::fromLatin1(captions[i]), this);
        lblInfo[i]->setObjectName(QStringLiteral("lblInfo_%1").arg(i));
    }
    lblCode = new QLabel(this);
    lblCode->setObjectName(QStringLiteral("lblCode"));
    lblDescription = new QLabel(this);
    lblDescription->setObjectName(QStringLiteral("lblDescription"));
    lblDescription->setWordWrap(true);
    txtTank = new QLineEdit(this);
    txtTank->setObjectName(QStringLiteral("txtTank"));
    txtInitialReading = new QLineEdit(this);
    txtInitialReading->setObjectName(QStringLiteral("txtInitialReading"));
    txtLastReading = new QLineEdit(this);
    txtLastReading->setObjectName(QStringLiteral("txtLastReading"));
    lblConsumed = new QLabel(this);
    lblConsumed->setObjectName(QStringLiteral("lblConsumed"));
    lblConsumed->setFrameShape(QFrame::StyledPanel);
    // One filter serves the three boxes; eventFilter tells them apart by the watched pointer.
    for (QLineEdit *box : {txtTank, txtInitialReading, txtLastReading})
        box->installEventFilter(this);

    lblExit[0] = new QPushButton(QStringLiteral("Close"), this);
    lblExit[1] = new QPushButton(QStringLiteral("Save"), this);
    for (int i = 0; i < 2; ++i) {
        lblExit[i]->setObjectName(QStringLiteral("lblExit_%1").arg(i));
        // QDialog presses an auto-default button on Enter. Here Enter in a box means "check this
        // value", so no button may take it.
        lblExit[i]->setAutoDefault(false);
        connect(lblExit[i], &QPushButton::clicked, this, [this, i] { lblExit_Click(i); });
    }
    imgLegend = new QPushButton(QStringLiteral("Exit"), this);
    imgLegend->setObjectName(QStringLiteral("imgLegend"));
    imgLegend->setAutoDefault(false);
    connect(imgLegend, &QPushButton::clicked, this, &frmPSIReading::imgLegend_Click);

    auto *fields = new QGridLayout;
    // Must run in the order of captions: grid row i pairs lblInfo[i] with values[i].
    QWidget *values[] = {lblCode, lblDescription, txtTank, txtInitialReading, txtLastReading, lblConsumed};
    for (int i = 0; i < 6; ++i) {
        fields->addWidget(lblInfo[i], i, 0);
        fields->addWidget(values[i], i, 1);
    }
    fields->setColumnStretch(1, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(imgLegend);
    buttons->addStretch();
    // Save stands left of Close on screen, but the indexes stay 1 and 0, as lblExit_Click reads
    // them.
    buttons->addWidget(lblExit[1]);
    buttons->addWidget(lblExit[0]);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addLayout(fields);
    layout->addLayout(buttons);
    layout->addStretch();
    resize(440, sizeHint().height());
}

// A spontaneous show event comes from the window system, for example when a minimized window is
// restored. Loading again then would wipe the readings being typed, so only a show made by the
// program resets the form.
void frmPSIReading::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous())
        Form_Load();
}

void frmPSIReading::Form_Load()
{
    lblCode->setText(Code + QLatin1Char(' '));
    lblDescription->setText(Description + QLatin1Char(' '));
    lblConsumed->clear();
    txtInitialReading->clear();
    txtLastReading->clear();
    txtTank->clear();
    // The readings open only once the tank has been looked up.
    txtInitialReading->setReadOnly(true);
    txtLastReading->setReadOnly(true);
    txtTank->setReadOnly(false);
    txtTank->setFocus();
}

// Sets both locks together because they are closed in different places: Form_Load makes the boxes
// read-only, while LookupTank disables them for a consumed tank. Undoing only one would leave a
// box that cannot be typed in.
void frmPSIReading::setReadingsOpen(bool initial, bool last)
{
    txtInitialReading->setEnabled(initial);
    txtInitialReading->setReadOnly(!initial);
    txtLastReading->setEnabled(last);
    txtLastReading->setReadOnly(!last);
}

bool frmPSIReading::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    auto *key = static_cast<QKeyEvent *>(event);
    // Enter runs the check of the box it was pressed in and is swallowed, so the dialog never
    // handles it as its own key.
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
        guarded([&] {
            if (watched == txtTank)
                LookupTank();
            else if (watched == txtInitialReading)
                InitialReadingEntered();
            else if (watched == txtLastReading)
                LastReadingEntered();
        });
        return true;
    }
    // Digits, the point, the slash and Backspace only.
    const QString text = key->text();
    // Of the one-character keys, codes 8 and 46 to 57 get through. The minus sign is 45 and "A" is
    // 65, so both are stopped, as are Tab (9) and Escape (27). Keys without text, such as the
    // arrows, are not tested and keep working.
    if (text.size() == 1) {
        const ushort code = text.at(0).unicode();
        if ((code >= 1 && code <= 7) || (code >= 9 && code <= 45) || code > 57)
            return true;
    }
    return QDialog::eventFilter(watched, event);
}

// Shows the message first and moves the focus after it, with the text selected so that typing
// replaces the refused value. After a lookup that locks the initial reading, a complaint about
// that reading lands in the last reading, the one value the nurse can still change.
void frmPSIReading::refuse(QLineEdit *box, const QString &text, bool critical)
{
    if (critical)
        prompts::critical(text, QStringLiteral("Notification"));
    else
        prompts::information(text, QStringLiteral("Notification"));
    // A locked box cannot take the focus: the other reading does.
    QLineEdit *target = box->isEnabled() ? box : (box == txtInitialReading ? txtLastReading : txtInitialReading);
    target->selectAll();
    target->setFocus();
}

// Ends in one of three ways: both readings open (no stored row, or one that cannot be continued),
// only the last reading open (the tank goes on), or a message with no reading opened. The old
// readings are cleared first, so an early return never leaves another tank's values beside the new
// number.
void frmPSIReading::LookupTank()
{
    txtInitialReading->clear();
    txtLastReading->clear();
    lblConsumed->clear();
    if (txtTank->text().isEmpty()) {
        prompts::information(QStringLiteral("Please enter Tank #."), QStringLiteral("Notification"));
        return;
    }
    const QString tank = txtTank->text().trimmed();
    const bool byNumber = settings().SiteCode == TankByNumberSite;
    // Both queries keep only the newest row by TransDate. The query by number does not filter on
    // the item, which is why the item is compared further down; the other one already asks for
    // this item's rows.
    const db::Recordset rs = byNumber
        ? sqlconnection().query(QStringLiteral("SELECT top 1 CSR.*,OT.OTHERREVENUE AS ITEMNAME From INVENTORY..tbCSROxygen CSR "
                                               "LEFT OUTER JOIN BUILD_FILE..TBCOOTHERREVENUE OT ON OT.OTHERREVENUEID = CSR.ITEMID "
                                               "WHERE TankNum = ? ORDER BY TransDate DESC"),
                                {tank})
        : sqlconnection().query(QStringLiteral("SELECT top 1 * From INVENTORY..tbCSROxygen Where ItemID = ? and TankNum = ? "
                                               "ORDER BY ItemID, TransDate DESC"),
                                {Code.trimmed(), tank});
    auto openBoth = [this] {
        setReadingsOpen(true, true);
        txtInitialReading->setFocus();
    };
    if (rs.eof()) {
        openBoth();   // a new tank
        return;
    }
    const Decimal last = Decimal::leading(rs.text(QStringLiteral("LastR")));
    const Decimal initial = Decimal::leading(rs.text(QStringLiteral("InitialR")));
    // Tested before the two readings are compared, because a last reading of zero means an empty
    // tank whatever its initial reading was. Only the site that looks up by number refuses such a
    // tank; elsewhere its number may be used again.
    if (!last.isPositive()) {
        if (!byNumber) {
            openBoth();   // a refilled tank starts a new series
            return;
        }
        prompts::information(QStringLiteral("This Tank # is already consumed. Please enter a new Tank #."),
                             QStringLiteral("Notification"));
        txtTank->clear();
        txtInitialReading->setEnabled(false);
        txtLastReading->setEnabled(false);
        return;
    }
    // A stored initial reading of 500 with a last reading of 800 gives -300, so the row cannot
    // serve as a starting point.
    if (initial - last < Decimal()) {
        openBoth();   // an inconsistent row: the nurse types both
        return;
    }
    if (byNumber && rs.text(QStringLiteral("ItemID")) != Code) {
        QString item = rs.text(QStringLiteral("ITEMNAME"));
        if (item.isEmpty())
            item = rs.text(QStringLiteral("ItemID"));   // an item without a name in the catalogue
        prompts::information(QStringLiteral("This tank number is for ") + item
                                 + QStringLiteral(". Please make sure the right tank is entered and the corresponding "
                                                  "measurement is correct."),
                             QStringLiteral("Notification"));
        return;
    }
    // The tank goes on from its last reading.
    txtInitialReading->setText(last.toText());
    txtTank->setText(rs.text(QStringLiteral("TankNum")));
    // With a stored last reading of 1500, the initial box shows 1500 and is locked; typing 1200 as
    // the new last reading then gives 300 consumed.
    setReadingsOpen(false, true);
    txtLastReading->setFocus();
}

// Checks on Enter, before the last reading need be typed. Equal readings pass here and are stopped
// by the last reading's check, which demands a real drop.
void frmPSIReading::InitialReadingEntered()
{
    if (!numberOf(txtInitialReading).isPositive()) {
        prompts::critical(QStringLiteral("INVALID Initial Reading! It should be > 0"), QStringLiteral("Notification"));
        txtInitialReading->setFocus();
        return;
    }
    if (numberOf(txtLastReading) > numberOf(txtInitialReading)) {
        refuse(txtInitialReading, QStringLiteral("INVALID Initial Reading! It should be > Last Reading"), true);
        return;
    }
    focusNextChild();
}

// Shows the consumption as soon as the pair is valid: 1500 and 1200 give 300. Zero is accepted as
// a last reading, since a tank may be used up.
void frmPSIReading::LastReadingEntered()
{
    if (numberOf(txtLastReading).isNegative()) {
        prompts::critical(QStringLiteral("INVALID Last Reading! It should be >= 0"), QStringLiteral("Notification"));
        txtLastReading->setFocus();
        return;
    }
    if (!(numberOf(txtInitialReading) > numberOf(txtLastReading))) {
        refuse(txtLastReading, QStringLiteral("INVALID Last Reading! It should be < Initial Reading"), true);
        return;
    }
    lblConsumed->setText((numberOf(txtInitialReading) - numberOf(txtLastReading)).toText());
    focusNextChild();
}

// Repeats the Enter check for Save, which can be clicked without Enter ever being pressed in the
// box. The first condition that fails picks the message; an empty text means the reading passed.
bool frmPSIReading::ValidateInitialReading()
{
    const QString text = !numberOf(txtInitialReading).isPositive()
        ? QStringLiteral("INVALID Initial Reading! It should be greater than zero(0)")
        : numberOf(txtLastReading) > numberOf(txtInitialReading)
        ? QStringLiteral("INVALID Initial Reading! It should be greater than the Last Reading")
        : QString();
    if (text.isEmpty())
        return true;
    refuse(txtInitialReading, text, true);
    return false;
}

bool frmPSIReading::ValidateLastReading()
{
    // An empty box is refused on its own, so that a reading nobody typed is not taken for a typed
    // 0.
    const QString text = txtLastReading->text().isEmpty() || numberOf(txtLastReading).isNegative()
        ? QStringLiteral("INVALID Last Reading! It should be greater than zero or equal to zero(0).")
        : !(numberOf(txtInitialReading) > numberOf(txtLastReading))
        ? QStringLiteral("INVALID Last Reading! It should be less than the Initial Reading")
        : QString();
    if (!text.isEmpty()) {
        refuse(txtLastReading, text, true);
        return false;
    }
    // Computed again here because save() takes the quantity from this label, and the readings may
    // have changed since Enter last filled it.
    lblConsumed->setText((numberOf(txtInitialReading) - numberOf(txtLastReading)).toText());
    return true;
}

// The validations must come first: they put the current difference into lblConsumed, which is read
// next. Nothing is written to the row or to chargingValues() until every check has passed, so a
// refused save leaves both as they were.
void frmPSIReading::save()
{
    if (!ValidateInitialReading() || !ValidateLastReading())
        return;
    // The consumed PSI is charged as a whole number, a half going to the
    // even neighbour; the charge keeps it in a 16-bit quantity.
    const double consumed = std::nearbyint(Decimal::leading(lblConsumed->text().trimmed()).toDouble());
    // Compared after rounding and before the cast to int: 32767.4 becomes 32767 and passes,
    // 32767.5 becomes 32768 and is refused.
    if (consumed > std::numeric_limits<qint16>::max()) {
        refuse(txtLastReading,
               QStringLiteral("INVALID Last Reading! The PSI consumed should not be more than 32,767."), true);
        return;
    }
    // Without a grid only the quantity is handed over. The readings go in as typed, not rounded
    // like the quantity.
    if (Grid) {
        Grid->setTextMatrix(SelectedRow, col::InitialReading, txtInitialReading->text());
        Grid->setTextMatrix(SelectedRow, col::LastReading, txtLastReading->text());
        Grid->setTextMatrix(SelectedRow, col::TankNumber, txtTank->text());
    }
    charging::chargingValues().PSIReadingQuantity = int(consumed);
    accept();
}

// Every index but 1 acts as Close, which also takes back readings the row held from an earlier
// save. Save does not close the dialog itself; save() does so once it succeeds.
void frmPSIReading::lblExit_Click(int index)
{
    if (index == 1) {
        guarded([this] { save(); });
        return;
    }
    if (Grid) {
        Grid->setTextMatrix(SelectedRow, col::PSIMark, QStringLiteral("0"));
        for (int c : {col::InitialReading, col::LastReading, col::TankNumber})
            Grid->setTextMatrix(SelectedRow, c, QString());
    }
    charging::chargingValues().PSIReadingQuantity = 0;
    reject();
}

// Unlike Close, this leaves the row's earlier readings and PSIReadingQuantity untouched.
void frmPSIReading::imgLegend_Click()
{
    reject();
}
