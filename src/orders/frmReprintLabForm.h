#pragma once

// "List of Requested Laboratory Exams": the laboratory exams the station
// requested for a patient; "&Reprint" rebuilds the request form of the send
// the chosen exam belongs to and shows it marked as a copy, each exam with
// its own priority and the doctor and patient kind of the request.

#include "services/StationWindows.h"

#include <array>

class QPushButton;
namespace db { class Connection; }
namespace ui { class FlexGrid; }

namespace orders {

class frmReprintLabForm : public StationDialog {
    Q_OBJECT
public:
    explicit frmReprintLabForm(QWidget *parent = nullptr);

    // Set by the opener before showing.
    QString PxName;
    QString SetIDNum;

    ui::FlexGrid *mshflexLabList = nullptr;
    std::array<QPushButton *, 2> cmdOption{};   // 0 "&Reprint", 1 "&Close"

    void Form_Load() override;

public slots:
    void cmdOption_Click(int index);

private:
    void reprint();
    // The form of `group` (chosen at list row `line`), validated by
    // `userCode`, written in one transaction and shown.
    void reprintGroup(db::Connection &connection, int line, const QString &group, const QString &userCode);
    // The group's requests as the list shows them were not revoked since
    // (db::ChangedMeanwhile, naming the request and who revoked it).
    void requireListedRequestsStand(db::Connection &connection, const QString &group) const;
};

// The main window's "Reprint Laboratory Request Forms": the window for the
// chosen patient, modal.
void openReprintLabForm(const QString &patientName, const QString &idNum);

}   // namespace orders
