#pragma once

#include "shell/Colour.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QVariant>

namespace pelmora::repository {
class Dados;
}

namespace pelmora::shell {
class TabSheet;
}

namespace pelmora::designer {

class FirebirdAsp;

// One button of the page board, as the board's view draws it.
struct PageButton
{
    static constexpr int Width = 200;
    static constexpr int Height = 32;

    QString name;
    QString caption;
    QString hint;
    int tag = 0;         // the page's INDICE
    int helpContext = 0; // the page's 0-based position in the board's page list
    int left = 20;
    int top = 10;
    shell::Colour background {255, 255, 255};
    shell::Colour fontColour {0, 0, 0};
    QString glyph; // a picture relative to the working folder, or empty

    friend bool operator==(const PageButton &, const PageButton &) = default;
};

// A column of one of the grids of "Gerar Tela": the field it shows, its title and whether it is shown.
struct GridColumn
{
    QString field;
    QString title;
    bool visible = true;
};

// The page board of "Tela Visual" and the commands of the designer tabs: the buttons through which
// the user picks a page, the refresh of each tab as it is shown, and the page popup's commands.
class PageBoard : public QObject
{
    Q_OBJECT

public:
    inline static const QString KeyGlyph = QStringLiteral("figuras\\key.bmp");

    explicit PageBoard(FirebirdAsp &window);
    ~PageBoard() override;

    FirebirdAsp &window() const { return m_window; }
    const QList<PageButton> &buttons() const { return m_buttons; }
    // True when the board holds a button of that name.
    bool TestaComponente(const QString &nome) const;
    // Frees every button of the board.
    void liberaBotoes();

    // Add the buttons of the current system's pages (all but record sheets); of the pages whose
    // title contains the search text; of the record sheets.
    void GeraPaginasVisuais();
    void GeraPaginasVisuais2();
    void GeraPaginasVisuaisFichas();

    // A click on the named button: its page becomes the current page.
    void BotaoBuscaPaginaClick(const QString &nome);
    // The help context of the page button clicked last.
    int ultimoIndice() const { return m_ultimoIndice; }

    // The tab switch: refreshes the tab of PageControl6 that is now active.
    void Muda();
    // The tab of PageControl6 marked as highlighted.
    const shell::TabSheet *abaDestacada() const { return m_abaDestacada; }

    void CriarNovaPgina1Click();
    void IncluirMenu1Click();
    void PropriedadeseEventosdaTabela1Click();
    // Deletes the current page with its tables, fields, buttons, functions, script links and vertical
    // menu items, all or nothing.
    void ExcluirPagina1Click();
    void PopupMenuPaginaPopup();
    void CheckBox2Click();
    // The current page or its data changed.
    void xPaginasDataChange();

    // The field grid (DBGridCampos) and the table grid (DBGrid11) of "Gerar Tela".
    const QList<GridColumn> &colunasCampos() const { return m_colunasCampos; }
    const QList<GridColumn> &colunasTabelas() const { return m_colunasTabelas; }
    // Shows or hides the field grid's columns of that field.
    void mostraColunaCampos(const QString &campo, bool visivel);

signals:
    void buttonsChanged();
    void highlightChanged();
    void columnsChanged();

private:
    enum class Board { Full, Search, RecordSheets };

    void monta(Board board);
    void DestacaAbaAtiva();
    void mostraColunasDaPagina(const QString &tipoPagina);
    void sincronizaMenu();
    void acrescentaItemDeMenu(const QString &descricao, const QString &http, const QVariant &vertical,
                              const QVariant &item);

    FirebirdAsp &m_window;
    // Held apart from the window: the board is destroyed after the window's own members.
    repository::Dados &m_dados;
    QList<PageButton> m_buttons;
    int m_ultimoIndice = 0;
    const shell::TabSheet *m_abaDestacada = nullptr;
    QList<GridColumn> m_colunasCampos;
    QList<GridColumn> m_colunasTabelas;
    int m_dataChangeObserver = 0;
};

// The picture of the image list Imagens that shows a page's TRAVADO: 2 for "S", 0 for "T" and 1
// (unlocked) otherwise; the value is trimmed first.
int imagemDaTrava(const QString &travado);

// The page's link in the menu by its language ("ASP .NET", "PHP" or classic ASP) and type.
QString linkDaPagina(const QString &linguagem, const QString &tipoPagina, const QString &caminho,
                     const QString &tabelaPadrao, const QString &nomeArquivo);

} // namespace pelmora::designer
