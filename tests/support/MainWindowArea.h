#pragma once

// A main window of 1366x768 whose MDI area holds the modeless windows the
// registry shows, as the program has them; the registry forgets the area
// again when it goes.
//
//   testsupport::MainWindowArea main;
//   OpenDRCharges(chart);   // Post Charges opens in main.area

#include "platform/ui/WindowRegistry.h"

#include <QApplication>
#include <QMainWindow>
#include <QMdiArea>

namespace testsupport {

struct MainWindowArea {
    MainWindowArea() : area(new QMdiArea(&window))
    {
        window.setCentralWidget(area);
        window.resize(1366, 768);
        window.show();
        QApplication::setActiveWindow(&window);
        ui::WindowRegistry::instance().setMainWindow(&window);
        ui::WindowRegistry::instance().setMdiArea(area);
    }
    ~MainWindowArea() { ui::WindowRegistry::instance().setMdiArea(nullptr); }
    MainWindowArea(const MainWindowArea &) = delete;
    MainWindowArea &operator=(const MainWindowArea &) = delete;

    QMainWindow window;
    QMdiArea *area;
};

} // namespace testsupport
