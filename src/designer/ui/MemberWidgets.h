#pragma once

#include <QString>

class QBoxLayout;
class QFormLayout;

namespace pelmora::shell {
class ControlRegistry;
}

namespace pelmora::shell::ui {
class ControlBinder;
class PageControlView;
}

namespace pelmora::designer::ui {

// Widgets made for the window's members: named after the member, placed in a layout, then bound.
class MemberWidgets
{
public:
    MemberWidgets(shell::ui::ControlBinder &binder, const shell::ControlRegistry &controls)
        : m_binder(binder), m_controls(controls)
    {
    }

    void button(QBoxLayout &layout, const QString &name);
    void checkBox(QBoxLayout &layout, const QString &name);
    void edit(QFormLayout &layout, const QString &label, const QString &name);
    void memo(QBoxLayout &layout, const QString &name);
    // A page for each tab of the page control, in its order, each with a layout of its own.
    shell::ui::PageControlView *pages(QBoxLayout &layout, const QString &name);
    // The layout of the page made for a tab.
    static QBoxLayout &pageLayout(const shell::ui::PageControlView &view, const QString &tab);

private:
    shell::ui::ControlBinder &m_binder;
    const shell::ControlRegistry &m_controls;
};

} // namespace pelmora::designer::ui
