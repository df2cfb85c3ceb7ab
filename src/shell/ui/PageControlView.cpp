/*
 * Shows a row of tabs above a stack of pages and reports the user's choice through tabChosen. The
 * two parts share indexes because addPage() appends to both, and the stack is the authority on the
 * current page, since the tab bar cannot stay on a hidden tab. While code moves tabs,
 * m_settingCurrent keeps currentChanged from passing for a user's choice.
 */
#include "shell/ui/PageControlView.h"

#include <QScopedValueRollback>
#include <QStackedWidget>
#include <QTabBar>
#include <QVBoxLayout>

namespace pelmora::shell::ui {

PageControlView::PageControlView(QWidget *parent)
    : QWidget(parent)
    , m_tabBar(new QTabBar(this))
    , m_pages(new QStackedWidget(this))
{
    m_tabBar->setDrawBase(true);
    m_tabBar->setExpanding(false);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_tabBar);
    layout->addWidget(m_pages, 1);

    // The tab bar also moves its current tab when one is hidden; only the user's choices count.
    connect(m_tabBar, &QTabBar::currentChanged, this, [this](int index) {
        if (!m_settingCurrent && index >= 0)
            emit tabChosen(index);
    });
    // Covers a click that does not change the bar's current tab: with page 2 shown, its tab hidden
    // and the bar resting on tab 0, clicking tab 0 emits no currentChanged, but 0 differs from 2
    // and is reported.
    connect(m_tabBar, &QTabBar::tabBarClicked, this, [this](int index) {
        if (index >= 0 && index != m_pages->currentIndex())
            emit tabChosen(index);
    });
}

void PageControlView::addPage(QWidget *page, const QString &caption)
{
    // The first tab added becomes current at once, which would otherwise be reported as a choice.
    const QSignalBlocker blocker(m_tabBar);
    m_tabBar->addTab(caption);
    m_pages->addWidget(page);
}

int PageControlView::count() const
{
    return m_pages->count();
}

QWidget *PageControlView::page(int index) const
{
    return m_pages->widget(index);
}

bool PageControlView::isTabVisible(int index) const
{
    return m_tabBar->isTabVisible(index);
}

void PageControlView::setTabVisible(int index, bool visible)
{
    const QScopedValueRollback<bool> setting(m_settingCurrent, true);
    m_tabBar->setTabVisible(index, visible);
    // Hiding the current page's tab moved the bar to another one, so showing it again must bring
    // the bar back.
    if (visible && index == m_pages->currentIndex())
        m_tabBar->setCurrentIndex(index);
}

void PageControlView::setTabText(int index, const QString &caption)
{
    m_tabBar->setTabText(index, caption);
}

int PageControlView::currentIndex() const
{
    return m_pages->currentIndex();
}

void PageControlView::setCurrentIndex(int index)
{
    const QScopedValueRollback<bool> setting(m_settingCurrent, true);
    m_pages->setCurrentIndex(index);
    // A page with a hidden tab is still shown; the bar then stays where it is.
    if (m_tabBar->isTabVisible(index))
        m_tabBar->setCurrentIndex(index);
}

} // namespace pelmora::shell::ui
