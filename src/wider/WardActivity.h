#pragma once

#include <QObject>
#include <QString>

// Common part of the wider system's nursing-activity components (ProgIDs
// "WardActivity.*"): request lists, results and confinement data. Start-up
// creates them with the middle-tier server name; shut-down ends each with
// `Class_Terminate` before releasing it, when a session was created.
class WardActivityComponent : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // The middle-tier server given at creation (kept, not used here).
    QString ServerName;

    // Ends the component's work (closes what it holds open).
    virtual void Class_Terminate() { m_terminated = true; }
    bool terminated() const { return m_terminated; }

protected:
    bool m_terminated = false;
};
