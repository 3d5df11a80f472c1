#pragma once

#include "services/StationWindows.h"
#include "services/charging/modCDF.h"

#include <array>

class QLabel;
class QLineEdit;
class QPushButton;

// "CDF": the five figures of a patient's fund as the last computation left
// them (modCDF::ComputeCDFBalance). The box keeps its values between
// showings and formats them each time it is shown. Shown modally by the
// charge window's "CDF" button; it only reads.
class frmCdfViewing : public StationDialog {
    Q_OBJECT
public:
    explicit frmCdfViewing(QWidget *parent = nullptr);

    void setFigures(const modCDF::CDFFigures &figures) { m_figures = figures; }
    void setHospBill(const charging::Decimal &v) { m_figures.HospBill = v; }
    void setTotalCDF(const charging::Decimal &v) { m_figures.TotalCDF = v; }
    void setPaidCDF(const charging::Decimal &v) { m_figures.PaidCDF = v; }
    void setCDFBalance(const charging::Decimal &v) { m_figures.CDFBalance = v; }
    void setNetHospBill(const charging::Decimal &v) { m_figures.NetHospBill = v; }

    QLabel *lblHeading = nullptr;
    QLineEdit *txtHospBill = nullptr, *txtTotalCDF = nullptr, *txtPaidCDF = nullptr, *txtCDFBalance = nullptr,
              *txtNetHospBill = nullptr;
    QPushButton *cmdClose = nullptr;

    void Form_Load() override;

    // Two decimals, grouped thousands, a negative amount in parentheses.
    static QString formatFigure(const charging::Decimal &value);

private:
    modCDF::CDFFigures m_figures;
};
