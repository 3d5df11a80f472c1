#pragma once

#include "wider/clsDrugPicker.h"

// Drug picker of the wider system (ProgID "DrugPicker.clsListDrugs"): the
// brand-name drug list (`DrugList` when the hospital does not use the generic
// list) and the item list `ItemList`.
//
// The picker library keeps one connection for all its objects: start-up
// connects only `DrugList` when both are brand-name pickers, and `ItemList`
// works on that same connection.
class clsListDrugs : public clsDrugPicker {
    Q_OBJECT
public:
    explicit clsListDrugs(QObject *parent = nullptr);
    ~clsListDrugs() override;

    bool InitConnection(const QString &connectionString) override;
    QString connectionString() const override;

    // True: the picker lists drugs; False: central-supply items. Start-up sets
    // it False on `ItemList` once every component is connected.
    bool DrugsORCSR = true;

    // The item list of a stock location (`ItemList.ShowList`): a modal list of
    // the location's items filtered by `searchText` (the cell editor's text).
    // The picked item's code, "" when the list is closed without a pick. The
    // location is passed by reference as the callers do; the list keeps to
    // it. `showAll` is passed False by the station and not used here.
    QString ShowList(const QString &searchText, bool showAll, QString &locationID);

private:
    static QString s_libraryConnection;
    static int s_instances;
};
