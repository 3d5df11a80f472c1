#pragma once

#include "ward_requests/RequestEntryWindow.h"

// "Pharmacy Request Entry": medicines from the pharmacy for the chart's patient.
class frmPHEntry : public RequestEntryWindow {
    Q_OBJECT
public:
    explicit frmPHEntry(QWidget *parent = nullptr) : RequestEntryWindow(wardrequests::Revenue::Pharmacy, parent) {}
};
