// The rules of the repository data module: defaults of new rows, audit stamps, the page lock,
// column checks, calculated columns, what the main window shows, and how changes become durable.

#include "repository/Dados.h"

#include "db/CurrentRow.h"
#include "repository/DadosColumns.h"
#include "repository/RepositoryFilters.h"
#include "repository/Vocabulario.h"
#include "shell/SilentStop.h"
#include "shell/UserInterface.h"

#include <QDateTime>

namespace pelmora::repository {

using namespace Qt::StringLiterals;
using db::columnTextOrEmpty;
namespace voc = vocabulario;

namespace {

// Runs handler after whatever the slot already runs.
void addHandler(db::Dataset::Handler &slot, db::Dataset::Handler handler)
{
    // An empty slot takes the handler directly; calling an empty std::function in the chain below
    // would throw.
    if (!slot) {
        slot = std::move(handler);
        return;
    }
    // The old handler is moved into the new one before the slot is overwritten, so handlers run in
    // the order they were added. If the first throws, the second does not run, and a refusal thus
    // also stops the rules behind it.
    slot = [first = std::move(slot), second = std::move(handler)](db::Dataset &dataset) {
        first(dataset);
        second(dataset);
    };
}

// Gives the column its validator each time the dataset opens (its fields are known from then on).
void addValidator(db::Dataset &dataset, const QString &column, std::function<void(db::Field &)> validator)
{
    // The lambda keeps its own copy of the validator and assigns it again at each opening. The
    // assignment replaces what the field had, so a column can have one validator: a second call
    // for the same column would displace the first. A column the dataset lacks is skipped.
    addHandler(dataset.afterOpen, [column, validator = std::move(validator)](db::Dataset &opened) {
        if (db::Field *field = opened.findField(column))
            field->onValidate = validator;
    });
}

// A column of another dataset's current row; empty when that dataset is closed.
QVariant currentValue(const db::Dataset &dataset, const QString &column)
{
    // Both a closed dataset and an unknown column give a null value, so an insert default taken
    // from a master that is not open writes null, and the required flags then decide whether the
    // row can be posted.
    if (!dataset.isActive())
        return {};
    const db::Field *field = dataset.findField(column);
    return field ? field->value() : QVariant();
}

// A column holding nothing but spaces counts as blank, so the defaults applied before a post
// replace it too.
bool isBlank(const db::Dataset &dataset, const QString &column)
{
    return columnTextOrEmpty(dataset, column).trimmed().isEmpty();
}

void set(db::Dataset &dataset, const QString &column, const QVariant &value)
{
    dataset.fieldByName(column).setValue(value);
}

enum class Stamp { Insert, Edit };

// USER, DATAUSER, IP and VERSAO of the insert (1) or the last edit (2).
void stamp(db::Dataset &dataset, Stamp which, const QVariant &user)
{
    // The suffix is added to four base names: an edit fills USER2, DATAUSER2, IP2 and VERSAO2 and
    // leaves the values of the insert alone. A dataset passed here must have these columns.
    const QString n = which == Stamp::Insert ? u"1"_s : u"2"_s;
    set(dataset, u"USER"_s + n, user);
    set(dataset, u"DATAUSER"_s + n, QDateTime::currentDateTime());
    set(dataset, u"IP"_s + n, IPLocal);
    set(dataset, u"VERSAO"_s + n, VersaoSistema);
}

// The event scripts of a field, in the order the designer tests them.
const QStringList &eventColumns()
{
    static const QStringList names = {u"ONFOCUS"_s, u"ONBLUR"_s, u"ONSELECT"_s, u"ONCHANGE"_s, u"ONLOAD"_s,
                                      u"ONUNLOAD"_s, u"ONCLICK"_s, u"ONMOUSEOVER"_s, u"ONMOUSEOUT"_s,
                                      u"ONMOUSEMOVE"_s, u"ONMOUSEUP"_s, u"ONMOUSEDOWN"_s, u"ONDBLCLICK"_s,
                                      u"ONKEYPRESS"_s, u"ONKEYDOWN"_s, u"ONKEYUP"_s, u"ONINPUT"_s};
    return names;
}

// Single-letter columns keep the first character of what is typed into them.
void keepFirstCharacter(db::Field &field, const QString &text)
{
    // "Sim" is stored as "S", and empty text stays empty.
    field.setValue(text.left(1));
}

// The same for TABELAS TIPO, which also ignores what is typed while its dataset is browsing.
void keepFirstCharacterWhileEditing(db::Field &field, const QString &text)
{
    if (field.dataset().isEditing())
        field.setValue(text.left(1));
}

// Gives the column its rule for typed text each time the dataset opens.
void addTextRule(db::Dataset &dataset, const QString &column, std::function<void(db::Field &, const QString &)> rule)
{
    addHandler(dataset.afterOpen, [column, rule = std::move(rule)](db::Dataset &opened) {
        if (db::Field *field = opened.findField(column))
            field->onSetText = rule;
    });
}

const QString OnlySOrN = u"Atenção! Só é permitido valores S ou N"_s;

} // namespace

QVariant Dados::codusuario() const
{
    return m_host ? QVariant(m_host->codusuario()) : QVariant();
}

// With no main window the answer is false, so changes made before it exists are committed at once
// instead of waiting for GravarTudo.
bool Dados::cacheTicked() const
{
    return m_host && m_host->cacheTicked();
}

// Does not return: silentStop leaves the running operation after the message. Callers rely on
// this, as the code after a refusal treats the value as valid and has no return of its own.
void Dados::refuse(const QString &message)
{
    m_ui.showMessage(shell::MessageKind::Plain, message);
    shell::silentStop();
}

// Looks at the page that is current in Paginas, not at the row being changed, so tables and fields
// are judged by the page they are shown under.
void Dados::refuseWhenPageLocked(const QString &message)
{
    if (voc::impedeEdicao(columnTextOrEmpty(Paginas, u"TRAVADO"_s)))
        refuse(message);
}

QVariant Dados::repositoryValue(const QStringList &select, const QList<std::pair<QString, QVariant>> &params)
{
    // The query runs in the repository transaction, so it also sees rows that were posted but not
    // yet committed. It is not one of the module's datasets, and none of the rules attached below
    // apply to it.
    db::Dataset query(BancoProjeto, &TransBancoProjeto);
    query.selectSql().setLines(select);
    // Totals and the next free key are sums and maxima of table rows, the same while nothing is written.
    query.setReusesReads(true);
    for (const auto &[name, value] : params)
        query.param(name).setValue(value);
    query.open();
    // A result without rows and a first column that is null both come back as null. SUM over no
    // matching rows gives one row holding null, so callers must turn that into zero or empty text
    // themselves.
    return query.isEmpty() ? QVariant() : query.field(0).value();
}

// To be run once, since a second run would chain the handlers twice. The order within an event
// follows the calls: required flags come before validators on opening, and defaults come before
// audit stamps on insert.
void Dados::attachRules()
{
    for (db::Dataset *dataset : {&Projeto, &Sistema, &Paginas, &Tabelas, &Campos, &Menu, &MenuVert, &Botao, &Funcoes,
                                 &JavaScript, &FuncoesPadroes, &Dominio, &Linguagem, &DefLinguagem, &Fontes, &Usuarios,
                                 &Configuracao, &MenuOrigem})
        addHandler(dataset->afterOpen, declareColumns);
    attachInsertDefaults();
    attachAuditStamps();
    attachPageLocks();
    attachColumnChecks();
    attachCalculatedColumns();
    attachOpening();
    attachDisplay();
    attachCommits();
}

// Keys of the parent rows are copied from the current rows of Projeto, Paginas, Tabelas, Sistema
// or Linguagem at the moment of the insert, so those must stand on the right row. For Sistema the
// proposal is the highest key of the whole table plus one, regardless of project: 7 leads to 8,
// and an empty table gives 1.
void Dados::attachInsertDefaults()
{
    addHandler(Campos.afterInsert, [this](db::Dataset &campos) {
        set(campos, u"INDICE"_s, 999999);
        set(campos, u"PROJETO"_s, currentValue(Projeto, u"PROJETO"_s));
        set(campos, u"PAGINA"_s, currentValue(Paginas, u"INDICE"_s));
        set(campos, u"TABELA"_s, currentValue(Tabelas, u"INDICE"_s));
        set(campos, u"CAMPO"_s, voc::TipoCampoVirtual);
        set(campos, u"TAMANHO"_s, 1);
        set(campos, u"MARCADO"_s, voc::Sim);
        set(campos, u"MARCADO1"_s, voc::Sim);
        set(campos, u"LEITURASOMENTE"_s, voc::Nao);
        set(campos, u"VISIVEL"_s, voc::Sim);
        set(campos, u"VISIVEL1"_s, voc::Sim);
        set(campos, u"DROPDOWNCOUNT"_s, 1);
        set(campos, u"FONTSIZE"_s, 8);
        set(campos, u"FONT"_s, u"Verdana"_s);
        set(campos, u"FONTCOLOR"_s, u"0"_s);
        set(campos, u"MASCARAS"_s, QString());
        set(campos, u"OBRIGATORIO"_s, voc::Nao);
        set(campos, u"NIVELGRUPO"_s, 0);
        set(campos, u"ALINHAMENTO"_s, voc::AlinhamentoEsquerda);
        set(campos, u"ALINHAMENTO1"_s, voc::AlinhamentoEsquerda);
        set(campos, u"TOTALIZA"_s, voc::Nao);
        set(campos, u"LINHA"_s, 0);
        set(campos, u"COMPRIMENTOFILTRO"_s, 12);
        set(campos, u"WRAP"_s, voc::Nao);
    });
    // A new page takes its background from the project and its LINGUAGEM from the project's TIPO
    // column. PAGINACAO is required but gets no default here, so it has to be filled before the
    // post.
    addHandler(Paginas.afterInsert, [this](db::Dataset &paginas) {
        set(paginas, u"PROJETO"_s, currentValue(Projeto, u"PROJETO"_s));
        set(paginas, u"LARGURATAB"_s, 780);
        set(paginas, u"ZEBRA"_s, voc::Nao);
        set(paginas, u"COLUNAS"_s, 1);
        set(paginas, u"PANODEFUNDO"_s, currentValue(Projeto, u"PANODEFUNDO"_s));
        set(paginas, u"LINGUAGEM"_s, currentValue(Projeto, u"TIPO"_s));
        set(paginas, u"CONEXAOASP"_s, voc::ConexaoAspRs);
    });
    addHandler(Tabelas.afterInsert, [this](db::Dataset &tabelas) {
        set(tabelas, u"PROJETO"_s, currentValue(Projeto, u"PROJETO"_s));
        set(tabelas, u"PAGINA"_s, currentValue(Paginas, u"INDICE"_s));
        for (const QString &botao : {u"EDITAVEL"_s, u"BOTAOEDICAO"_s, u"BOTAOINSERT"_s, u"BOTAOGRAVAR"_s, u"BOTAOEXCLUSAO"_s})
            set(tabelas, botao, voc::Sim);
        set(tabelas, u"LINHAPAGINA"_s, 10);
    });
    // The placeholder in ITEM satisfies the required flag, while HORIZONTAL and VERTICAL are
    // required as well and are left for the user to enter.
    addHandler(Menu.afterInsert, [this](db::Dataset &menu) {
        set(menu, u"PROJETO"_s, currentValue(Projeto, u"PROJETO"_s));
        set(menu, u"ITEM"_s, u"Definido pelo usuário"_s);
        set(menu, u"ATIVO"_s, voc::Sim);
        set(menu, u"SISTEMA"_s, currentValue(Sistema, u"INDICE"_s));
        set(menu, u"SUBMENU"_s, voc::Nao);
    });
    // The page key is what makes the row reappear after a reopen, because the select of MenuVert
    // filters on PAGINA. The same holds for Botao, Funcoes and JavaScript below.
    addHandler(MenuVert.afterInsert, [this](db::Dataset &menuVert) {
        set(menuVert, u"PROJETO"_s, currentValue(Projeto, u"PROJETO"_s));
        set(menuVert, u"PAGINA"_s, currentValue(Paginas, u"INDICE"_s));
        set(menuVert, u"ITEM"_s, u"Definido pelo usuário"_s);
        set(menuVert, u"ATIVO"_s, voc::Sim);
    });
    addHandler(Botao.afterInsert,
               [this](db::Dataset &botao) { set(botao, u"PAGINA"_s, currentValue(Paginas, u"INDICE"_s)); });
    // The key of a system is typed by the user; the next free one is proposed.
    addHandler(Sistema.afterInsert, [this](db::Dataset &sistema) {
        set(sistema, u"PROJETO"_s, currentValue(Projeto, u"PROJETO"_s));
        set(sistema, u"INDICE"_s, repositoryValue({u"SELECT COALESCE(MAX(INDICE), 0) + 1 FROM SISTEMA"_s}));
    });
    // The project is taken from the page's own row and not from Projeto, so the function and its
    // page agree on it.
    addHandler(Funcoes.afterInsert, [this](db::Dataset &funcoes) {
        set(funcoes, u"PROJETO"_s, currentValue(Paginas, u"PROJETO"_s));
        set(funcoes, u"PAGINA"_s, currentValue(Paginas, u"INDICE"_s));
    });
    addHandler(JavaScript.afterInsert,
               [this](db::Dataset &javaScript) { set(javaScript, u"PAGINA"_s, currentValue(Paginas, u"INDICE"_s)); });
    addHandler(Dominio.afterInsert, [](db::Dataset &dominio) { set(dominio, u"TAMANHO"_s, 12); });
    addHandler(DefLinguagem.afterInsert, [this](db::Dataset &defLinguagem) {
        set(defLinguagem, u"LINGUAGEMO"_s, currentValue(Linguagem, u"INDICE"_s));
    });
    addHandler(Fontes.afterInsert,
               [this](db::Dataset &fontes) { set(fontes, u"PROJETO"_s, currentValue(Projeto, u"PROJETO"_s)); });
}

void Dados::attachAuditStamps()
{
    // Stamps are set when the insert or edit begins, not when the row is posted, so DATAUSER2 is
    // the time the edit was opened. The user is asked for at that moment, which means a login
    // after these handlers were attached is taken into account.
    for (db::Dataset *dataset : {&Campos, &Paginas, &Tabelas, &Menu, &Botao}) {
        addHandler(dataset->afterInsert, [this](db::Dataset &row) { stamp(row, Stamp::Insert, codusuario()); });
        addHandler(dataset->afterEdit, [this](db::Dataset &row) { stamp(row, Stamp::Edit, codusuario()); });
    }
    addHandler(MenuOrigem.afterInsert, [this](db::Dataset &menu) { stamp(menu, Stamp::Insert, codusuario()); });
    // FuncoesPadroes declares no IP or VERSAO columns, so the general stamp cannot be used and the
    // user alone is recorded.
    addHandler(FuncoesPadroes.afterInsert,
               [this](db::Dataset &funcoes) { set(funcoes, u"USER1"_s, codusuario()); });
    addHandler(FuncoesPadroes.afterEdit,
               [this](db::Dataset &funcoes) { set(funcoes, u"USER2"_s, codusuario()); });
}

// The checks sit on the "before" events, so a refusal comes before the dataset has changed state
// and there is nothing to undo.
void Dados::attachPageLocks()
{
    addHandler(Campos.beforeInsert,
               [this](db::Dataset &) { refuseWhenPageLocked(u"Página Travada. Impossivel Incluir Campo"_s); });
    addHandler(Paginas.beforeEdit, [this](db::Dataset &) {
        // The unlock command has to edit the very row whose TRAVADO blocks editing, hence the
        // exception. It covers edits of Paginas alone: deleting the page, or touching its tables
        // and fields, is still refused during the suspension.
        if (!m_pageEditGuardSuspended)
            refuseWhenPageLocked(u"Página Travada. Impossivel alterar"_s);
    });
    for (db::Dataset *dataset : {&Tabelas, &Campos})
        addHandler(dataset->beforeEdit,
                   [this](db::Dataset &) { refuseWhenPageLocked(u"Página Travada. Impossivel alterar"_s); });
    for (db::Dataset *dataset : {&Paginas, &Tabelas, &Campos})
        addHandler(dataset->beforeDelete,
                   [this](db::Dataset &) { refuseWhenPageLocked(u"Página Travada. Impossivel Excluir"_s); });
}

void Dados::attachColumnChecks()
{
    // An empty MARCADO is refused along with other values, whereas the two checks that follow
    // accept an empty one.
    addValidator(Campos, u"MARCADO"_s, [this](db::Field &marcado) {
        const QString value = marcado.asString();
        if (value != voc::Nao && value != voc::Sim)
            refuse(OnlySOrN);
    });
    addValidator(Campos, u"MARCADO1"_s, [this](db::Field &marcado1) {
        const QString value = marcado1.asString();
        if (value.isEmpty())
            return;
        if (value != voc::Nao && value != voc::Sim)
            refuse(OnlySOrN);
        db::Dataset &campos = marcado1.dataset();
        // A field taken off the editing screen cannot stay mandatory. With OBRIGATORIO at "S",
        // setting MARCADO1 to "N" shows the message and changes OBRIGATORIO to "N"; audit columns
        // are exempt. The validator of OBRIGATORIO has nothing to correct for "N", so the two
        // rules do not set each other off in a loop.
        if (value == voc::Nao && columnTextOrEmpty(campos, u"OBRIGATORIO"_s) == voc::Sim
            && !voc::colunaDeAuditoria(columnTextOrEmpty(campos, u"CAMPO"_s))) {
            m_ui.showMessage(shell::MessageKind::Plain, u"Atenção! Favor colocar o Como Campo Obrigatório = \"N\""_s);
            set(campos, u"OBRIGATORIO"_s, voc::Nao);
        }
    });
    addValidator(Campos, u"OBRIGATORIO"_s, [this](db::Field &obrigatorio) {
        const QString value = obrigatorio.asString();
        if (value.isEmpty())
            return;
        if (value != voc::Nao && value != voc::Sim)
            refuse(OnlySOrN);
        db::Dataset &campos = obrigatorio.dataset();
        // The counterpart of the rule above: "S" needs MARCADO1 to be "S", and an empty MARCADO1
        // counts as not selected. The value is cleared, not refused, and the early return for
        // empty text keeps the cleared value from being checked again.
        if (value == voc::Sim && columnTextOrEmpty(campos, u"MARCADO1"_s) != voc::Sim
            && !voc::colunaDeAuditoria(columnTextOrEmpty(campos, u"CAMPO"_s))) {
            m_ui.showMessage(shell::MessageKind::Plain,
                             u"Atenção! Este campo não pode ser obrigatório,\rpois o mesmo não se encontra "
                             "selecionado para\rtela de manipulação"_s);
            obrigatorio.clear();
        }
    });
    addValidator(Campos, u"TABULACAO"_s, [this](db::Field &tabulacao) {
        const QString value = tabulacao.asString().trimmed();
        // Spaces around the text are ignored, but "10 20" is refused unless the current page is of
        // the "Ficha Forms" type.
        if (!value.isEmpty() && columnTextOrEmpty(Paginas, u"TIPO"_s) != voc::TipoPaginaFichaForms && value.contains(u' '))
            refuse(u"Não permitido utilização de espaços em branco. Somente para páginas do tipo \"Ficha Forms\""_s);
    });
    addValidator(Tabelas, u"MDTI"_s, [this](db::Field &mdti) {
        if (mdti.asString() == voc::Sim && columnTextOrEmpty(Paginas, u"TIPO"_s) == voc::TipoPaginaBancoDeDados)
            refuse(u"Atenção! Você deve trocar o Tipo da Pagina\rpara poder utilizar este recurso. Favor "
                   "Modificar\rtipo de pagina para \"Ficha (Banco de Dado\" )"_s);
    });
    addTextRule(Campos, u"PESQUISA"_s, keepFirstCharacter);
    addTextRule(Projeto, u"TIPOMENU"_s, keepFirstCharacter);
    addTextRule(Tabelas, u"TIPO"_s, keepFirstCharacterWhileEditing);

    // Completes a lookup just before the row is written. With TABELAORIGEM filled and the other
    // two blank, the row is stored with MOSTRARCAMPO "NOME" and CAMPOCHAVE "ID"; without a source
    // table both are left untouched.
    addHandler(Campos.beforePost, [](db::Dataset &campos) {
        if (isBlank(campos, u"TABELAORIGEM"_s))
            return;
        if (isBlank(campos, u"MOSTRARCAMPO"_s))
            set(campos, u"MOSTRARCAMPO"_s, u"NOME"_s);
        if (isBlank(campos, u"CAMPOCHAVE"_s))
            set(campos, u"CAMPOCHAVE"_s, u"ID"_s);
    });
    // A detail table needs a link column to its master. The post is not stopped: the user is
    // informed and "ID" is filled in.
    addHandler(Tabelas.beforePost, [this](db::Dataset &tabelas) {
        if (columnTextOrEmpty(tabelas, u"TIPO"_s) != voc::TabelaDetalhe || !isBlank(tabelas, u"CAMPOLIGACAO"_s))
            return;
        m_ui.showMessage(shell::MessageKind::Plain,
                         u"ATENCAO! Campo ligação da tabela detalhe deve ser preenchido,\rserá peenchido com ID "
                         "por padrão"_s);
        set(tabelas, u"CAMPOLIGACAO"_s, u"ID"_s);
    });
}

void Dados::attachCalculatedColumns()
{
    Campos.addCalculatedField(u"TemEvento"_s, db::FieldType::String, 1);
    // This slot is assigned, not chained, so a further calculated column of Campos has to be
    // computed inside this same function. A script of any length counts, even one made of spaces,
    // since the text is not trimmed.
    Campos.onCalcFields = [](db::Dataset &campos) {
        bool temEvento = false;
        for (const QString &evento : eventColumns())
            temEvento = temEvento || !columnTextOrEmpty(campos, evento).isEmpty();
        set(campos, u"TemEvento"_s, voc::simOuNao(temEvento));
    };

    Tabelas.addCalculatedField(u"TOTAL"_s, db::FieldType::Integer);
    Tabelas.onCalcFields = [this](db::Dataset &tabelas) {
        const QVariant indice = currentValue(tabelas, u"INDICE"_s);
        // A row being inserted, or one without a key, has no stored fields to add up, so TOTAL is
        // left unset and no query is run.
        if (tabelas.state() == db::DataSetState::Insert || indice.isNull())
            return;
        // The keys are parameters so that every table row runs the one prepared statement.
        const QVariant total = repositoryValue(
            {u"SELECT SUM(COMPRIMENTO) AS TOTAL FROM CAMPOS"_s,
             u"WHERE PAGINA=:PAGINA AND TABELA=:TABELA AND MARCADO='S'"_s},
            {{u"PAGINA"_s, filters::keyDigits(currentValue(Paginas, u"INDICE"_s)).toLongLong()},
             {u"TABELA"_s, filters::keyDigits(indice).toLongLong()}});
        set(tabelas, u"TOTAL"_s, total.isNull() ? 0 : total.toInt());
    };
}

// JavaScript takes its page from xPaginas and can therefore be opened only after Paginas. The
// cache mode of Campos is fixed at the moment it opens, so ticking or unticking the box takes
// effect at the next opening; until then the box and the dataset may disagree, which
// commitAfterChange allows for.
void Dados::attachOpening()
{
    addHandler(Paginas.afterOpen, [this](db::Dataset &) { JavaScript.open(); });
    addHandler(Campos.beforeOpen, [this](db::Dataset &campos) { campos.setCachedUpdates(cacheTicked()); });
    addHandler(Campos.beforeClose, [this](db::Dataset &campos) { settleCachedFieldEdits(campos); });
}

// Cached field edits are never dropped unasked: before the field rows close, the user either has
// them written and made durable or discards them.
void Dados::settleCachedFieldEdits(db::Dataset &campos)
{
    // There is something to settle when cached rows await writing or the row in the editor has
    // been changed. Without a main window, or without cached updates, the close goes ahead with no
    // question.
    if (!m_host || !campos.cachedUpdates() || !(campos.updatesPending() || (campos.isEditing() && campos.modified())))
        return;
    if (m_ui.confirm(u"Existem alterações não gravadas nos campos. Gravar agora?"_s)) {
        campos.applyUpdates();
        // The dataset is about to close, so it is not reopened as in commitAfterChange. A
        // retaining commit makes the edits durable and keeps the transaction going for the other
        // datasets that use it.
        TransBancoProjeto.commitRetaining();
        return;
    }
    // The row still in the editor is abandoned first, and the cached changes of the rows posted
    // before it are dropped afterwards.
    if (campos.isEditing())
        campos.cancel();
    campos.cancelUpdates();
}

// Adds up the widths of the stored fields that share page, table, group and line with the current
// one and are marked for the editing screen. A width still being typed is not part of the sum.
void Dados::showLineBudget()
{
    const QVariant linha = currentValue(Campos, u"LINHA"_s);
    if (!m_host || linha.isNull())
        return;
    const QString grupo = columnTextOrEmpty(Campos, u"GRUPO"_s);
    // An empty group is kept as null: "not distinct" lets the fields without a group share a line.
    const QVariant quantidade = repositoryValue(
        {u"SELECT SUM(COMPRIMENTO) AS QUANTIDADE FROM CAMPOS"_s,
         u"WHERE PAGINA=:PAGINA AND TABELA=:TABELA"_s,
         u"AND GRUPO IS NOT DISTINCT FROM :GRUPO AND LINHA = :LINHA AND MARCADO1='S'"_s},
        {{u"PAGINA"_s, filters::keyDigits(currentValue(Paginas, u"INDICE"_s)).toLongLong()},
         {u"TABELA"_s, filters::keyDigits(currentValue(Tabelas, u"INDICE"_s)).toLongLong()},
         {u"GRUPO"_s, grupo.isEmpty() ? QVariant() : QVariant(grupo)},
         {u"LINHA"_s, linha}});
    // A line holds 12 units: widths 6 and 6 give 12 and fit, while 6 and 7 give 13 and are
    // flagged. When nothing matches, the label is emptied and the null total converts to 0, which
    // is within the budget.
    m_host->showLineTotal(quantidade.isNull() ? QString() : QString::number(quantidade.toLongLong()),
                          quantidade.toLongLong() > 12);
}

void Dados::showCaption()
{
    if (!m_host || !Paginas.isActive())
        return;
    // A part not chosen yet (no system, no page) leaves no empty step in the caption.
    QStringList parts;
    for (const QString &part : {columnTextOrEmpty(Projeto, u"NOME"_s), columnTextOrEmpty(Sistema, u"DESCRICAO"_s),
                                columnTextOrEmpty(Paginas, u"TITULO"_s)}) {
        if (!part.trimmed().isEmpty())
            parts.append(part);
    }
    // With a project "Loja", no system and a page "Clientes" the caption reads "Loja -> Clientes".
    m_host->setCaption(parts.join(u" -> "_s));
}

void Dados::attachDisplay()
{
    // Each data change of the field source runs the sum query again, so the label follows both
    // scrolling and edits. The caption hangs on the page source, so a change of system shows once
    // Paginas reports a change.
    xCampos.onDataChange = [this](db::DataSource &, db::Field *) { showLineBudget(); };
    xPaginas.onDataChange = [this](db::DataSource &, db::Field *) { showCaption(); };
}

void Dados::commitAfterChange(db::Dataset &dataset, CommitGroup group)
{
    // The post stays in the open transaction, uncommitted, until GravarTudo commits it.
    if (group == CommitGroup::UnlessCached && cacheTicked())
        return;
    // Opened with cached updates before the box was unticked: a reopen alone would drop the edits.
    if (dataset.cachedUpdates())
        dataset.applyUpdates();
    dataset.commitReopenAndReturn();
}

void Dados::attachCommits()
{
    const auto commitAfter = [this](db::Dataset &dataset, CommitGroup group) {
        // The handler holds the group by value because it outlives this function; both slots
        // receive a copy.
        const auto handler = [this, group](db::Dataset &changed) { commitAfterChange(changed, group); };
        addHandler(dataset.afterPost, handler);
        addHandler(dataset.afterDelete, handler);
    };
    // These are the same five datasets that GravarTudo walks through. One added here should be
    // considered there too, since this group is what the "Cache" box holds back.
    for (db::Dataset *dataset : {&Campos, &Menu, &Projeto, &Paginas, &Tabelas})
        commitAfter(*dataset, CommitGroup::UnlessCached);
    // These commit after each post or delete whatever the box says. MenuOrigem is among them,
    // although its transaction is IBTransaction1 on the application database.
    for (db::Dataset *dataset : {&MenuVert, &Dominio, &Configuracao, &Linguagem, &DefLinguagem, &FuncoesPadroes,
                                 &Funcoes, &JavaScript, &Botao, &Fontes, &Usuarios, &Sistema, &MenuOrigem})
        commitAfter(*dataset, CommitGroup::Always);
}

} // namespace pelmora::repository
