#pragma once

#include "services/HospitalSettings.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QTest>

// The demo hospital with its settings loaded, logged in as `userCode()`.
class AccessTest : public testsupport::DemoStationTest {
protected:
    void SetUp() override
    {
        DemoStationTest::SetUp();
        LoadHospitalSettings();
    }
};

// Shows a window and makes it the active one, as the user's click would,
// so that focus moves can be checked.
inline void showActive(QWidget *window)
{
    window->show();
    QApplication::setActiveWindow(window);
}

// Types into a box as the user would (the window's key filters see the keys).
inline void typeInto(QWidget *box, const QString &text)
{
    box->setFocus();
    QTest::keyClicks(box, text);
}
