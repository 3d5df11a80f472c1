/*
 * Builds a modal box of five right-aligned, display-only amounts and fills them from m_figures.
 * The constructor leaves the boxes empty; Form_Load writes their text through formatFigure, so the
 * figures must be set before it runs.
 */
#include "charges/frmCdfViewing.h"

#include "platform/ui/DisplayBoxes.h"
#include "platform/ui/Formats.h"
#include "platform/ui/Look.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using charging::Decimal;

frmCdfViewing::frmCdfViewing(QWidget *parent)
    : StationDialog(parent)
{
    setObjectName(QStringLiteral("frmCdfViewing"));
    setWindowTitle(QStringLiteral("CDF"));
    setModal(true);

    lblHeading = new QLabel(QStringLiteral("CDF Details"), this);
    lblHeading->setObjectName(QStringLiteral("lblHeading"));
    ui::styleHeading(lblHeading);

    auto *form = new QFormLayout;
    // Each entry holds the address of a member pointer, through which the loop stores the box it
    // creates. The captions follow the same order, so a further figure needs an entry in both
    // arrays, a higher loop bound and a line in Form_Load.
    const std::pair<QLineEdit **, const char *> boxes[] = {
        {&txtHospBill, "txtHospBill"}, {&txtTotalCDF, "txtTotalCDF"}, {&txtPaidCDF, "txtPaidCDF"},
        {&txtCDFBalance, "txtCDFBalance"}, {&txtNetHospBill, "txtNetHospBill"}};
    const char *captions[] = {"Hospital Bill :", "Total CDF :", "Utilized CDF :", "CDF Balance :",
                              "Net Hospital Bill After CDF :"};
    for (int i = 0; i < 5; ++i) {
        auto *box = new QLineEdit(this);
        box->setObjectName(QLatin1String(boxes[i].second));
        ui::makeDisplayOnly(box);   // figures to read: the keyboard stays on "&Close"
        box->setAlignment(Qt::AlignRight);
        *boxes[i].first = box;
        form->addRow(QLatin1String(captions[i]), box);
    }
    cmdClose = new QPushButton(QStringLiteral("&Close"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::accept);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdClose);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lblHeading);
    layout->addLayout(form);
    layout->addLayout(buttons);
}

QString frmCdfViewing::formatFigure(const Decimal &value)
{
    // The sign is taken off first, so that only the parentheses show it.
    const QString size = formats::formatAmount(value.isNegative() ? (-value).toDouble() : value.toDouble());
    // The test reads the rounded text: -0.004 gives "0.00" without parentheses, -1234.5 gives
    // "(1,234.50)".
    return value.isNegative() && size != QLatin1String("0.00") ? QLatin1Char('(') + size + QLatin1Char(')') : size;
}

// Replaces all five texts, so no amount from an earlier showing stays behind.
void frmCdfViewing::Form_Load()
{
    txtHospBill->setText(formatFigure(m_figures.HospBill));
    txtTotalCDF->setText(formatFigure(m_figures.TotalCDF));
    txtPaidCDF->setText(formatFigure(m_figures.PaidCDF));
    txtCDFBalance->setText(formatFigure(m_figures.CDFBalance));
    txtNetHospBill->setText(formatFigure(m_figures.NetHospBill));
}
