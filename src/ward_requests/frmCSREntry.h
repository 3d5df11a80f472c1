#pragma once

#include "ward_requests/RequestEntryWindow.h"

// "Central Supply Request Entry": supplies from the central supply for the chart's patient.
class frmCSREntry : public RequestEntryWindow {
    Q_OBJECT
public:
    explicit frmCSREntry(QWidget *parent = nullptr) : RequestEntryWindow(wardrequests::Revenue::CentralSupply, parent) {}
};
