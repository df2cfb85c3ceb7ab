#pragma once

#include <QWidget>

class QStackedWidget;
class QTabBar;

namespace pelmora::shell::ui {

// Pages with a tab each, as the platform's page control had them: a page whose tab is hidden can
// still be the page shown, which Qt's tab widget does not allow.
class PageControlView : public QWidget
{
    Q_OBJECT

public:
    explicit PageControlView(QWidget *parent = nullptr);

    // Appends a page and its tab; the view takes the page.
    void addPage(QWidget *page, const QString &caption);
    int count() const;
    QWidget *page(int index) const;

    QTabBar &tabBar() const { return *m_tabBar; }

    bool isTabVisible(int index) const;
    void setTabVisible(int index, bool visible);
    void setTabText(int index, const QString &caption);

    // The page shown, whether its tab is visible or not.
    int currentIndex() const;
    void setCurrentIndex(int index);

signals:
    // The user picked a tab (by mouse or keyboard).
    void tabChosen(int index);

private:
    QTabBar *m_tabBar;
    QStackedWidget *m_pages;
    bool m_settingCurrent = false;
};

} // namespace pelmora::shell::ui
