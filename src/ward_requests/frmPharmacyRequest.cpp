/*
 * Offers the requests a ward can make to one supplying department and opens the window for the
 * command picked. showRequestMenu hands over revenue and chart before exec(), because Form_Load
 * takes its captions from the revenue and cmdRequest_Click works on the chart. The hospital
 * settings decide at load whether reprinting is offered. They also decide whether returned items
 * may be posted, and that is asked again whenever the window becomes active.
 */
#include "ward_requests/frmPharmacyRequest.h"

#include "chart/ChartContext.h"
#include "platform/ui/Look.h"
#include "platform/ui/WindowRegistry.h"
#include "services/HospitalSettings.h"
#include "ward_requests/RequestEntryWindow.h"
#include "ward_requests/WardRequestGates.h"
#include "ward_requests/frmRequestReprint.h"
#include "ward_requests/frmReturn.h"
#include "ward_requests/frmTranscription.h"

#include <QEvent>
#include <QLabel>
#include <QPushButton>

namespace {

// Positions are kept in twips as the menu was drawn; 15 twips to a pixel.
int px(int twips)
{
    // Whole-number division drops the remainder: 2475 twips give 165 pixels, and the heading's 400
    // give 26.
    return twips / 15;
}

constexpr int ButtonLeft = 360;
constexpr int ButtonWidth = 2475;
constexpr int ButtonHeight = 435;
// Indexed like cmdRequest, not from top to bottom: command 3 lies at 1020, above command 2 at
// 1560. Commands 0 and 1 can share 480 because 0 is hidden. Form_Load swaps the places of 2 and 4
// when request forms are printed.
constexpr int TopsByIndex[5] = {480, 480, 1560, 1020, 2100};

}   // namespace

frmPharmacyRequest::frmPharmacyRequest(QWidget *parent) : StationDialog(parent)
{
    setObjectName(QStringLiteral("frmPharmacyRequest"));
    setWindowTitle(QStringLiteral(" "));
    lblPharmacy = new QLabel(QStringLiteral("Pharmacy Request Entry"), this);
    lblPharmacy->setObjectName(QStringLiteral("lblPharmacy"));
    lblPharmacy->setAlignment(Qt::AlignCenter);
    lblPharmacy->setStyleSheet(QStringLiteral("background-color: #1f4e79; color: white; font-weight: bold;"));
    lblPharmacy->setGeometry(0, 0, px(ButtonLeft * 2 + ButtonWidth), px(400));
    const char *captions[5] = {"Transcription Request Entry", "Request Entry", "Close", "Post Returned Medicines",
                               "Reprint Request Forms"};
    // Tab order follows the index: the hidden transcription command first.
    for (int i = 0; i < 5; ++i) {
        cmdRequest[i] = new QPushButton(QString::fromLatin1(captions[i]), this);
        cmdRequest[i]->setObjectName(QStringLiteral("cmdRequest_%1").arg(i));
        cmdRequest[i]->setGeometry(px(ButtonLeft), px(TopsByIndex[i]), px(ButtonWidth), px(ButtonHeight));
        // The index is captured by value, so each button keeps its own number after the loop has
        // moved on.
        connect(cmdRequest[i], &QPushButton::clicked, this, [this, i] { cmdRequest_Click(i); });
    }
    cmdRequest[0]->setVisible(false);
    cmdRequest[0]->setEnabled(false);
    // One left margin on either side of the buttons: 360 * 2 + 2475 = 3195 twips, or 213 pixels.
    setFixedWidth(px(ButtonLeft * 2 + ButtonWidth));
}

void frmPharmacyRequest::Form_Load()
{
    LoadHospitalSettings();
    if (medicineMenu()) {
        lblPharmacy->setText(QStringLiteral("Pharmacy Menu"));
        cmdRequest[3]->setText(QStringLiteral("Post Returned Medicines"));
    } else {
        lblPharmacy->setText(QStringLiteral("Supplies Menu"));
        cmdRequest[3]->setText(QStringLiteral("Post Returned Supplies"));
    }
    const bool reprints = settings().PrintPHCSRequest;
    // With request forms printed, Reprint takes the third place and Close
    // drops to the bottom; otherwise the window ends above the reprint button.
    cmdRequest[2]->move(cmdRequest[2]->x(), px(reprints ? TopsByIndex[4] : TopsByIndex[2]));
    cmdRequest[4]->move(cmdRequest[4]->x(), px(reprints ? TopsByIndex[2] : TopsByIndex[4]));
    cmdRequest[4]->setVisible(reprints);
    // 184 pixels with the reprint button, 148 without. In the shorter window Close starts at 104
    // and ends at 133, so it still fits.
    setFixedHeight(px(reprints ? 2760 : 2220));
    cmdRequest[3]->setEnabled(settings().IsAllowPostReturnMedicinesInDR);
}

void frmPharmacyRequest::changeEvent(QEvent *event)
{
    StationDialog::changeEvent(event);
    // Activation also returns when a window opened from this menu closes, so the command follows
    // settings() as it stands then. Losing activation changes nothing.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        cmdRequest[3]->setEnabled(settings().IsAllowPostReturnMedicinesInDR);
}

void frmPharmacyRequest::cmdRequest_Click(int index)
{
    guarded([&] {
        switch (index) {
        case 0:
            // The transcription command stays hidden and disabled in the menu.
            if (m_chart && medicineMenu())
                showTranscription(*m_chart);
            break;
        case 1:
            if (!m_chart)
                return;
            // Medicines must pass MedicineRequestGates before the entry window opens, while
            // supplies go to CSR() directly.
            if (medicineMenu()) {
                if (wardrequests::MedicineRequestGates(m_chart->header()))
                    showRequestEntry(wardrequests::Revenue::Pharmacy, *m_chart);
            } else {
                wardrequests::CSR(*m_chart);
            }
            break;
        case 2:
            close();
            break;
        case 3:
            if (m_chart)
                showReturnWindow(!medicineMenu(), m_chart->header().txtId);
            break;
        case 4:
            if (m_chart)
                showRequestReprint(medicineMenu() ? QStringLiteral("PH") : QStringLiteral("CS"), *m_chart);
            break;
        default:
            break;
        }
    });
}

void showRequestMenu(const QString &revenue, ChartContext &chart)
{
    frmPharmacyRequest &menu = ui::window<frmPharmacyRequest>();
    menu.SetRevenue(revenue);
    menu.setChart(&chart);
    menu.exec();
    // Each opening loads afresh and must not keep this chart.
    ui::unload<frmPharmacyRequest>();
}
