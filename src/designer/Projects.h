#pragma once

#include "db/Dataset.h"
#include "shell/ControlRegistry.h"
#include "shell/UserInterface.h"

#include <QObject>
#include <QScopeGuard>
#include <QString>
#include <QVariant>

#include <functional>

namespace pelmora::repository {
class Dados;
}

namespace pelmora::designer {

class FirebirdAsp;
class PaginaNova;
class SourceConnection;

// ---- Routines shared by the project and page commands

// A number typed into an edit; anything else is an error that names the text.
int textoParaInteiro(const QString &texto);

// A column of a dataset's current row; null when the dataset is closed or empty.
QVariant valorAtual(const db::Dataset &dataset, const QString &coluna);

// Posts the row being inserted and returns the key the server gave it. The repository commits and
// reopens after a post; a row that the dataset's filter does not show is then no longer current, so
// the key is taken before that. `antesDoCommit` runs with the key inside the post's transaction,
// before the commit, for rows that must become durable together with this one.
QVariant gravaNovaLinha(db::Dataset &dataset, const std::function<void(const QVariant &chave)> &antesDoCommit = {});

// Cancels the row still being inserted when the scope ends before it was posted, so that a refused
// or failed row does not stay half-made in a dataset that other commands share.
[[nodiscard]] inline auto cancelaSeNaoGravada(db::Dataset &dataset)
{
    return qScopeGuard([&dataset] {
        if (dataset.state() == db::DataSetState::Insert)
            dataset.cancel();
    });
}

// The logged user's id: the current row of the data module's Usuarios (which stays on the logged
// user), or the window's codusuario while Usuarios is closed.
QVariant usuarioLogado(FirebirdAsp &window);

// What opening, closing and creating pages need from the parts of the main window that are built
// elsewhere. A hook left unset does nothing.
struct ProjectHooks
{
    // Frees every page button of the page board.
    std::function<void()> liberaBotoesPaginas;
    // Rebuilds the page board from the page list.
    std::function<void()> geraPaginasVisuais;
    // Chooses the current Sistema row as a double click on the system grid does.
    std::function<void()> escolheSistema;
};

// ---- The new-project form ("Criar Novo Projeto")
//
// Its members: the edits Nome, Caminho, Banco, Senha, Largura, Titulo, Imagem, PanoDeFundo and Site,
// the lists Dialeto, TipoMenu and Linguagem, and the buttons Criar, BuscaImagem and BuscaPanoDeFundo.
class ProjetoNovo : public QObject
{
    Q_OBJECT

public:
    inline static const QString FormName = QStringLiteral("ProjetoNovo");

    explicit ProjetoNovo(FirebirdAsp &window);

    shell::ControlRegistry &controls() { return m_controls; }

    // Creates the project from the form, grants it to the logged user, makes it the current project
    // with its systems, writes its support files (BitBtn12) and closes the form.
    void Criar();

signals:
    void finished(pelmora::shell::ModalResult result);

private:
    void browse(const QString &edit);

    FirebirdAsp &m_window;
    shell::ControlRegistry m_controls;
};

// ---- The project list ("Listagem de Projetos")
//
// It works on the data module's Projeto: the projects granted to the logged user, newest first. Its
// members: the buttons Avancado, AbrirProjeto, Fechar, GravarAlteracoes and DeletarProjeto, and the
// settings pages PageControl1 (TabSheet1 "Dados do Projeto", TabSheet2 "F.T.P"), hidden until
// "Avançado" shows them together with the grid's hidden columns.
class ListaProjetos : public QObject
{
    Q_OBJECT

public:
    inline static const QString FormName = QStringLiteral("ListaProjetos");

    explicit ListaProjetos(FirebirdAsp &window);
    ~ListaProjetos() override;

    shell::ControlRegistry &controls() { return m_controls; }

    // The grid's columns: PROJETO and NOME, and while "Avançado" is on also CAMINHO, BANCO, LARGURA
    // and USUARIO.
    QStringList colunasVisiveis() const;
    bool avancado() const;

    // Every showing: lists the user's projects when Projeto is closed and moves to the user's last
    // project.
    void FormActivate();

    void AvancadoClick();
    // Opens the current project into the main window and closes the list with OK.
    void AbrirProjetoClick();
    void GravarAlteracoesClick();
    // After the user's confirmation removes the current project with everything that belongs to it.
    void DeletarProjetoClick();
    void FecharClick();

signals:
    void finished(pelmora::shell::ModalResult result);
    void avancadoChanged(bool avancado);

private:
    void updateButtons();

    FirebirdAsp &m_window;
    // Held apart from the window: the list is destroyed after the window's own members.
    repository::Dados &m_dados;
    shell::ControlRegistry m_controls;
    int m_observer = 0;
};

// ---- The main window's project commands
//
// The menu items CriarNovoProjeto1, AbrirProjeto1 (and the shortcut button BotaoAbrirProjeto),
// FecharProjeto1, Sair1 and CriarNovaPgina1, with the forms they show.
class ProjectCommands : public QObject
{
    Q_OBJECT

public:
    explicit ProjectCommands(FirebirdAsp &window);

    FirebirdAsp &window() const { return m_window; }
    ProjectHooks &hooks() { return m_hooks; }
    SourceConnection &sourceConnection() { return *m_source; }
    ProjetoNovo &projetoNovo() { return *m_projetoNovo; }
    ListaProjetos &listaProjetos() { return *m_listaProjetos; }
    PaginaNova &paginaNova() { return *m_paginaNova; }

    void CriarNovoProjeto1Click();
    // Shows the project list; when it closes with OK, sets the main window up for the project.
    void AbrirProjeto1Click();
    void FecharProjeto1Click();
    void Sair1Click();
    // Shows the new-page wizard; when it closes with OK, rebuilds the page board.
    void CriarNovaPgina1Click();

    // The main window's part of opening the current project.
    void abreProjetoNaJanela();
    // The designer as a project's language wants it: PHP projects have no classic ASP tab and no
    // "Manipular Tabela", and their list width is labelled "Largura na Lista".
    void ajustaLinguagemDoProjeto();

signals:
    // "Sair": the window is to close, which ends the program.
    void closeRequested();

private:
    FirebirdAsp &m_window;
    ProjectHooks m_hooks;
    SourceConnection *m_source;
    ProjetoNovo *m_projetoNovo;
    ListaProjetos *m_listaProjetos;
    PaginaNova *m_paginaNova;
};

// Attaches the source connect, the project commands and the new-page wizard to the window, and
// returns the commands. The window owns them; a second call returns the commands already installed.
ProjectCommands &installProjectCommands(FirebirdAsp &window);

} // namespace pelmora::designer
