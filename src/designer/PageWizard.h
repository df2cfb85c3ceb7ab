#pragma once

#include "db/Dataset.h"
#include "db/DataSource.h"
#include "shell/ControlRegistry.h"
#include "shell/UserInterface.h"

#include <QObject>
#include <QString>

namespace pelmora::repository {
class Dados;
}

namespace pelmora::designer {

class FirebirdAsp;

// The new-page wizard ("Criar Nova Página"): adds a page to the current project and system, either
// new, of a chosen type and with an optional first table from an SQL text, or as a copy of another
// page of the project with all its tables and fields.
//
// Its members: the pages PageControl1 with TabNovaPagina ("Nova Página"), TabCopiarPagina ("Copiar
// Página de") and TabConsultaSQL ("Consulta SQL"); on the first the edits w_Descricao, w_Pagina,
// w_Arquivo, w_Largura, w_Colunas and w_html and the lists w_TipoPagina, w_TabelaPadrao, w_Zebra,
// w_Senha, w_LinhaSuperior and w_Sistema; on the second the list w_CopiarDe and the edits w_Arquivo1
// and w_Descricao1; on the third the memo w_ConsultaSQL; and the button Criar.
class PaginaNova : public QObject
{
    Q_OBJECT

public:
    inline static const QString FormName = QStringLiteral("PaginaNova");

    explicit PaginaNova(FirebirdAsp &window);
    ~PaginaNova() override;

    shell::ControlRegistry &controls() { return m_controls; }

    // Every showing: reconnects the source database, takes its tables from the main window's grid,
    // the project's page width, the project's systems and pages, and shows the designer tab.
    void FormActivate();

    // The page type changed (also the "Zebrar?", "Senha?" and "Mostar Linha Superior" choices).
    void w_TipoPaginaChange();
    // Leaving the type list: a login page gets its default hyperlink.
    void w_TipoPaginaExit();
    // Leaving the table list: the page's description becomes the table's.
    void w_TabelaPadraoExit();
    // The item chosen in w_Sistema becomes the current system.
    void w_SistemaChange();
    // The item chosen in w_CopiarDe becomes the page to copy.
    void w_CopiarDeChange();
    // The wizard switched to another of its pages.
    void PageControl1Change();

    // Creates the page (a copy while "Copiar Página de" is active) and closes the wizard with OK.
    void Criar();

signals:
    void finished(pelmora::shell::ModalResult result);

private:
    void criaPagina();
    void copiaPagina();
    void copiaTabela(const QVariant &pagina);
    void posicionaNaPagina(const QVariant &pagina);
    void restauraPadroes();
    void listaPaginasDoProjeto();

    FirebirdAsp &m_window;
    repository::Dados &m_dados;
    shell::ControlRegistry m_controls;

    // The wizard's own read-only queries: the project's pages, the tables of the page to copy and
    // the fields of each of those tables.
    db::Dataset m_paginas;
    db::DataSource m_xPaginas {&m_paginas};
    db::Dataset m_tabelas;
    db::DataSource m_xTabelas {&m_tabelas};
    db::Dataset m_campos;
};

} // namespace pelmora::designer
