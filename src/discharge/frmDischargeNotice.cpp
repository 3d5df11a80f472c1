/*
 * Lists discharge notices and gives the caller the admission number of the one chosen, with
 * helpers that open this list and the clearance window. OpenDischargeNoticeList builds a fresh
 * window and waits in exec; the load resets the choice and fills the list, and later activations
 * can read it again. cmdSelect_Click copies the number out of column 2 and closes, so the caller
 * reads IDNum and Valid after exec has returned.
 */
#include "discharge/frmDischargeNotice.h"

#include "discharge/DischargePatient.h"
#include "discharge/frmClearPatient.h"
#include "platform/db/Connection.h"
#include "platform/ui/Formats.h"
#include "platform/ui/WindowRegistry.h"
#include "services/ProgramState.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The status pictures: a green mark for a cleared patient, an amber one
// for a patient not yet cleared.
QIcon statusIcon(bool cleared)
{
    QPixmap picture(16, 16);
    // A new QPixmap has undefined pixels, so the fill must come first or the corners around the
    // circle would show garbage.
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(cleared ? QColor(0, 150, 60) : QColor(230, 150, 0));
    painter.drawEllipse(2, 2, 12, 12);
    return QIcon(picture);
}

// Converts column widths given in twips at 96 dots per inch: 3000 / 15 gives 200 pixels, 2100 / 15
// gives 140.
constexpr int kTwipsPerPixel = 15;

} // namespace

frmDischargeNotice::frmDischargeNotice(QWidget *parent) : StationDialog(parent)
{
    setObjectName(QStringLiteral("frmDischargeNotice"));
    setWindowTitle(QStringLiteral("Discharge Notice"));

    lvwRequest = new QTreeWidget(this);
    lvwRequest->setObjectName(QStringLiteral("lvwRequest"));
    lvwRequest->setRootIsDecorated(false);
    lvwRequest->setUniformRowHeights(true);
    lvwRequest->setSelectionMode(QAbstractItemView::SingleSelection);

    imgClear = new QLabel(this);
    imgClear->setObjectName(QStringLiteral("imgClear"));
    imgOpen = new QLabel(this);
    imgOpen->setObjectName(QStringLiteral("imgOpen"));
    cmdSelect = new QPushButton(QStringLiteral("&Select"), this);
    cmdSelect->setObjectName(QStringLiteral("cmdSelect"));
    cmdClose = new QPushButton(QStringLiteral("&Close"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    // Buttons in a dialog are auto-default unless told otherwise; with this off, Enter in the list
    // presses neither of them.
    cmdSelect->setAutoDefault(false);
    cmdClose->setAutoDefault(false);
    connect(cmdSelect, &QPushButton::clicked, this, [this] { cmdSelect_Click(); });
    connect(cmdClose, &QPushButton::clicked, this, [this] { cmdClose_Click(); });

    auto *bottom = new QHBoxLayout;
    bottom->addWidget(new QLabel(QStringLiteral("Legend:"), this));
    bottom->addWidget(imgClear);
    bottom->addWidget(new QLabel(QStringLiteral("Cleared"), this));
    bottom->addSpacing(12);
    bottom->addWidget(imgOpen);
    bottom->addWidget(new QLabel(QStringLiteral("Not Cleared"), this));
    bottom->addStretch(1);
    bottom->addWidget(cmdSelect);
    bottom->addWidget(cmdClose);
    auto *root = new QVBoxLayout(this);
    root->addWidget(lvwRequest, 1);
    root->addLayout(bottom);
    resize(720, 380);
}

void frmDischargeNotice::Form_Load()
{
    m_idNum.clear();
    m_valid = false;
    LoadNotices();
}

bool frmDischargeNotice::event(QEvent *event)
{
    // The showing loads the window itself (Form_Load).
    if (m_listReads.wanted(event) && event->type() != QEvent::Show)
        guarded([this] { LoadNotices(); });
    return StationDialog::event(event);
}

void frmDischargeNotice::LoadNotices()
{
    // clear() below deletes the items, so the choice is kept as the admission text, not as a
    // pointer. A current row that is not selected counts as no choice.
    const QTreeWidgetItem *current = lvwRequest->currentItem();
    const QString chosen = current && current->isSelected() ? current->text(2) : QString();
    const discharge::WaitCursor busy;
    // Read before the list is emptied: a read that throws leaves the former rows standing.
    const db::Recordset rs = sqlconnection().call(QStringLiteral("STATION..spDR_LoadDischargeNotice"));

    lvwRequest->clear();
    lvwRequest->setColumnCount(5);
    lvwRequest->setHeaderLabels({QStringLiteral("Patient"), QStringLiteral("Room"), QStringLiteral("Adm. #"),
                                 QStringLiteral("Discharge Nurse"), QStringLiteral("Notice Time")});
    lvwRequest->setColumnWidth(0, 3000 / kTwipsPerPixel);
    lvwRequest->setColumnWidth(4, 2100 / kTwipsPerPixel);
    const QIcon open = statusIcon(false);
    const QIcon cleared = statusIcon(true);
    for (int r = 0; r < rs.rowCount(); ++r) {
        auto *item = new QTreeWidgetItem(lvwRequest);
        item->setText(0, rs.textAt(r, QStringLiteral("PatientName")));
        item->setText(1, rs.textAt(r, QStringLiteral("RoomID")));
        item->setText(2, rs.textAt(r, QStringLiteral("IDNum")));
        item->setText(3, rs.textAt(r, QStringLiteral("DischargeNurse")));
        item->setText(4, discharge::noticeDateText(rs.dateTimeAt(r, QStringLiteral("Noticedate"))));
        const bool isCleared = !rs.valueAt(r, QStringLiteral("ClearDate")).isNull();
        item->setIcon(0, isCleared ? cleared : open);
        item->setData(0, Qt::UserRole, isCleared ? QStringLiteral("clear") : QStringLiteral("open"));
        // A notice no longer in the result leaves no row chosen; if an admission occurs twice, the
        // last such row wins because the loop goes on.
        if (!chosen.isEmpty() && item->text(2) == chosen)
            lvwRequest->setCurrentItem(item);
    }
    // Every column at least as wide as its texts.
    for (int c = 0; c < 5; ++c) {
        // Fitting to the contents may also shrink a column, so the former width is kept as the
        // minimum: 200 set and 150 needed stays 200, while 260 needed becomes 260.
        const int set = lvwRequest->columnWidth(c);
        lvwRequest->resizeColumnToContents(c);
        lvwRequest->setColumnWidth(c, std::max(set, lvwRequest->columnWidth(c)));
    }
    imgClear->setPixmap(cleared.pixmap(16, 16));
    imgOpen->setPixmap(open.pixmap(16, 16));
}

void frmDischargeNotice::cmdSelect_Click()
{
    // Ctrl+click can deselect a row that stays current, so both are tested; with nothing chosen
    // the window stays open.
    QTreeWidgetItem *item = lvwRequest->currentItem();
    if (!item || !item->isSelected())
        return;
    m_idNum = item->text(2);
    m_valid = true;
    accept();
}

void frmDischargeNotice::cmdClose_Click()
{
    m_idNum.clear();
    m_valid = false;
    reject();
}

namespace discharge {

QString noticeDateText(const QDateTime &value)
{
    if (!value.isValid())
        return QString();
    // Midnight stands for a date without a time: 00:00:00 shows the date alone, 00:00:01 shows
    // both.
    return value.time() == QTime(0, 0) ? formats::formatDate(value) : formats::formatDateTime(value);
}

ChosenNotice OpenDischargeNoticeList()
{
    ui::unload<frmDischargeNotice>();
    frmDischargeNotice &list = ui::window<frmDischargeNotice>();
    list.exec();
    // After Escape or the close box this is still false and empty, because Form_Load reset both
    // and only cmdSelect_Click fills them.
    return {list.Valid(), list.IDNum()};
}

void OpenClearPatient(const QString &idNum)
{
    ui::unload<frmClearPatient>();
    frmClearPatient &window = ui::window<frmClearPatient>();
    window.IDNum = idNum;
    window.exec();
}

} // namespace discharge
