/*
 * Makes Qt widgets for the controls of a registry and ties each to its control through the binder.
 * One member name serves throughout: it becomes the widget's object name and is the key for the
 * registry lookup. The makers put the widget into the caller's layout first and bind it last. For
 * a page control, the pages are made from its tabs, and their layouts are found again later by tab
 * name.
 */
#include "designer/ui/MemberWidgets.h"

#include "shell/ControlRegistry.h"
#include "shell/Controls.h"
#include "shell/ui/ControlBinder.h"
#include "shell/ui/PageControlView.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <stdexcept>

namespace pelmora::designer::ui {

namespace {

QWidget *place(QWidget *widget, const QString &name)
{
    widget->setObjectName(name);
    return widget;
}

} // namespace

void MemberWidgets::button(QBoxLayout &layout, const QString &name)
{
    auto *widget = new QPushButton;
    layout.addWidget(place(widget, name));
    m_binder.bind(*widget, m_controls.button(name));
}

void MemberWidgets::checkBox(QBoxLayout &layout, const QString &name)
{
    auto *widget = new QCheckBox;
    layout.addWidget(place(widget, name));
    m_binder.bind(*widget, m_controls.checkBox(name));
}

void MemberWidgets::edit(QFormLayout &layout, const QString &label, const QString &name)
{
    auto *widget = new QLineEdit;
    layout.addRow(label, place(widget, name));
    m_binder.bind(*widget, m_controls.edit(name));
}

void MemberWidgets::memo(QBoxLayout &layout, const QString &name)
{
    auto *widget = new QPlainTextEdit;
    widget->setLineWrapMode(QPlainTextEdit::NoWrap);
    layout.addWidget(place(widget, name));
    m_binder.bind(*widget, m_controls.memo(name));
}

shell::ui::PageControlView *MemberWidgets::pages(QBoxLayout &layout, const QString &name)
{
    auto *view = new shell::ui::PageControlView;
    layout.addWidget(place(view, name), 1);
    for (shell::TabSheet *tab : m_controls.pageControl(name).tabs()) {
        auto *page = new QWidget;
        // This name is what pageLayout searches by. The layout made next installs itself on the
        // page, so its pointer need not be kept.
        page->setObjectName(tab->name());
        new QVBoxLayout(page);
        view->addPage(page, tab->caption());
    }
    m_binder.bind(*view, m_controls.pageControl(name));
    return view;
}

// Meant for views filled by pages(): the cast relies on the box layout set there. A tab name that
// matches no page throws std::out_of_range carrying that name.
QBoxLayout &MemberWidgets::pageLayout(const shell::ui::PageControlView &view, const QString &tab)
{
    for (int index = 0; index < view.count(); ++index) {
        if (view.page(index)->objectName() == tab)
            return *static_cast<QBoxLayout *>(view.page(index)->layout());
    }
    throw std::out_of_range(tab.toStdString());
}

} // namespace pelmora::designer::ui
