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

} // namespace pelmora::designer
