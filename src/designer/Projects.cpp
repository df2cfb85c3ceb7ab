/*
 * Carries a project through its life in the designer: it is created, listed, opened, closed or
 * deleted. ProjectCommands ties the main window's buttons to the dialogs, prepares those that need
 * it and shows them modally by form name; a dialog reports its outcome through its finished
 * signal. The dialogs and the window share the repository's datasets, and the current row of
 * Projeto stands for the open project, so code that refilters or edits puts that row back with
 * locate. Opening runs in two steps: ListaProjetos sets up the source connection, then
 * ProjectCommands fills the designer from the current row.
 */
#include "designer/Projects.h"

#include "db/DirectStatement.h"
#include "designer/FirebirdAsp.h"
#include "designer/PageWizard.h"
#include "designer/SourceConnection.h"
#include "platform/InstallationSettings.h"
#include "repository/Dados.h"
#include "repository/RepositoryFilters.h"
#include "repository/Vocabulario.h"
#include "shell/UserAction.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QScopeGuard>

#include <stdexcept>

namespace pelmora::designer {

using namespace Qt::StringLiterals;
namespace voc = vocabulario;
namespace filters = repository::filters;

// ---- Shared routines

int textoParaInteiro(const QString &texto)
{
    // Surrounding blanks are dropped, but the rest must be a whole number: " 790 " gives 790,
    // while an empty text or "79x" throws, quoting the text as it was typed.
    bool ok = false;
    const int value = texto.trimmed().toInt(&ok);
    if (!ok)
        throw std::invalid_argument(QStringLiteral("'%1' não é um valor inteiro válido").arg(texto).toStdString());
    return value;
}

// Reads a column of the current row without raising an error. A closed dataset, a missing row and
// an unknown column each give an invalid QVariant, for which isNull() is true and toString() is
// empty, so callers need no checks of their own before reading.
QVariant valorAtual(const db::Dataset &dataset, const QString &coluna)
{
    if (!dataset.isActive() || dataset.recNo() < 1)
        return {};
    const db::Field *field = dataset.findField(coluna);
    return field ? field->value() : QVariant();
}

// Posts the pending row and returns its key. The key is picked up by a temporary afterPost
// handler, which passes it to the callback first and then runs the handler the dataset already
// had. If the callback throws, that earlier handler is not reached.
QVariant gravaNovaLinha(db::Dataset &dataset, const std::function<void(const QVariant &)> &antesDoCommit)
{
    QVariant chave;
    // A copy, because the next assignment overwrites the dataset's own handler.
    db::Dataset::Handler afterPost = dataset.afterPost;
    dataset.afterPost = [&](db::Dataset &posted) {
        chave = posted.fieldByName(posted.keyField()).value();
        if (antesDoCommit)
            antesDoCommit(chave);
        if (afterPost)
            afterPost(posted);
    };
    // Restores the handler on an exception too. Without this the dataset would keep a lambda that
    // refers to local variables of a finished call.
    const auto restore = qScopeGuard([&] { dataset.afterPost = afterPost; });
    dataset.post();
    return chave;
}

// Gives the key of the logged-in user. An open Usuarios dataset decides alone, even when it has no
// current row and the answer is null; the window's user code is consulted only while Usuarios is
// closed. An empty code gives null, and one that is not a number throws.
QVariant usuarioLogado(FirebirdAsp &window)
{
    const db::Dataset &usuarios = window.dados().Usuarios;
    if (usuarios.isActive())
        return valorAtual(usuarios, u"ID"_s);
    const QString id = window.codusuario();
    return id.isEmpty() ? QVariant() : QVariant(textoParaInteiro(id));
}

namespace {

void set(db::Dataset &dataset, const QString &column, const QVariant &value)
{
    dataset.fieldByName(column).setValue(value);
}

// Grants a project to a user, in the repository's transaction; the caller's commit makes it durable.
void concedeProjeto(repository::Dados &dados, const QVariant &projeto, const QVariant &usuario)
{
    // The same list builds both the SELECT and the write-back, so a column that is set below has
    // to appear here.
    const QStringList columns = {u"ID"_s, u"PROJETO"_s, u"USUARIO"_s, u"USER1"_s, u"DATAUSER1"_s, u"IP1"_s, u"VERSAO1"_s};
    db::Dataset grant(dados.BancoProjeto, &dados.TransBancoProjeto);
    // The query is opened for its columns, not for its rows: the filter on a null key keeps
    // existing grants out of a dataset that is used only to append.
    grant.selectSql().setText(u"SELECT "_s + columns.join(u", "_s) + u" FROM PROJETO_USUARIO WHERE ID IS NULL"_s);
    grant.setKeyField(u"ID"_s, true);
    grant.setWriteBack(db::buildWriteBack(u"PROJETO_USUARIO"_s, u"ID"_s, columns));
    grant.open();
    grant.append();
    set(grant, u"PROJETO"_s, projeto);
    set(grant, u"USUARIO"_s, usuario);
    set(grant, u"USER1"_s, usuario);
    set(grant, u"DATAUSER1"_s, QDateTime::currentDateTime());
    set(grant, u"IP1"_s, repository::IPLocal);
    set(grant, u"VERSAO1"_s, repository::VersaoSistema);
    grant.post();
}

// The rows that belong to a project, children first; the page children without a PROJETO column
// are found through their page.
const QStringList &projectDeletes()
{
    static const QString ofPages = u" WHERE PAGINA IN (SELECT INDICE FROM PAGINAS WHERE PROJETO = %1)"_s;
    static const QString ofProject = u" WHERE PROJETO = %1"_s;
    // The order matters. BOTAO and JAVASCRIPT find their rows through PAGINAS, so they must come
    // before it; once the pages were deleted the subquery would match nothing. For project 12 the
    // third statement ends in WHERE PAGINA IN (SELECT INDICE FROM PAGINAS WHERE PROJETO = 12).
    static const QStringList statements = {
        u"DELETE FROM CAMPOS"_s + ofProject,       u"DELETE FROM TABELAS"_s + ofProject,
        u"DELETE FROM BOTAO"_s + ofPages,          u"DELETE FROM JAVASCRIPT"_s + ofPages,
        u"DELETE FROM FUNCOES"_s + ofProject,      u"DELETE FROM MENUVERTICAL"_s + ofProject,
        u"DELETE FROM MENU"_s + ofProject,         u"DELETE FROM PAGINAS"_s + ofProject,
        u"DELETE FROM SISTEMA"_s + ofProject,      u"DELETE FROM FONTES"_s + ofProject,
        u"DELETE FROM PROJETO_USUARIO"_s + ofProject, u"DELETE FROM PROJETO"_s + ofProject,
    };
    return statements;
}

// Removes a project and everything that belongs to it in a transaction of its own: all of it or,
// when any statement fails, nothing.
void removeProjeto(repository::Dados &dados, const QVariant &projeto)
{
    db::Transaction transaction(dados.BancoProjeto);
    try {
        db::DirectStatement statement(dados.BancoProjeto, &transaction);
        for (const QString &sql : projectDeletes()) {
            // Each statement has a single %1, so one arg() completes it. The key goes in as text,
            // through keyDigits, and not as a bound parameter.
            statement.setSql(sql.arg(filters::keyDigits(projeto)));
            statement.execQuery();
        }
        // The statement works inside the transaction, so it is closed before the commit.
        statement.close();
        transaction.commit();
    } catch (...) {
        // The error is passed on after the rollback, so the caller stops there and does not clear
        // its datasets as if the project were gone.
        transaction.rollback();
        throw;
    }
}

// The shortcut buttons that work on an open project.
const QStringList &projectShortcuts()
{
    // Opening a project enables these and closing it disables them, both from this one list.
    static const QStringList names = {u"BotaoRun"_s, u"BotaoGerarTudo"_s, u"BotaoGeraPagina"_s, u"BotaoFTP"_s,
                                      u"Casa1"_s};
    return names;
}

// A new project's folder and database start from the Windows server's presets there, and from the
// user's home folder elsewhere.
QString presetOnThisMachine(const QString &windowsPreset)
{
#ifdef Q_OS_WIN
    return windowsPreset;
#else
    Q_UNUSED(windowsPreset);
    // Every preset comes out the same here, for example "/home/user/", with the slash ready for a
    // name to follow.
    return QDir::homePath() + u'/';
#endif
}

// Makes the project's output folder, with the folders above it, when it is missing. A stored
// backslash is a separator, as the pages' folders are read.
void criaPastaDoProjeto(const QString &caminho)
{
    // "C:\sites\shop " becomes "C:/sites/shop". Only this local copy is changed; the row that
    // Criar writes keeps the text as it was typed.
    const QString folder = QString(caminho.trimmed()).replace(u'\\', u'/');
    // A blank path is accepted and makes no folder. An existing folder is left as it is.
    if (folder.isEmpty() || QFileInfo(folder).isDir())
        return;
    if (!QDir().mkpath(folder))
        throw std::runtime_error(
            (u"Não foi possível criar o diretório: "_s + QDir::toNativeSeparators(folder)).toStdString());
}

// Hooks are optional. Calling an empty std::function would throw, so an unset one is skipped.
void run(const std::function<void()> &hook)
{
    if (hook)
        hook();
}

} // namespace

// ---- ProjetoNovo

ProjetoNovo::ProjetoNovo(FirebirdAsp &window)
    : QObject(&window)
    , m_window(window)
{
    setObjectName(FormName);
    auto &c = m_controls;
    const std::pair<QString, QString> edits[] = {
        {u"Nome"_s, u"Novo Projeto"_s},           {u"Caminho"_s, presetOnThisMachine(u"C:\\"_s)},
        {u"Banco"_s, presetOnThisMachine(u"127.0.0.1:"_s)}, {u"Usuario"_s, u"SYSDBA"_s},
        {u"Senha"_s, platform::administratorPassword()},
        {u"Largura"_s, u"790"_s},                 {u"Titulo"_s, u"Meu Novo Projeto"_s},
        {u"Imagem"_s, QString()},                 {u"PanoDeFundo"_s, QString()},
        {u"Site"_s, u"http://127.0.0.1:80"_s},
    };
    // The presets are put in once, at construction. The names are the keys by which Criar and
    // browse look the controls up later.
    for (const auto &[name, preset] : edits)
        c.add<shell::Edit>(name).setText(preset);
    c.edit(u"Senha"_s).setPassword(true);

    const auto addList = [&c](const QString &name, const QStringList &items, const QString &preset) {
        auto &list = c.add<shell::ComboBox>(name);
        list.setItems(items);
        list.setText(preset);
    };
    addList(u"Dialeto"_s, {u"1"_s, u"2"_s, u"3"_s}, u"3"_s);
    addList(u"TipoMenu"_s, voc::estilosMenuProjetoNovo(), voc::EstiloMenuPadraoProjetoNovo);
    addList(u"Linguagem"_s, voc::linguagensProjetoNovo(), voc::LinguagemPadraoProjetoNovo);

    c.add<shell::Button>(u"Criar"_s).setCaption(u"Criar"_s);
    c.button(u"Criar"_s).setOnClick([this](shell::Control &) { Criar(); });
    c.add<shell::Button>(u"BuscaImagem"_s).setOnClick([this](shell::Control &) { browse(u"Imagem"_s); });
    c.add<shell::Button>(u"BuscaPanoDeFundo"_s).setOnClick([this](shell::Control &) { browse(u"PanoDeFundo"_s); });
}

// Shared by both image buttons; the argument names the edit to fill. When the file dialog is
// cancelled there is no file and the edit keeps its text.
void ProjetoNovo::browse(const QString &edit)
{
    shell::FileDialog dialog;
    dialog.title = u"Abrir"_s;
    dialog.filter = u"Imagens (*.jpg *.jpeg *.gif *.png *.bmp);;Todos (*)"_s;
    if (const std::optional<QString> file = m_window.ui().openFile(dialog))
        m_controls.edit(edit).setText(*file);
}

// The width, the dialect and the output folder come before the row is appended, so that a width
// that is not a number or a folder that cannot be made leaves no half-made project behind.
void ProjetoNovo::Criar()
{
    auto &c = m_controls;
    repository::Dados &dados = m_window.dados();
    db::Dataset &projeto = dados.Projeto;
    const int largura = textoParaInteiro(c.edit(u"Largura"_s).text());
    const int dialeto = textoParaInteiro(c.comboBox(u"Dialeto"_s).text());
    criaPastaDoProjeto(c.edit(u"Caminho"_s).text());
    // Also read before the append, since a user code that is not a number throws.
    const QVariant usuario = usuarioLogado(m_window);

    // A row can be appended only to an open dataset, and the project list may not have been shown
    // yet.
    if (!projeto.isActive())
        filters::refilter(projeto, 3, filters::projectsOfUser(usuario));
    projeto.append();
    // The guard has to be a named local that lasts until the method ends. An unnamed temporary
    // would be destroyed at once, before the fields are set and the row is posted.
    const auto cancelUnposted = cancelaSeNaoGravada(projeto);
    set(projeto, u"NOME"_s, c.edit(u"Nome"_s).text());
    set(projeto, u"CAMINHO"_s, c.edit(u"Caminho"_s).text());
    set(projeto, u"BANCO"_s, c.edit(u"Banco"_s).text());
    set(projeto, u"USUARIO"_s, c.edit(u"Usuario"_s).text());
    set(projeto, u"SENHA"_s, c.edit(u"Senha"_s).text());
    set(projeto, u"DIALETO"_s, dialeto);
    set(projeto, u"LARGURA"_s, largura);
    set(projeto, u"TITULO"_s, c.edit(u"Titulo"_s).text());
    set(projeto, u"IMAGEM"_s, c.edit(u"Imagem"_s).text());
    set(projeto, u"TIPOMENU"_s, c.comboBox(u"TipoMenu"_s).text());
    set(projeto, u"PANODEFUNDO"_s, c.edit(u"PanoDeFundo"_s).text());
    set(projeto, u"SITE"_s, c.edit(u"Site"_s).text());
    set(projeto, u"TIPO"_s, c.comboBox(u"Linguagem"_s).text());
    // The creator may open what he made: the grant is committed with the project.
    const QVariant novo = gravaNovaLinha(projeto, [&](const QVariant &chave) { concedeProjeto(dados, chave, usuario); });

    // The list is read again now that the grant exists, which loses the position, so the new
    // project is then located by the key that the post returned.
    filters::refilter(projeto, 3, filters::projectsOfUser(usuario));
    projeto.locate(u"PROJETO"_s, novo);
    filters::refilter(dados.Sistema, 1, filters::systemsOfProject(novo));
    // The classic ASP support files serve the ASP pages only.
    if (c.comboBox(u"Linguagem"_s).text() == voc::LinguagemAsp)
        m_window.controls().button(u"BitBtn12"_s).press();
    // Sent last: if an earlier step throws, the dialog does not report success.
    emit finished(shell::ModalResult::Ok);
}

// ---- ListaProjetos

ListaProjetos::ListaProjetos(FirebirdAsp &window)
    : QObject(&window)
    , m_window(window)
    , m_dados(window.dados())
{
    setObjectName(FormName);
    auto &c = m_controls;
    const std::pair<QString, QString> buttons[] = {
        {u"Avancado"_s, u"Avançado"_s},
        {u"AbrirProjeto"_s, u"&Abrir Projeto"_s},
        {u"Fechar"_s, u"&Fechar"_s},
        {u"GravarAlteracoes"_s, u"&Gravar Alterações"_s},
        {u"DeletarProjeto"_s, u"Deletar um Projeto"_s},
    };
    for (const auto &[name, caption] : buttons)
        c.add<shell::Button>(name).setCaption(caption);
    c.button(u"Avancado"_s).setOnClick([this](shell::Control &) { AvancadoClick(); });
    c.button(u"AbrirProjeto"_s).setOnClick([this](shell::Control &) { AbrirProjetoClick(); });
    c.button(u"Fechar"_s).setOnClick([this](shell::Control &) { FecharClick(); });
    c.button(u"GravarAlteracoes"_s).setOnClick([this](shell::Control &) { GravarAlteracoesClick(); });
    c.button(u"DeletarProjeto"_s).setOnClick([this](shell::Control &) { DeletarProjetoClick(); });

    auto &settings = c.add<shell::PageControl>(u"PageControl1"_s);
    auto &dadosDoProjeto = c.add<shell::TabSheet>(u"TabSheet1"_s);
    dadosDoProjeto.setCaption(u"Dados do Projeto"_s);
    auto &ftp = c.add<shell::TabSheet>(u"TabSheet2"_s);
    ftp.setCaption(u"F.T.P"_s);
    settings.addTab(dadosDoProjeto);
    settings.addTab(ftp);
    settings.setActiveTab(dadosDoProjeto);
    // Hidden at the start. This visibility is itself the "advanced" state that avancado() reads;
    // there is no separate flag.
    settings.setVisible(false);

    // Field changes are ignored; the second callback refreshes the buttons. The handle is kept
    // because the callback captures this object and must be removed before the object goes away.
    m_observer = m_dados.xProjeto.addObserver([this](db::Field *) {}, [this] { updateButtons(); });
    updateButtons();
}

ListaProjetos::~ListaProjetos()
{
    // Goes through m_dados and not m_window.dados(): this object is a child of the window and can
    // be destroyed when the window's own part is already gone.
    m_dados.xProjeto.removeObserver(m_observer);
}

bool ListaProjetos::avancado() const
{
    return m_controls.pageControl(u"PageControl1"_s).isVisible();
}

// Gives two columns in the plain view and six in the advanced one.
QStringList ListaProjetos::colunasVisiveis() const
{
    QStringList columns = {u"PROJETO"_s, u"NOME"_s};
    if (avancado())
        columns << u"CAMINHO"_s << u"BANCO"_s << u"LARGURA"_s << u"USUARIO"_s;
    return columns;
}

// Saving is offered only during an edit, and opening only in Browse state, so a changed row must
// be saved or cancelled before its project can be opened.
void ListaProjetos::updateButtons()
{
    const db::Dataset &projeto = m_window.dados().Projeto;
    m_controls.button(u"GravarAlteracoes"_s).setEnabled(projeto.isEditing());
    m_controls.button(u"AbrirProjeto"_s).setEnabled(projeto.state() == db::DataSetState::Browse);
}

// Called before the dialog is shown. An open list keeps its rows; a closed one is filled with the
// user's projects and the settings return to their first tab. In both cases the list moves to the
// user's last project, if one is recorded.
void ListaProjetos::FormActivate()
{
    repository::Dados &dados = m_window.dados();
    db::Dataset &projeto = dados.Projeto;
    if (!projeto.isActive()) {
        filters::refilter(projeto, 3, filters::projectsOfUser(usuarioLogado(m_window)));
        auto &settings = m_controls.pageControl(u"PageControl1"_s);
        settings.setActiveTab(*settings.tabs().constFirst());
    }
    const QVariant ultimo = valorAtual(dados.Usuarios, u"ULTIMOPROJETO"_s);
    if (!ultimo.isNull())
        projeto.locate(u"PROJETO"_s, ultimo);
    updateButtons();
}

void ListaProjetos::AvancadoClick()
{
    auto &settings = m_controls.pageControl(u"PageControl1"_s);
    settings.setVisible(!settings.isVisible());
    // The set of columns from colunasVisiveis() changes with this state, so listeners are told the
    // new value.
    emit avancadoChanged(settings.isVisible());
}

// Copies the project's database settings to the window's edits and the application connection,
// then connects by pressing the window's own button. The dialog ends with OK whether or not the
// connection succeeded.
void ListaProjetos::AbrirProjetoClick()
{
    repository::Dados &dados = m_window.dados();
    db::Dataset &projeto = dados.Projeto;
    if (!projeto.isActive() || projeto.isEmpty())
        return;
    auto &c = m_window.controls();
    const auto text = [&projeto](const QString &column) { return projeto.fieldByName(column).asString(); };
    const QVariant chave = valorAtual(projeto, u"PROJETO"_s);

    m_window.setCaption(u"Projeto - "_s + text(u"NOME"_s));
    db::Connection &aplicacao = dados.BancoFirebird;
    // The two modes differ in their source: the first takes the database from BANCO and sets user
    // and password as well, the second takes it from BANCOEXT and leaves those two parameters as
    // they are.
    if (!dados.modoExterno()) {
        aplicacao.close();
        c.edit(u"w_Path"_s).setText(text(u"BANCO"_s));
        aplicacao.setDatabaseName(text(u"BANCO"_s));
        aplicacao.setParam(0, u"user_name="_s + text(u"USUARIO"_s));
        aplicacao.setParam(1, u"password="_s + text(u"SENHA"_s));
    } else {
        c.edit(u"w_Path"_s).setText(text(u"BANCOEXT"_s));
        aplicacao.setDatabaseName(text(u"BANCOEXT"_s));
    }
    c.edit(u"w_DialetoOrigem"_s).setText(text(u"DIALETO"_s));
    c.edit(u"w_Usr1"_s).setText(text(u"USUARIO"_s));
    c.edit(u"w_Senha1"_s).setText(text(u"SENHA"_s));

    c.pageControl(u"PageControl1"_s).setVisible(true);
    // A source database that cannot be reached is reported; the project opens all the same, without
    // remembering it as the user's last one.
    bool connected = false;
    // The flag is set only after the press returns normally, so an exception from connecting
    // leaves it false.
    shell::runUserAction(m_window.ui(), [&] {
        c.button(u"AbrirTabelaOrigem"_s).press();
        connected = true;
    });
    c.panel(u"PanelWeb"_s).setVisible(false);
    c.tabSheet(u"TabAsp"_s).setVisible(true);

    if (connected) {
        if (!dados.Configuracao.isActive())
            dados.Configuracao.open();
        db::Dataset &usuarios = dados.Usuarios;
        // Usuarios may be closed, the user being known only by the window's code; then nothing is
        // remembered.
        if (usuarios.isActive()) {
            usuarios.edit();
            set(usuarios, u"ULTIMOPROJETO"_s, chave);
            usuarios.post();
        }
        // Makes sure the opened project is the current row, because abreProjetoNaJanela reads the
        // project from there.
        projeto.locate(u"PROJETO"_s, chave);
    }
    // OK is what makes AbrirProjeto1Click go on to fill the designer.
    emit finished(shell::ModalResult::Ok);
}

void ListaProjetos::GravarAlteracoesClick()
{
    m_window.dados().Projeto.post();
}

void ListaProjetos::DeletarProjetoClick()
{
    repository::Dados &dados = m_window.dados();
    db::Dataset &projeto = dados.Projeto;
    if (!projeto.isActive() || projeto.isEmpty())
        return;
    if (!m_window.ui().confirm(u"Deseja Realmente Excluir Todo o Projeto?"_s))
        return;
    // A row being inserted has no key yet and nothing to remove.
    const QVariant chave = valorAtual(projeto, u"PROJETO"_s);
    // The key must be read before this cancel. Cancelling an insertion can leave another project
    // as the current row, and a key read afterwards would delete that one.
    projeto.cancel();
    if (chave.isNull())
        return;
    removeProjeto(dados, chave);
    // What the designer showed of the project is gone with it.
    for (db::Dataset *dataset : {&dados.Campos, &dados.Tabelas, &dados.Paginas, &dados.Sistema})
        dataset->close();
    // The rows were deleted by direct statements and not through this dataset, so it is reopened
    // to drop the project from the list.
    projeto.close();
    projeto.open();
}

void ListaProjetos::FecharClick()
{
    emit finished(shell::ModalResult::Cancel);
}

// ---- ProjectCommands

ProjectCommands::ProjectCommands(FirebirdAsp &window)
    : QObject(&window)
    , m_window(window)
    , m_source(new SourceConnection(window))
    , m_projetoNovo(new ProjetoNovo(window))
    , m_listaProjetos(new ListaProjetos(window))
    , m_paginaNova(new PaginaNova(window))
{
    auto &c = window.controls();
    const auto attach = [&c](const QString &name, std::function<void()> handler) {
        // The wrapper drops the control argument, so the handlers below can be plain calls without
        // parameters.
        c.button(name).setOnClick([handler = std::move(handler)](shell::Control &) { handler(); });
    };
    attach(u"CriarNovoProjeto1"_s, [this] { CriarNovoProjeto1Click(); });
    attach(u"AbrirProjeto1"_s, [this] { AbrirProjeto1Click(); });
    attach(u"BotaoAbrirProjeto"_s, [this] { AbrirProjeto1Click(); });
    attach(u"FecharProjeto1"_s, [this] { FecharProjeto1Click(); });
    attach(u"Sair1"_s, [this] { Sair1Click(); });
    attach(u"CriarNovaPgina1"_s, [this] { CriarNovaPgina1Click(); });
}

void ProjectCommands::CriarNovoProjeto1Click()
{
    // The result is not used here: creating a project does not by itself fill the designer with
    // it.
    m_window.ui().showModal(ProjetoNovo::FormName);
}

void ProjectCommands::AbrirProjeto1Click()
{
    m_listaProjetos->FormActivate();
    if (m_window.ui().showModal(ListaProjetos::FormName) == shell::ModalResult::Ok)
        abreProjetoNaJanela();
}

// Fills the designer from the current row of Projeto, so that row must already be the project to
// open. Systems are filtered before pages and menus, because the choice of a system decides what
// those show.
void ProjectCommands::abreProjetoNaJanela()
{
    auto &c = m_window.controls();
    repository::Dados &dados = m_window.dados();
    const QVariant projeto = valorAtual(dados.Projeto, u"PROJETO"_s);

    run(m_hooks.liberaBotoesPaginas);
    auto &designer = c.tabSheet(u"TabAsp"_s);
    designer.setVisible(true);
    c.pageControl(u"PageControl1"_s).setActiveTab(designer);
    auto &telaVisual = c.tabSheet(u"TelaVisualPaginas"_s);
    telaVisual.setVisible(true);
    c.pageControl(u"PageControl6"_s).setActiveTab(telaVisual);

    // The user's row decides; without a current row the text is empty and does not count as a yes.
    c.button(u"CriarNovaPgina1"_s).setEnabled(valorAtual(dados.Usuarios, u"CRIARPAGINA"_s).toString() == voc::Sim);
    c.panel(u"NomedaSaida"_s).setCaption(valorAtual(dados.Projeto, u"TIPO"_s).toString());
    run(m_hooks.geraPaginasVisuais);

    for (const QString &name : projectShortcuts())
        c.button(name).setEnabled(true);
    c.button(u"ManipuladordeBancodeDados1"_s).setEnabled(true);

    filters::refilter(dados.Sistema, 1, filters::systemsOfProject(projeto));
    const QVariant ultimoSistema = valorAtual(dados.Usuarios, u"ULTIMOSISTEMA"_s);
    // The remembered system may belong to another project. Since Sistema now holds only this
    // project's systems, locate fails for such a one and the other branch is taken; null and 0
    // both mean that none is remembered.
    if (!ultimoSistema.isNull() && ultimoSistema.toInt() != 0 && dados.Sistema.locate(u"INDICE"_s, ultimoSistema)) {
        run(m_hooks.escolheSistema);
    } else {
        // No system of this project is chosen: the page list shows this project's pages, of every
        // system, and the menu none of the previous project's items.
        filters::refilter(dados.Paginas, 1, filters::pagesOfProject(projeto));
        filters::refilter(dados.Menu, 2, filters::menuOfSystem(projeto, QVariant()));
    }

    // The last page is searched only among the pages now listed.
    if (dados.Paginas.isActive())
        dados.Paginas.locate(u"INDICE"_s, valorAtual(dados.Usuarios, u"ULTIMAPAGINA"_s));
    dados.Botao.open();
    ajustaLinguagemDoProjeto();
}

// Adapts the window to the project's language. Only the PHP value is tested, so any other type,
// even an empty one, gets the ASP controls.
void ProjectCommands::ajustaLinguagemDoProjeto()
{
    auto &c = m_window.controls();
    const bool php = valorAtual(m_window.dados().Projeto, u"TIPO"_s).toString() == voc::LinguagemPhp;
    c.tabSheet(u"TabSheetAsp"_s).setVisible(!php);
    c.button(u"BitBtn11"_s).setVisible(!php);
    c.label(u"LabelAltura"_s).setCaption(php ? u"Largura na Lista"_s : u"Altura"_s);
}

// Undoes the opening. As Projeto is closed too, the next ListaProjetos::FormActivate reads the
// list afresh and returns to the first settings tab.
void ProjectCommands::FecharProjeto1Click()
{
    auto &c = m_window.controls();
    repository::Dados &dados = m_window.dados();
    for (db::Dataset *dataset : {&dados.Campos, &dados.Tabelas, &dados.Paginas, &dados.Projeto})
        dataset->close();
    for (const QString &name : projectShortcuts())
        c.button(name).setEnabled(false);
    run(m_hooks.liberaBotoesPaginas);
    c.pageControl(u"PageControl1"_s).setVisible(false);
    c.panel(u"PanelWeb"_s).setVisible(true);
}

void ProjectCommands::Sair1Click()
{
    emit closeRequested();
}

void ProjectCommands::CriarNovaPgina1Click()
{
    // The wizard reads the current project's systems and pages here, so this has to run before
    // each showing.
    m_paginaNova->FormActivate();
    if (m_window.ui().showModal(PaginaNova::FormName) == shell::ModalResult::Ok)
        run(m_hooks.geraPaginasVisuais);
}

// Keeps one set of commands per window. A repeated call finds the existing child and returns it,
// so the dialogs are not built and the buttons not attached a second time.
ProjectCommands &installProjectCommands(FirebirdAsp &window)
{
    if (auto *installed = window.findChild<ProjectCommands *>(QString(), Qt::FindDirectChildrenOnly))
        return *installed;
    // The window is the parent and deletes the object; the reference is valid as long as the
    // window keeps it.
    return *new ProjectCommands(window);
}

} // namespace pelmora::designer
