/*
 * Lets the user inspect and change the tables of the source database, run typed SQL and put
 * questions to Gemini. NomeTabelaUso holds the selected table: FormActivate and TreeView1Click set
 * it and reopen Query1, which lists its columns, and the button handlers build their statements
 * from it. Statements that change the database go through runCommitted, and the trigger and
 * generator buttons reach it by filling the command memo and pressing SpeedButton1. Column edits
 * are handed to a NovaTabela editor that is kept between uses, while questions run on a worker
 * thread.
 */
#include "tools/ManipularDados.h"

#include "shell/UserInterface.h"
#include "db/Error.h"
#include "designer/FirebirdAsp.h"
#include "repository/Dados.h"
#include "repository/SourceMetadata.h"
#include "tools/CommittedStatement.h"
#include "tools/Container.h"
#include "tools/NovaTabela.h"

#include <QThread>

#include <array>

#include <exception>

namespace pelmora::tools {

using namespace Qt::StringLiterals;

namespace {

const QString NomeDoCampo = u"RDB$FIELD_NAME"_s;
const QString Tipo = u"Tipo"_s;
const QString MensagemSemTabela = u"Selecione primeiro a tabela que deseja criar o Generator"_s;

void adicionaBotoes(shell::ControlRegistry &c, const QList<std::pair<QString, QString>> &botoes)
{
    for (const auto &[nome, legenda] : botoes)
        c.add<shell::Button>(nome).setCaption(legenda);
}

// The start of the text that says what it is: blanks and line breaks dropped.
QString inicio(const QString &texto, int tamanho)
{
    qsizetype i = 0;
    while (i < texto.size() && texto.at(i).isSpace())
        ++i;
    // A text shorter than the requested length is returned whole: "  create table" with 5 gives
    // "CREAT", and an empty memo gives an empty string.
    return texto.mid(i, tamanho).toUpper();
}

} // namespace

ManipularDados::ManipularDados(designer::FirebirdAsp &window, ServicoIA servico, const QString &presetKey)
    : QObject(&window)
    , Query1(window.dados().BancoOrigem, &window.dados().IBTransaction2, u"Query1"_s)
    , ConsultaSQL(window.dados().BancoOrigem, &window.dados().IBTransaction2, u"ConsultaSQL"_s)
    , ComandoSQL(window.dados().BancoOrigem, &window.dados().IBTransaction2)
    , servicoIA(std::move(servico))
    , m_window(window)
{
    Query1.selectSql().setLines(
        {u"SELECT RDB$FIELD_NAME"_s, u"FROM RDB$RELATION_FIELDS"_s, u"WHERE RDB$RELATION_NAME = :TABELA"_s});
    Query1.addCalculatedField(Tipo, db::FieldType::String, 20);
    // The type is looked up with NomeTabelaUso, not with the query's TABELA parameter, so the two
    // must name the same table before Query1 is opened.
    Query1.onCalcFields = [this](db::Dataset &query) {
        // A column the data layer cannot describe keeps an empty type rather than hiding the list.
        try {
            query.fieldByName(Tipo).setValue(repository::ObtemNomeTipoCampo(repository::ObtemTipoCampo(
                m_window.dados().BancoOrigem, query.fieldByName(NomeDoCampo).asString(), NomeTabelaUso)));
        } catch (const db::Error &) {
        }
    };

    shell::ControlRegistry &c = m_controls;
    adicionaBotoes(c, {{u"SpeedButton1"_s, u"Executar"_s},
                       {u"SpeedButton2"_s, u"Incluir um Nova Tabela do modelo da Internet"_s},
                       {u"SpeedButton3"_s, u"Incluir um Nova Tabela "_s},
                       {u"SpeedButton4"_s, u"Excluir Tabela Selecionada"_s},
                       {u"SpeedButton5"_s, u"Alterar o Campo Selecionado"_s},
                       {u"SpeedButton6"_s, u"Excluir o Campo Selecionado"_s},
                       {u"SpeedButton7"_s, u"Incluir um Novo Campo"_s},
                       {u"SpeedButton8"_s, u"Incluir Campos de Auditoria"_s},
                       {u"SpeedButton9"_s, u"Criar Trigger de Inserção"_s},
                       {u"SpeedButton10"_s, u"Criar Gererator"_s},
                       {u"Button2"_s, u"Enviar"_s}});
    const std::array<void (ManipularDados::*)(), 10> handlers = {
        &ManipularDados::SpeedButton1Click, &ManipularDados::SpeedButton2Click, &ManipularDados::SpeedButton3Click,
        &ManipularDados::SpeedButton4Click, &ManipularDados::SpeedButton5Click, &ManipularDados::SpeedButton6Click,
        &ManipularDados::SpeedButton7Click, &ManipularDados::SpeedButton8Click, &ManipularDados::SpeedButton9Click,
        &ManipularDados::SpeedButton10Click};
    // Position i belongs to the button numbered i + 1, so the order of the array decides which
    // button runs which handler.
    for (size_t i = 0; i < handlers.size(); ++i)
        c.button(u"SpeedButton%1"_s.arg(i + 1)).setOnClick([this, handler = handlers[i]](shell::Control &) {
            (this->*handler)();
        });
    c.button(u"Button2"_s).setOnClick([this](shell::Control &) { Button2Click(); });

    c.add<shell::Memo>(u"Comando"_s);
    shell::PageControl &pages = c.add<shell::PageControl>(u"PageControl1"_s);
    const QStringList titulos = {u"Comando"_s, u"Dados"_s, u"I.A."_s};
    for (int i = 0; i < titulos.size(); ++i) {
        shell::TabSheet &tab = c.add<shell::TabSheet>(u"TabSheet%1"_s.arg(i + 1));
        tab.setCaption(titulos.at(i));
        pages.addTab(tab);
    }
    // The tabs must have been added before one of them is made active.
    pages.setActiveTab(c.tabSheet(u"TabSheet1"_s));
    c.add<shell::Label>(u"Label4"_s).setCaption(u"Interação"_s);
    c.add<shell::Edit>(u"Pergunta"_s).setText(u"Qual a capital do Brasil"_s);
    c.add<shell::Label>(u"Label5"_s).setCaption(u"API-Key"_s);
    shell::Edit &chave = c.add<shell::Edit>(u"apiKey"_s);
    chave.setPassword(true);
    // Without a preset key the field holds the ChaveNaoPreenchida text, which Button2Click
    // recognizes and refuses to send.
    chave.setText(presetKey.isEmpty() ? TManipularIA::ChaveNaoPreenchida : presetKey);
    c.add<shell::Memo>(u"MemoResposta"_s);
}

ManipularDados::~ManipularDados()
{
    // A pointer still set means the finished handler has not run. Destroying a running QThread
    // aborts the program, so this blocks until the request ends and then deletes the thread, as
    // the handler no longer will.
    if (m_consulta) {
        m_consulta->wait();
        delete m_consulta;
    }
}

void ManipularDados::setCaption(const QString &caption)
{
    if (m_caption == caption)
        return;
    m_caption = caption;
    emit captionChanged(caption);
}

// Made on first use and kept. Values left by one use are still there at the next, so the callers
// set both creation flags again each time.
NovaTabela &ManipularDados::novaTabela()
{
    if (!m_novaTabela) {
        m_novaTabela = new NovaTabela(m_window);
        m_novaTabela->setParent(this);
    }
    return *m_novaTabela;
}

QString ManipularDados::identificador(const QString &storedName) const
{
    return repository::identificadorSql(m_window.dados().BancoOrigem, storedName);
}

void ManipularDados::listaTabelas()
{
    m_tabelas = m_window.dados().BancoOrigem.tableNames();
    emit tabelasChanged();
}

void ManipularDados::FormActivate()
{
    Query1.close();
    listaTabelas();
    if (!m_tabelas.isEmpty()) {
        Query1.param(u"TABELA"_s).setValue(m_tabelas.first());
        // Set before Query1 opens, because its calculated type column reads this name.
        NomeTabelaUso = m_tabelas.first();
        setCaption(Caption + u": "_s + NomeTabelaUso);
    }
    Query1.open();
}

// The query is closed first so that the new parameter takes effect with a fresh open.
void ManipularDados::reabreCampos(const QString &tabela)
{
    Query1.close();
    Query1.param(u"TABELA"_s).setValue(tabela);
    Query1.open();
}

void ManipularDados::TreeView1Click(const QString &tabela)
{
    NomeTabelaUso = tabela;
    setCaption(Caption + u": "_s + tabela);
    reabreCampos(tabela);
}

// Gives an empty string when no column list is open or the table has no columns.
QString ManipularDados::campoAtual()
{
    if (!Query1.isActive() || Query1.isEmpty())
        return QString();
    // System table names are stored in fixed-width columns and can come padded with blanks.
    return Query1.fieldByName(NomeDoCampo).asString().trimmed();
}

void ManipularDados::SpeedButton1Click()
{
    shell::Memo &comando = m_controls.memo(u"Comando"_s);
    const QString texto = comando.text();
    const QString cinco = inicio(texto, 5);
    // DROP is compared on four letters because the fifth character may be a blank or a line break.
    // The memo is cleared after the statement has run, so if runCommitted throws, the text stays
    // for correction.
    if (cinco == u"CREAT"_s || cinco == u"ALTER"_s || inicio(texto, 4) == u"DROP"_s) {
        runCommitted(ComandoSQL, texto);
        comando.clear();
        return;
    }
    // Only a select can open as a query: any other statement runs and is committed, and the memo
    // keeps its text.
    ComandoSQL.setSql(texto);
    if (!ComandoSQL.isSelect()) {
        runCommitted(ComandoSQL, texto);
        return;
    }
    // ComandoSQL took the text just to find out what kind of statement it is; the select itself
    // runs in ConsultaSQL, whose rows are shown.
    ComandoSQL.setSql(QString());
    ConsultaSQL.close();
    ConsultaSQL.selectSql().setText(texto);
    ConsultaSQL.open();
    shell::PageControl &pages = m_controls.pageControl(u"PageControl1"_s);
    // Index 1 is the second tab, "Dados".
    pages.setActiveTab(*pages.tabs().at(1));
}

void ManipularDados::SpeedButton2Click()
{
    m_window.ui().showModal(Container::FormName);
}

// Callers fill the controls and flags first; TipoChange then runs once on the type they left,
// before the form is shown.
void ManipularDados::abreEditor()
{
    NovaTabela &editor = novaTabela();
    editor.TipoChange();
    m_window.ui().showModal(NovaTabela::FormName);
}

void ManipularDados::SpeedButton3Click()
{
    NovaTabela &editor = novaTabela();
    // The two flags tell the editor the case: both true for a new table, both false to alter a
    // column (SpeedButton5Click), and CriarNovoCampo alone to add a column to an existing table
    // (SpeedButton7Click).
    editor.CriarTabela = true;
    editor.CriarNovoCampo = true;
    abreEditor();
}

void ManipularDados::SpeedButton4Click()
{
    if (!m_window.ui().confirm(u"Deseja Realmente Excluir a Tabela?"_s))
        return;
    runCommitted(ComandoSQL, u"DROP TABLE "_s + identificador(NomeTabelaUso));
    m_controls.memo(u"Comando"_s).clear();
    // The table list and the column list are read again, since both were loaded before the drop.
    listaTabelas();
    Query1.close();
    Query1.open();
}

// Character columns have a length in characters; others leave it NULL and fall back to the length
// in bytes. A VARCHAR(45) in a four-byte character set thus gives 45, not 180. An unknown column
// gives an empty string, which the caller's toInt turns into 0.
QString ManipularDados::tamanhoDeclarado(const QString &campo) const
{
    db::Dataset query(m_window.dados().BancoOrigem, &m_window.dados().IBTransaction2);
    query.selectSql().setLines({u"SELECT COALESCE(F.RDB$CHARACTER_LENGTH, F.RDB$FIELD_LENGTH)"_s,
                                u"FROM RDB$RELATION_FIELDS R JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = R.RDB$FIELD_SOURCE"_s,
                                u"WHERE R.RDB$RELATION_NAME = :TABELA AND R.RDB$FIELD_NAME = :CAMPO"_s});
    query.param(u"TABELA"_s).setValue(NomeTabelaUso);
    query.param(u"CAMPO"_s).setValue(campo);
    query.open();
    return query.isEmpty() ? QString() : query.field(0).asString();
}

void ManipularDados::SpeedButton5Click()
{
    NovaTabela &editor = novaTabela();
    shell::ControlRegistry &e = editor.controls();
    const QString campo = campoAtual();
    editor.setCaption(u"Alterar Definição de Tabela no Banco de Dados"_s);
    e.edit(u"NomeTabela"_s).setText(NomeTabelaUso);
    e.edit(u"NomeCampo"_s).setText(campo);
    // The stored type code and the declared length together give the type text that the editor
    // starts with.
    const int tipo = repository::ObtemTipoCampo(m_window.dados().BancoOrigem, campo, NomeTabelaUso);
    e.comboBox(u"Tipo"_s).setText(repository::ObtemTipoFirebird(tipo, tamanhoDeclarado(campo).toInt()));
    e.checkBox(u"CheckBox1"_s).setChecked(false);
    editor.CriarTabela = false;
    editor.CriarNovoCampo = false;
    e.button(u"BitBtn1"_s).setCaption(u"Alterar Tabela"_s);
    abreEditor();
}

void ManipularDados::SpeedButton6Click()
{
    if (!m_window.ui().confirm(u"Deseja Realmente Excluir o Campo?"_s))
        return;
    m_window.NaoTemNovoCampo = true;
    try {
        runCommitted(ComandoSQL, u"ALTER TABLE "_s + identificador(NomeTabelaUso) + u" DROP "_s + identificador(campoAtual()));
        m_controls.memo(u"Comando"_s).clear();
    } catch (const db::Error &erro) {
        // The rollback comes before the message, so the failed transaction does not stay open
        // while the user reads it.
        m_window.dados().IBTransaction2.rollback();
        ComandoSQL.close();
        m_window.ui().showMessage(shell::MessageKind::Error, erro.message());
    }
    emit treeFocusRequested();
    // Runs after a failure too: Query1 shares the transaction that was rolled back, so its list
    // has to be opened again.
    TreeView1Click(NomeTabelaUso);
}

void ManipularDados::SpeedButton7Click()
{
    NovaTabela &editor = novaTabela();
    shell::ControlRegistry &e = editor.controls();
    editor.setCaption(NovaTabela::Caption);
    e.edit(u"NomeTabela"_s).setText(NomeTabelaUso);
    e.checkBox(u"CheckBox1"_s).setChecked(true);
    e.button(u"BitBtn1"_s).setCaption(u"Criar Tabela"_s);
    editor.CriarTabela = false;
    editor.CriarNovoCampo = true;
    abreEditor();
}

void ManipularDados::SpeedButton8Click()
{
    m_window.NaoTemNovoCampo = true;
    try {
        // A table with rows takes NOT NULL columns only with a default: the user 1 and the moment
        // of the change, as the row copy stamps them.
        runCommitted(ComandoSQL, u"ALTER TABLE "_s + identificador(NomeTabelaUso)
                      + u" ADD USER1 INTEGER DEFAULT 1 NOT NULL, ADD DATAUSER1 TIMESTAMP DEFAULT CURRENT_TIMESTAMP NOT NULL, "
                        "ADD IP1 VARCHAR(45), ADD VERSAO1 VARCHAR(20), ADD USER2 INTEGER, ADD DATAUSER2 TIMESTAMP, "
                        "ADD IP2 VARCHAR(45), ADD VERSAO2 VARCHAR(20);"_s);
        ComandoSQL.setSql(QString());
    } catch (const db::Error &) {
        m_window.ui().showMessage(shell::MessageKind::Error, u"Erro na Criação dos Campos"_s);
        return;
    }
    m_window.ui().showMessage(shell::MessageKind::Information, u"Campos Adicionados"_s);
}

void ManipularDados::SpeedButton9Click()
{
    if (NomeTabelaUso.isEmpty()) {
        m_window.ui().showMessage(shell::MessageKind::Warning, MensagemSemTabela);
        return;
    }
    const QString tabela = identificador(NomeTabelaUso);
    // For CLIENTES this creates INS_CLIENTES, which sets ID from GEN_CLIENTES and replaces an ID
    // given by the insert. The table needs a column ID and the generator must already exist, so
    // SpeedButton10Click comes first. The prefix is joined before identificador is called, so that
    // it becomes part of the name being written as an identifier.
    m_controls.memo(u"Comando"_s).setLines({
        u"CREATE TRIGGER "_s + identificador(u"INS_"_s + NomeTabelaUso) + u" FOR "_s + tabela,
        u"BEFORE INSERT AS"_s,
        u"BEGIN"_s,
        u"    NEW.ID = GEN_ID("_s + identificador(u"GEN_"_s + NomeTabelaUso) + u",1);"_s,
        u"END"_s,
    });
    // Pressing the button sends the text down the path of a typed command: it starts with CREATE,
    // so it is committed and the memo is then cleared.
    m_controls.button(u"SpeedButton1"_s).press();
}

void ManipularDados::SpeedButton10Click()
{
    if (NomeTabelaUso.isEmpty()) {
        m_window.ui().showMessage(shell::MessageKind::Warning, MensagemSemTabela);
        return;
    }
    // Uses the same GEN_ name that the trigger of SpeedButton9Click refers to; the two must change
    // together.
    m_controls.memo(u"Comando"_s).setText(u"CREATE GENERATOR "_s + identificador(u"GEN_"_s + NomeTabelaUso));
    m_controls.button(u"SpeedButton1"_s).press();
}

void ManipularDados::Button2Click()
{
    // One question at a time: m_consulta stays set from here until the finished handler resets it.
    if (m_consulta)
        return;
    shell::Memo &memo = m_controls.memo(u"MemoResposta"_s);
    memo.append(QString());
    memo.append(QString());
    // Question and key are copied out of the controls here, so the worker thread does not touch
    // the user interface.
    const QString pergunta = m_controls.edit(u"Pergunta"_s).text();
    const QString chave = m_controls.edit(u"apiKey"_s).text();
    if (pergunta.isEmpty()) {
        m_window.ui().showMessage(shell::MessageKind::Plain, u"Por favor, digite uma pergunta no campo \"Pergunta\"."_s);
        return;
    }
    if (chave == TManipularIA::ChaveNaoPreenchida) {
        m_window.ui().showMessage(shell::MessageKind::Plain,
                                  u"Por favor, substitua \"SUA_CHAVE_DE_API_AQUI\" pela sua chave de API real."_s);
        return;
    }
    memo.append(u"Consultando Gemini... Por favor, aguarde."_s);
    shell::Button &enviar = m_controls.button(u"Button2"_s);
    enviar.setEnabled(false);

    // Shared by the worker and the finished handler, so the text outlives whichever ends first.
    // The worker writes it before finished is emitted and the handler reads it afterwards, so no
    // lock is needed.
    auto resposta = std::make_shared<QString>();
    m_consulta = QThread::create([resposta, pergunta, chave, servico = servicoIA] {
        // An exception leaving the thread function would end the program; it becomes the answer
        // text instead.
        try {
            *resposta = TManipularIA::ConsultarGemini(pergunta, chave, servico);
        } catch (const std::exception &erro) {
            *resposta = u"Ocorreu um erro ao consultar o Gemini: "_s + QString::fromUtf8(erro.what());
        }
    });
    // With this object as context the handler runs in its thread, where the controls may be
    // changed, and is dropped if the object is destroyed first.
    connect(m_consulta, &QThread::finished, this, [this, resposta, &memo, &enviar] {
        m_consulta->deleteLater();
        m_consulta = nullptr;
        // Replaces the whole memo, including the waiting line and earlier answers.
        memo.setText(*resposta);
        enviar.setEnabled(true);
        emit respostaRecebida();
    });
    m_consulta->start();
}

ManipularDados &installManipularDados(designer::FirebirdAsp &window, const ServicoIA &servico, const QString &presetKey)
{
    // The window owns the object as a direct child, so a later call returns the same one and
    // ignores its servico and presetKey arguments.
    if (auto *installed = window.findChild<ManipularDados *>(QString(), Qt::FindDirectChildrenOnly))
        return *installed;
    auto *manipulador = new ManipularDados(window, servico, presetKey);
    shell::ControlRegistry &c = window.controls();
    c.button(u"ManipuladordeBancodeDados1"_s).setOnClick([&window](shell::Control &) {
        window.ui().showModal(ManipularDados::ModelessFormName);
    });
    c.button(u"BitBtn11"_s).setOnClick([&window](shell::Control &) { window.ui().showModal(ManipularDados::FormName); });
    return *manipulador;
}

} // namespace pelmora::tools
