#pragma once

#include "shell/Controls.h"

#include <QHash>
#include <QObject>
#include <QString>

#include <functional>

namespace pelmora::designer {

class FirebirdAsp;
class PageBoard;

// A panel whose width commands set: the property panel Panel18.
class SizedPanel : public shell::Panel
{
    Q_OBJECT

public:
    using Panel::Panel;

    int width() const { return m_width; }
    void setWidth(int width);

signals:
    void widthChanged(int width);

private:
    int m_width = 599;
};

// The main window's navigation that designs nothing: the choice of the system, the page and menu
// searches, the show-and-hide toggles, the openers of the catalog forms and the reference pages.
class Navigation : public QObject
{
    Q_OBJECT

public:
    // Shows a form that is not modal.
    using FormOpener = std::function<void()>;

    Navigation(FirebirdAsp &window, PageBoard &board);

    PageBoard &board() const { return m_board; }

    // A double click on the system grid: the current Sistema row becomes the system worked on.
    void DBGrid10DblClick();
    // Every change of the page search edit w_pesquisaPag.
    void w_pesquisaPagChange();
    // "Exibir Somente Fichas".
    void SpeedButton33Click();

    // "Tela Inicial": the work area and the embedded browser swap places.
    void CasaClick();
    // Shows or hides the element of a toggle button (or of its menu twin) and sets the button's hint.
    void alterna(const QString &botao);
    // "Esconder Propriedades".
    void SpeedButton36Click();

    // Makes a catalog form known to its menu item; until then the item shows nothing.
    void registerForm(const QString &formName, FormOpener opener);
    // Hides the work area and the browser and shows the catalog form, when there is one.
    void abreCadastro(const QString &formName);
    // Shows the reference page whose address the menu item holds as its hint.
    void abreReferencia(const QString &item);

    // True when the page board already holds a component with that name.
    bool TestaComponente(const QString &nome) const;

private:
    // What the system choice and the record-sheet view share: a fresh board and the commands that
    // need a system.
    void preparaPainel(const std::function<void()> &montaBoard);

    FirebirdAsp &m_window;
    PageBoard &m_board;
    QHash<QString, FormOpener> m_forms;
};

// Attaches the navigation's and the page board's commands to the window's members, fills the
// project commands' hooks with the page board and the system choice, and returns the navigation.
// The window owns it; a second call returns the navigation already installed.
Navigation &installNavigation(FirebirdAsp &window);

} // namespace pelmora::designer
