#pragma once

#include "shell/Colour.h"
#include "shell/Controls.h"

// Members of the main window that the shell's kinds do not cover.
namespace pelmora::designer {

// A label whose text colour the repository rules set (the line-width indicator).
class ColouredLabel : public shell::Label
{
    Q_OBJECT

public:
    using Label::Label;

    shell::Colour fontColour() const { return m_fontColour; }
    void setFontColour(const shell::Colour &colour);

signals:
    void fontColourChanged(const pelmora::shell::Colour &colour);

private:
    shell::Colour m_fontColour; // the platform's window text: black
};

// The embedded web browser: the address it was last sent to. The view loads every address it is
// sent, also the one it shows already (the platform's browser reloaded it).
class WebBrowser : public shell::Control
{
    Q_OBJECT

public:
    using Control::Control;

    QString address() const { return m_address; }
    void navigate(const QString &address);

signals:
    void navigated(const QString &address);

private:
    QString m_address;
};

// A progress bar that moves by a fixed step and stops at its maximum.
class ProgressBar : public shell::Control
{
    Q_OBJECT

public:
    using Control::Control;

    int position() const { return m_position; }
    int maximum() const { return m_maximum; }
    void setPosition(int position);
    void setMaximum(int maximum) { m_maximum = maximum; }
    void setStep(int step) { m_step = step; }
    // Moves one step, never past the maximum.
    void stepIt();

signals:
    void positionChanged(int position);

private:
    int m_position = 0;
    int m_maximum = 100;
    int m_step = 10;
};

} // namespace pelmora::designer
