#pragma once

#include "services/StationWindows.h"

#include <QString>

class QLineEdit;
class QPushButton;
namespace ui { class FlexGrid; }

// "Specimen Entry": which specimen goes with a laboratory exam of a package.
// The package picker sets ItemID and calls LoadData, which answers at once
// for an exam with one specimen or none (chargingValues().PackageSpecimenID),
// and shows the dialog only when Morethan1: the nurse double-clicks one.
class frmSpecimenEntry : public StationDialog {
    Q_OBJECT
public:
    explicit frmSpecimenEntry(QWidget *parent = nullptr);

    QString ItemID;
    bool Morethan1() const { return m_moreThanOne; }

    QLineEdit *txtSpecimen = nullptr;
    QPushButton *cmdSearch = nullptr;   // "..."
    ui::FlexGrid *grdSpecimen = nullptr;
    QPushButton *cmdEnter = nullptr;

    // Reads the exam's specimens; may run while the dialog is hidden.
    void LoadData();
    void Form_Load() override { LoadData(); }

public slots:
    void grdSpecimen_DblClick();
    void showListAgain();

private:
    bool m_moreThanOne = false;
};
