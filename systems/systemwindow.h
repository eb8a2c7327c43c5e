#pragma once
// What the full-system windows (kinds 6..14) and the VEW window (kind 15) share: their
// kind, the build run that the scheduler steps, and the evaluation entry points.

#include "ui/form.h"

class SystemWindow : public ui::Form {
    Q_OBJECT

public:
    SystemWindow(const QString &name, int kind);

    int kind() const { return m_kind; }
    bool isVew() const { return m_kind == 15; }

    // One step of the build run (the step counter is vxstep, for the VEW window wxstep).
    void systemStep(int kind);

    // Rows built so far.
    virtual int reihenAnz() const { return 0; }
    // The build pass: expands the games of the kind and lays out the window.
    virtual void buildSystemWindow(bool keep);
    virtual void evalZahl(int zahl);
    virtual void evalReihen();
    virtual void resetTreffer();
    virtual void resetAnzeige();

protected:
    int &stepCounter();

private:
    int m_kind;
};
