/*
 * Carries out the editing commands of the main window on the current rows of its datasets, and
 * shows their query and page texts in memos. installEditorHandlers() creates one EditorHandlers
 * owned by the window and connects controls to its methods. A command usually reads the current
 * row, asks through a dialog if needed, puts the row into edit and sets fields; some post at once,
 * while others leave the row in edit. The free functions at the top hold the text rules, apart
 * from any control.
 */
#include "designer/EditorHandlers.h"

#include "db/CurrentRow.h"
#include "designer/dialogs/DesignerDialogs.h"
#include "designer/FieldRows.h"
#include "designer/FirebirdAsp.h"
#include "designer/Navigation.h"
#include "designer/PageBoard.h"
#include "designer/PageCommandButtons.h"
#include "designer/Projects.h"
#include "repository/Dados.h"
#include "repository/RepositoryFilters.h"
#include "repository/Vocabulario.h"
#include "shell/UserInterface.h"

#include <QScopeGuard>

#include <algorithm>
#include <stdexcept>

namespace pelmora::designer {

using namespace Qt::StringLiterals;
using db::columnTextOrEmpty;
namespace voc = vocabulario;
namespace filters = repository::filters;

namespace {

const QString LineBreak = u"\r\n"_s;

// Puts the row into edit unless it is being edited already.
void editaLinha(db::Dataset &dataset)
{
    if (!dataset.isEditing())
        dataset.edit();
}

// The last line of a memo's text, as the memo splits it.
QString ultimaLinha(const QString &text)
{
    // A temporary Memo does the splitting, so "last line" means the same here as in the control on
    // screen. A text with no lines gives an empty string.
    shell::Memo lines(QString{});
    lines.setText(text);
    return lines.lineCount() == 0 ? QString() : lines.line(lines.lineCount() - 1);
}

} // namespace

// The query's last line decides what follows the chosen name. For CLIENTES, a last line starting
// with LEFT JOIN or INNER JOIN gives "CLIENTES clientes ON ( CLIENTES = ", one starting with FROM
// gives "CLIENTES ", and any other gives "CLIENTES, " as in a column list. Each ends with a line
// break.
QString insercaoNaConsulta(const QString &ultimaLinha, const QString &escolhido)
{
    const QString linha = ultimaLinha.trimmed().toUpper();
    const QString campo = escolhido.trimmed();
    if (linha.startsWith(u"LEFT JOIN"_s) || linha.startsWith(u"INNER JOIN"_s))
        return campo + u' ' + campo.toLower() + u" ON ( "_s + campo + u" = "_s + LineBreak;
    if (linha.startsWith(u"FROM"_s))
        return campo + u' ' + LineBreak;
    return campo + u", "_s + LineBreak;
}

// Looks at the first word only, in any letter case and after leading white space: "  drop table X"
// is refused, while a select that mentions DROP further on is not. Matching "CREAT" also covers
// CREATE.
bool comandoRecusadoNaConsulta(const QString &sql)
{
    qsizetype inicio = 0;
    while (inicio < sql.size() && sql.at(inicio).isSpace())
        ++inicio;
    const QString comando = sql.mid(inicio).toUpper();
    return comando.startsWith(u"CREAT"_s) || comando.startsWith(u"ALTER"_s) || comando.startsWith(u"DROP"_s);
}

// Builds an ASP expression, not a finished address. Column COD gives rs("COD"), and for a field
// whose name starts with EMAIL, in capitals, it gives "mailto:" & rs("COD").
QString hiperlinkDoCampo(const QString &campo, const QString &coluna)
{
    const QString leitura = u"rs(\""_s + coluna.trimmed() + u"\")"_s;
    if (campo.startsWith(u"EMAIL"_s))
        return u"\"mailto:\" & "_s + leitura;
    return leitura;
}

// The window is the QObject parent, so it deletes this object, and installEditorHandlers() can
// find it again among the window's children. The rows, dialogs and data module are held by
// reference and must stay alive as long.
EditorHandlers::EditorHandlers(FirebirdAsp &window, FieldRows &rows, DesignerDialogs &dialogs)
    : QObject(&window)
    , ConsultaSQL(window.dados().BancoFirebird, &window.dados().IBTransaction1, u"ConsultaSQL"_s)
    , m_window(window)
    , m_rows(rows)
    , m_dialogs(dialogs)
    , m_linhaDaTabela(&window.dados().Tabelas)
    , m_linhaDaPagina(&window.dados().Paginas)
{
}

// Links each memo to a column of the current table or page row. The link runs one way, from row to
// memo; text typed in a memo is not written back here.
void EditorHandlers::acompanhaColunas()
{
    shell::ControlRegistry &c = m_window.controls();
    const auto acompanha = [&c](db::DataSource &linha, const QList<std::pair<QString, QString>> &memos) {
        QList<std::pair<shell::Memo *, QString>> destinos;
        for (const auto &[memo, coluna] : memos)
            destinos.append({&c.memo(memo), coluna});
        // The closure keeps plain pointers to the memos and a reference to the data source, so
        // both must outlive the observer. The field it is told of is ignored: all the memos of the
        // source are checked again.
        const auto mostra = [&linha, destinos](db::Field *) {
            db::Dataset *dataset = linha.dataSet();
            for (const auto &[memo, coluna] : destinos) {
                // A closed dataset or an absent column shows as empty text, so a memo does not
                // keep the text of a former row.
                const db::Field *campo = dataset && dataset->isActive() ? dataset->findField(coluna) : nullptr;
                const QString valor = campo ? campo->asString() : QString();
                // Equal text is left alone, so a change in some other column does not rewrite the
                // memo.
                if (memo->text() != valor)
                    memo->setText(valor);
            }
        };
        linha.addObserver(mostra, [mostra] { mostra(nullptr); });
        // Shows the row that is current now, without waiting for the first notification.
        mostra(nullptr);
    };
    acompanha(m_linhaDaTabela, {{u"DBMemo6"_s, u"STRINGSQL"_s}});
    acompanha(m_linhaDaPagina,
              {{u"DBMemo7"_s, u"STRINGSQL"_s}, {u"DBMemo1"_s, u"FIMDEPAGINA"_s}, {u"DBMemo8"_s, u"CABECALHO"_s}});
}

// ---- Page lock

void EditorHandlers::SpeedButton37Click()
{
    // Removing the lock has to write to a page that may be locked, so the whole edit and post run
    // inside the suspension. The other two lock buttons call trava() directly.
    m_window.dados().withPageEditGuardSuspended([this] { trava(voc::TravaNenhuma); });
}

void EditorHandlers::SpeedButton38Click()
{
    trava(voc::TravaEdicao);
}

void EditorHandlers::SpeedButton39Click()
{
    trava(voc::TravaTotal);
}

// Writes the lock value and posts the page row at once. If the row was being edited already, its
// pending changes are posted along with the lock.
void EditorHandlers::trava(const QString &valor)
{
    db::Dataset &paginas = m_window.dados().Paginas;
    editaLinha(paginas);
    // Covers a failure in setting the field or posting: a row still in edit is cancelled, which
    // also discards changes pending from before. After a successful post there is nothing left to
    // cancel.
    const auto cancela = qScopeGuard([&paginas] {
        if (paginas.isEditing())
            paginas.cancel();
    });
    paginas.fieldByName(u"TRAVADO"_s).setValue(valor);
    paginas.post();
}

// ---- Entering tabs and grids

void EditorHandlers::TabAspEnter()
{
    // The table names are fetched once and then reused, so tables created later do not appear in
    // the list. An empty result is not remembered and is asked for again on the next entry.
    if (m_listaControleAcesso.isEmpty())
        m_listaControleAcesso = m_window.dados().BancoOrigem.tableNames();
}

void EditorHandlers::TabCamposEnter()
{
    // When the page's tables cannot be opened, the controls stay as they were.
    if (!abreTabelasDaPagina(m_window.dados()))
        return;
    shell::ControlRegistry &c = m_window.controls();
    c.label(u"Label47"_s).setVisible(false);
    c.edit(u"w_Linha"_s).setVisible(false);
    MudaBotao(m_window);
}

// The mirror of DBGridCamposEnter(): entering one grid shows its own sheet, hides the other grid's
// and selects the matching tab of PageControl2. A change to one of the two usually needs its
// counterpart in the other.
void EditorHandlers::DBGrid11Enter()
{
    shell::ControlRegistry &c = m_window.controls();
    c.tabSheet(u"TabTabelas"_s).setVisible(true);
    c.tabSheet(u"Tab_Eventos"_s).setVisible(false);
    c.pageControl(u"PageControl2"_s).setActiveTab(c.tabSheet(u"TabSheet8"_s));
}

void EditorHandlers::DBGridCamposEnter()
{
    shell::ControlRegistry &c = m_window.controls();
    c.tabSheet(u"TabTabelas"_s).setVisible(false);
    c.tabSheet(u"Tab_Eventos"_s).setVisible(true);
    c.pageControl(u"PageControl2"_s).setActiveTab(c.tabSheet(u"Tab_Propriedades"_s));
}

void EditorHandlers::PageControl2Change()
{
    shell::ControlRegistry &c = m_window.controls();
    // The functions dataset is opened on reaching the events tab, so it costs nothing while other
    // tabs are used. The connection made at installation also reports tabs selected in code.
    if (c.pageControl(u"PageControl2"_s).activeTab() == &c.tabSheet(u"Tab_Eventos"_s))
        m_window.dados().FuncoesPadroes.open();
}

void EditorHandlers::CheckBox4Click()
{
    shell::ControlRegistry &c = m_window.controls();
    c.tabSheet(u"TabSheet9"_s).setVisible(c.checkBox(u"CheckBox4"_s).isChecked());
}

// ---- Field editor commands

void EditorHandlers::SpeedButton3Click()
{
    // The dialog comes before the edit, so cancelling it leaves the row untouched. A blank or
    // non-numeric colour reads as 0 because toInt() returns that on failure. The row stays in
    // edit, to be posted later.
    db::Dataset &campos = m_window.dados().Campos;
    shell::FontChoice atual;
    atual.name = columnTextOrEmpty(campos, u"FONT"_s);
    atual.colour = shell::Colour::fromInteger(columnTextOrEmpty(campos, u"FONTCOLOR"_s).toInt());
    const std::optional<shell::FontChoice> fonte = m_window.ui().chooseFont(atual);
    if (!fonte)
        return;
    editaLinha(campos);
    campos.fieldByName(u"FONT"_s).setValue(fonte->name);
    campos.fieldByName(u"FONTCOLOR"_s).setValue(QString::number(fonte->colour.toInteger()));
}

void EditorHandlers::SpeedButton4Click()
{
    db::Dataset &campos = m_window.dados().Campos;
    const shell::Colour atual = shell::Colour::fromInteger(columnTextOrEmpty(campos, u"COLOR"_s).toInt());
    // Works as in SpeedButton3Click(): the colour is kept as decimal text, and a cancelled dialog
    // changes nothing.
    const std::optional<shell::Colour> cor = m_window.ui().chooseColour(atual);
    if (!cor)
        return;
    editaLinha(campos);
    campos.fieldByName(u"COLOR"_s).setValue(QString::number(cor->toInteger()));
}

void EditorHandlers::w_TotalizaClick()
{
    shell::ControlRegistry &c = m_window.controls();
    shell::ComboBox &funcao = c.comboBox(u"w_funcao"_s);
    // The toggle's result lasts only when the box has just been cleared; when it has been checked,
    // the last line enables the list whatever its state was.
    funcao.setEnabled(!funcao.isEnabled());
    if (!c.checkBox(u"w_Totaliza"_s).isChecked())
        return;
    db::Dataset &campos = m_window.dados().Campos;
    // Only a null number of decimals gets the default of 2; a 0 set on purpose stays.
    if (valorAtual(campos, u"QUANTDECIMAL"_s).isNull()) {
        editaLinha(campos);
        campos.fieldByName(u"QUANTDECIMAL"_s).setValue(2);
    }
    funcao.setEnabled(true);
}

void EditorHandlers::w_CampoCheckBoxClick()
{
    shell::ControlRegistry &c = m_window.controls();
    c.comboBox(u"w_TipoCampo"_s).setVisible(!c.checkBox(u"w_CampoCheckBox"_s).isChecked());
}

// The picker is restricted before it is shown, as it is a shared dialog that may still be set to
// another caller's table. Callers read CodigoConv() only after this returns true.
bool EditorHandlers::escolheCampoDe(const QString &tabela)
{
    m_dialogs.consultaCC.restringeA(tabela);
    return m_window.ui().showModal(ConsultaCC::FormName) == shell::ModalResult::Ok;
}

void EditorHandlers::SpeedButton22Click()
{
    repository::Dados &dados = m_window.dados();
    ConsultaCC &seletor = m_dialogs.consultaCC;
    if (!escolheCampoDe(columnTextOrEmpty(dados.Campos, u"TABELAORIGEM"_s).trimmed()))
        return;
    // Cleared after the dialog has closed but before CodigoConv() is read, whereas
    // DBMemo1KeyDown() sets the same box before opening it. The box belongs to the shared dialog,
    // so its state carries over to the next use.
    seletor.controls().checkBox(u"CheckBox1"_s).setChecked(false);
    const QString coluna = seletor.CodigoConv();
    editaLinha(dados.Campos);
    dados.Campos.fieldByName(u"CAMPOCHAVE"_s).setValue(coluna);
}

void EditorHandlers::DBEdit11KeyDown(int key)
{
    if (key != KeyF1)
        return;
    repository::Dados &dados = m_window.dados();
    // The choice is limited to the columns of the current table, while SpeedButton22Click() uses
    // the field's origin table. The chosen column is stored as the expression that
    // hiperlinkDoCampo() builds.
    if (!escolheCampoDe(columnTextOrEmpty(dados.Tabelas, u"NOME"_s).trimmed()))
        return;
    const QString coluna = m_dialogs.consultaCC.CodigoConv();
    editaLinha(dados.Campos);
    dados.Campos.fieldByName(u"HTML"_s).setValue(hiperlinkDoCampo(columnTextOrEmpty(dados.Campos, u"CAMPO"_s), coluna));
}

void EditorHandlers::BuscaDefinionoCadastrodeDominios1Click()
{
    repository::Dados &dados = m_window.dados();
    db::Dataset dominio(dados.BancoProjeto, &dados.TransBancoProjeto);
    dominio.selectSql().setLines({u"SELECT CAMPO, TITULO, COMPRIMENTO, COMPRIMENTOEDIT, QUANTDECIMAL"_s,
                                  u"FROM DOMINIOCAMPO"_s, u"WHERE CAMPO = :CAMPO"_s});
    // The field's name is bound as a parameter, so quotes in it cannot alter the statement.
    dominio.param(u"CAMPO"_s).setValue(valorAtual(dados.Campos, u"CAMPO"_s));
    dominio.open();
    // Without a domain of that name the field row is neither put into edit nor posted.
    if (dominio.isEmpty())
        return;
    db::Dataset &campos = dados.Campos;
    editaLinha(campos);
    campos.fieldByName(u"COMPRIMENTOEDIT"_s).setValue(dominio.fieldByName(u"COMPRIMENTOEDIT"_s).asInteger());
    // Posts at once, unlike the font and colour commands, so other changes pending on the row are
    // saved too.
    campos.post();
}

// ---- Query and page memos

void EditorHandlers::DBMemo1Exit()
{
    db::Dataset &paginas = m_window.dados().Paginas;
    // Leaving the memo without a pending edit posts nothing.
    if (paginas.isEditing())
        paginas.post();
}

// Must agree with acompanhaColunas(), which shows the page's query in DBMemo7 and the table's in
// DBMemo6. Any name other than DBMemo7 is taken as the table's.
db::Dataset &EditorHandlers::linhaDoMemo(const QueryMemo &memo) const
{
    repository::Dados &dados = m_window.dados();
    return memo.name() == u"DBMemo7"_s ? dados.Paginas : dados.Tabelas;
}

// On F1, inserts a picked name into the query at the cursor and stores the result in the row,
// which stays in edit.
void EditorHandlers::DBMemo1KeyDown(QueryMemo &memo, int key)
{
    if (key != KeyF1)
        return;
    repository::Dados &dados = m_window.dados();
    m_dialogs.consultaCC.controls().checkBox(u"CheckBox1"_s).setChecked(true);
    if (!escolheCampoDe(columnTextOrEmpty(dados.Tabelas, u"NOME"_s).trimmed()))
        return;
    const QString escolhido = m_dialogs.consultaCC.CodigoConv().trimmed();

    db::Dataset &linha = linhaDoMemo(memo);
    editaLinha(linha);
    db::Field &consulta = linha.fieldByName(u"STRINGSQL"_s);
    QString sql = consulta.asString();
    // The last line of the whole query decides the form of the insertion, even when the cursor
    // stands on an earlier line.
    const QString inserido = insercaoNaConsulta(ultimaLinha(sql), escolhido);
    // The position comes from the memo but the text from the field, and the two may differ in
    // length, so it is clamped to the field's text to keep the insertion inside it.
    const int cursor = std::clamp(memo.cursorPosition(), 0, int(sql.size()));
    sql.insert(cursor, inserido);
    consulta.setValue(sql);
    memo.setText(sql);
    // The cursor lands after the insertion. With "SELECT " and the cursor at 7, choosing NOME
    // inserts 8 characters, line break included, and leaves it at 15, ready for the next name.
    memo.setCursorPosition(cursor + int(inserido.size()));
}

void EditorHandlers::BotaoMostraDadosTabelaClick()
{
    const QString sql = columnTextOrEmpty(m_window.dados().Tabelas, u"STRINGSQL"_s);
    // Checked before the dataset is touched, so a refused command leaves the earlier result on
    // display.
    if (comandoRecusadoNaConsulta(sql)) {
        m_window.ui().showMessage(shell::MessageKind::Plain,
                                  u"Não é possivel Executar este tipo de comando nesta\rparte do sistema"_s);
        return;
    }
    // The old result is closed before its statement is replaced, then the trimmed text is run.
    ConsultaSQL.close();
    ConsultaSQL.selectSql().setText(sql.trimmed());
    ConsultaSQL.open();
}

// ---- Functions tab

void EditorHandlers::BotaoNovaFuncaoClick()
{
    m_window.dados().Funcoes.append();
}

void EditorHandlers::TabFuncoesEnter()
{
    m_window.dados().Funcoes.open();
}

void EditorHandlers::GridFuncoesKeyDown(int key)
{
    if (key != KeyF1)
        return;
    if (m_window.ui().showModal(ConsultaFunc::FormName) != shell::ModalResult::Ok)
        return;
    const db::Dataset &padrao = m_dialogs.consultaFunc.FuncoesPadroes;
    db::Dataset &funcoes = m_window.dados().Funcoes;
    editaLinha(funcoes);
    // If a copy or the post fails, the row is cancelled rather than left half filled; changes made
    // to it before F1 was pressed are lost as well.
    const auto cancela = qScopeGuard([&funcoes] {
        if (funcoes.isEditing())
            funcoes.cancel();
    });
    // Only the name goes to a column of another name, DESCRICAO; the three below are copied
    // between columns of the same name, nulls included.
    funcoes.fieldByName(u"DESCRICAO"_s).setValue(valorAtual(padrao, u"NOME"_s));
    for (const QString &coluna : {u"FUNCAO"_s, u"LIB"_s, u"ARQUIVO"_s})
        funcoes.fieldByName(coluna).setValue(valorAtual(padrao, coluna));
    funcoes.post();
}

// ---- Field grid filters and searches

void EditorHandlers::N8Click()
{
    m_rows.filtraPorGrupo(columnTextOrEmpty(m_window.dados().Campos, u"GRUPO"_s));
}

void EditorHandlers::wCampoChange()
{
    const QString nome = m_window.controls().edit(u"wCampo"_s).text();
    // Blank text means no name search. The list then returns to the rows of the current page and
    // table, and the check box decides between the selected fields and all of them; it is not
    // consulted while a name is being searched.
    if (!nome.trimmed().isEmpty()) {
        m_rows.filtraPorNome(nome);
        return;
    }
    repository::Dados &dados = m_window.dados();
    const auto selecao = m_window.controls().checkBox(u"SomenteCamposSelecionados"_s).isChecked()
        ? filters::FieldSelection::Selected
        : filters::FieldSelection::All;
    filters::refilter(dados.Campos, 1,
                      filters::fieldRows(valorAtual(dados.Paginas, u"INDICE"_s), valorAtual(dados.Tabelas, u"INDICE"_s),
                                         selecao));
}

void EditorHandlers::wTituloChange()
{
    db::Dataset &campos = m_window.dados().Campos;
    // Moves to a matching row without filtering. The start of a title is enough, in any letter
    // case, so "cod" finds "Código" only if the database treats the accent as equal.
    if (campos.isActive())
        campos.locate(u"TITULO"_s, m_window.controls().edit(u"wTitulo"_s).text(),
                      db::LocateOption::CaseInsensitive | db::LocateOption::PartialKey);
}

void EditorHandlers::SpeedButton43Click()
{
    shell::Panel &busca = m_window.controls().panel(u"PanelBuscaCampo"_s);
    busca.setVisible(!busca.isVisible());
}

void EditorHandlers::CheckBox7Click()
{
    shell::ControlRegistry &c = m_window.controls();
    const bool exibe = c.checkBox(u"CheckBox7"_s).isChecked();
    // The navigation may not be installed on this window; the button below still follows the check
    // box then.
    if (auto *navigation = m_window.findChild<Navigation *>(QString(), Qt::FindDirectChildrenOnly))
        navigation->board().mostraColunaCampos(u"TABULACAO"_s, exibe);
    c.button(u"ReplicaTabulacao"_s).setVisible(exibe);
}

// ---- Installation

EditorHandlers &installEditorHandlers(FirebirdAsp &window)
{
    // A second call returns the existing object, so no handler or observer is attached twice.
    if (auto *installed = window.findChild<EditorHandlers *>(QString(), Qt::FindDirectChildrenOnly))
        return *installed;
    // The field design must be installed first, because the handlers keep a reference to its rows.
    // Failing here stops before anything is created or connected.
    auto *rows = window.findChild<FieldRows *>(QString(), Qt::FindDirectChildrenOnly);
    if (!rows)
        throw std::logic_error("installEditorHandlers: the field design is not installed");
    DesignerDialogs &dialogs = installDesignerDialogs(window);

    shell::ControlRegistry &c = window.controls();

    // No delete is needed: the constructor makes the window the parent.
    auto *handlers = new EditorHandlers(window, *rows, dialogs);
    handlers->acompanhaColunas();
    // Binds a button to a method without arguments; the sender is dropped, as each of these
    // methods serves one button.
    const auto attach = [&c, handlers](const QString &name, void (EditorHandlers::*handler)()) {
        c.button(name).setOnClick([handlers, handler](shell::Control &) { (handlers->*handler)(); });
    };
    attach(u"SpeedButton37"_s, &EditorHandlers::SpeedButton37Click);
    attach(u"SpeedButton38"_s, &EditorHandlers::SpeedButton38Click);
    attach(u"SpeedButton39"_s, &EditorHandlers::SpeedButton39Click);
    attach(u"SpeedButton3"_s, &EditorHandlers::SpeedButton3Click);
    attach(u"SpeedButton4"_s, &EditorHandlers::SpeedButton4Click);
    attach(u"SpeedButton22"_s, &EditorHandlers::SpeedButton22Click);
    attach(u"BuscaDefinionoCadastrodeDominios1"_s, &EditorHandlers::BuscaDefinionoCadastrodeDominios1Click);
    attach(u"BotaoMostraDadosTabela"_s, &EditorHandlers::BotaoMostraDadosTabelaClick);
    attach(u"BotaoNovaFuncao"_s, &EditorHandlers::BotaoNovaFuncaoClick);
    attach(u"N8"_s, &EditorHandlers::N8Click);
    attach(u"SpeedButton43"_s, &EditorHandlers::SpeedButton43Click);
    c.checkBox(u"CheckBox4"_s).setOnClick([handlers](shell::Control &) { handlers->CheckBox4Click(); });
    c.checkBox(u"CheckBox7"_s).setOnClick([handlers](shell::Control &) { handlers->CheckBox7Click(); });
    c.checkBox(u"w_Totaliza"_s).setOnClick([handlers](shell::Control &) { handlers->w_TotalizaClick(); });
    c.checkBox(u"w_CampoCheckBox"_s).setOnClick([handlers](shell::Control &) { handlers->w_CampoCheckBoxClick(); });

    // The searches follow every change of their edits' text, typed or set in code.
    const auto onText = [handlers](shell::Control &edit, void (EditorHandlers::*handler)()) {
        // Passing handlers as the context object makes Qt drop the connection when it is
        // destroyed. The signal reports changes of any property, so the test keeps a change of
        // visibility, for example, from starting a search.
        QObject::connect(&edit, &shell::Control::changed, handlers, [handlers, handler](shell::Control::Property property) {
            if (property == shell::Control::Property::Text)
                (handlers->*handler)();
        });
    };
    onText(c.edit(u"wCampo"_s), &EditorHandlers::wCampoChange);
    onText(c.edit(u"wTitulo"_s), &EditorHandlers::wTituloChange);
    QObject::connect(&c.pageControl(u"PageControl2"_s), &shell::Control::changed, handlers,
                     [handlers](shell::Control::Property property) {
                         if (property == shell::Control::Property::ActiveTab)
                             handlers->PageControl2Change();
                     });
    return *handlers;
}

} // namespace pelmora::designer
