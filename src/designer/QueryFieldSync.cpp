/*
 * Adds and removes the field rows (Campos) of the current table row (Tabelas) so that they match
 * the columns its SQL returns. A button click posts the page and table rows, opens the SQL on the
 * source database and widens Campos to the table's whole set of rows. Each query column without a
 * row then gets one from fillNewRow, and removeRowsWithoutColumn deletes the rows left over.
 * fillNewRow works in layers: column metadata first, then domain, earlier definition, audit and
 * name rules, where a later layer overwrites an earlier one. That order decides which source wins,
 * so its steps cannot be swapped freely.
 */
#include "designer/QueryFieldSync.h"

#include "db/CurrentRow.h"
#include "designer/ConverteUTF8.h"
#include "designer/FieldRules.h"
#include "designer/FirebirdAsp.h"
#include "designer/Projects.h"
#include "repository/Dados.h"
#include "repository/RepositoryFilters.h"
#include "repository/SourceMetadata.h"
#include "repository/Vocabulario.h"
#include "shell/UserInterface.h"

#include <QScopeGuard>

namespace pelmora::designer {

using namespace Qt::StringLiterals;
using db::columnTextOrEmpty;
namespace voc = vocabulario;
namespace filters = repository::filters;

namespace {

void set(db::Dataset &dataset, const QString &column, const QVariant &value)
{
    dataset.fieldByName(column).setValue(value);
}

// Column values chosen by the name of the query's column. fillNewRow hands the list to
// applyFirstNameRule as its very last step, so a value written from here replaces what the
// metadata, the domain or an earlier definition gave.
const QList<NameRule> &nameRules()
{
    using P = NameRule::Pattern;
    static const QList<NameRule> rules = {
        {{P {u"ID"_s, false}, P {u"USER1"_s, false}, P {u"USER2"_s, false}},
         {{u"TIPO"_s, voc::TipoCampoInteiro}, {u"OBRIGATORIO"_s, voc::Nao}, {u"MARCADO1"_s, voc::Nao},
          {u"COMPRIMENTO"_s, 2}}},
        {{P {u"ATIVO"_s, false}}, {{u"TIPO"_s, voc::TipoCampoOnOff}, {u"COMPRIMENTO"_s, 1}}},
        {{P {u"VERSAO1"_s, false}, P {u"VERSAO2"_s, false}, P {u"IP1"_s, false}, P {u"IP2"_s, false}},
         {{u"TIPO"_s, voc::TipoCampoInteiro}}},
        {{P {u"CNPJ"_s, true}}, {{u"COMPRIMENTO"_s, 3}}},
        {{P {u"EMAIL"_s, true}}, {{u"COMPRIMENTO"_s, 6}}},
        {{P {u"CPF"_s, true}}, {{u"COMPRIMENTO"_s, 3}}},
        {{P {u"CEP"_s, true}}, {{u"COMPRIMENTO"_s, 2}}},
        {{P {u"TELEFONE"_s, true}}, {{u"COMPRIMENTO"_s, 2}}},
        {{P {u"DATA"_s, true}, P {u"VENCIMENTO"_s, false}}, {{u"TIPO"_s, voc::TipoCampoData}}},
        {{P {u"PREVISAO"_s, false}}, {{u"TIPO"_s, voc::TipoCampoData}, {u"TITULO"_s, u"Previsão"_s}}},
        {{P {u"VALOR"_s, true}}, {{u"TIPO"_s, voc::TipoCampoDinheiro}}},
        {{P {u"OBSERVACAO"_s, false}}, {{u"TIPO"_s, voc::TipoCampoMemo}, {u"TITULO"_s, u"Observação"_s}}},
        {{P {u"HORA"_s, true}}, {{u"TIPO"_s, voc::TipoCampoHora}}},
    };
    return rules;
}

// The SELECT that ColumnLookups is given for domains. fillNewRow reads TITULO, COMPRIMENTO,
// COMPRIMENTOEDIT, MASCARA and DISPLAYFORMAT from the result by name, so those columns must stay
// in the list.
const QStringList &domainSelect()
{
    static const QStringList lines = {u"SELECT CAMPO, TITULO, COMPRIMENTO, COMPRIMENTOEDIT, QUANTDECIMAL, MASCARA, DISPLAYFORMAT"_s,
                                      u"FROM DOMINIOCAMPO"_s, u"WHERE CAMPO = :CAMPO"_s};
    return lines;
}

// Rows added by hand start with the column name "VIRTUAL"; virtual fields have no column.
bool isVirtual(const db::Dataset &campos)
{
    return columnTextOrEmpty(campos, u"TIPO"_s) == voc::TipoCampoVirtual
        || columnTextOrEmpty(campos, u"CAMPO"_s) == voc::TipoCampoVirtual;
}

// What the synchronisation looks up once: the tables as the source database stores their names and
// the primary key of the table row's table.
struct SyncFacts
{
    // From the page's TABELAPADRAO; descriptions are looked up under this table.
    QString tabelaPadrao;
    // From the table row's own NOME; foreign keys are looked up under this one, which can differ
    // from the page's table.
    QString tabela;
    // Compared with the trimmed column name to set CHAVEPRIMARIA.
    QString chavePrimaria;
};

// Sets the columns of the row being inserted for the query's column at `position` (from 0).
void fillNewRow(repository::Dados &dados, const db::Field &column, int position, const SyncFacts &facts,
                ColumnLookups &lookups)
{
    db::Dataset &campos = dados.Campos;
    const QString campo = column.fieldName();

    const QString descricao = lookups.description(facts.tabelaPadrao, campo);
    set(campos, u"NUMERO"_s, position);
    set(campos, u"CAMPO"_s, campo);

    set(campos, u"CHAVEPRIMARIA"_s, voc::simOuNao(facts.chavePrimaria == campo.trimmed()));
    set(campos, u"ORIGEM"_s, column.origin());

    // The description in the source database wins when it is not blank, then the fixed title for
    // A_NOME, and last a title derived from the column name.
    const QString titulo = !descricao.trimmed().isEmpty() ? ConverteUTF8(descricao)
                         : campo == u"A_NOME"_s          ? u"Descrição"_s
                                                         : titleFromName(campo);
    set(campos, u"TITULO"_s, fieldTitle(titulo));

    // PROFISSIONAL is a list on its own table whether or not the database declares a foreign key,
    // and unlike other lists it is not set invisible here. In the other branch a column that
    // reports size 0 gets TAMANHO 10.
    if (campo == u"PROFISSIONAL"_s) {
        set(campos, u"TIPO"_s, voc::TipoCampoLista);
        set(campos, u"MOSTRARCAMPO"_s, u"NOME"_s);
        set(campos, u"TABELAORIGEM"_s, u"PROFISSIONAL"_s);
        set(campos, u"CAMPOCHAVE"_s, u"ID"_s);
        set(campos, u"TAMANHO"_s, 10);
        set(campos, u"COMPRIMENTO"_s, 6);
    } else {
        // A foreign key turns the field into a list that shows NOME of the referenced table,
        // stores its key column and starts out invisible.
        if (const auto foreignKey = lookups.foreignKey(facts.tabela, campo)) {
            set(campos, u"TIPO"_s, voc::TipoCampoLista);
            set(campos, u"MOSTRARCAMPO"_s, u"NOME"_s);
            set(campos, u"TABELAORIGEM"_s, foreignKey->tabela);
            set(campos, u"CAMPOCHAVE"_s, foreignKey->chave);
            set(campos, u"VISIVEL"_s, voc::Nao);
        }
        set(campos, u"TAMANHO"_s, column.size() != 0 ? column.size() : 10);
        set(campos, u"COMPRIMENTO"_s, 12);
    }

    // The screen preview takes COMPRIMENTOEDIT as the control's width, so outside detail tables
    // the display width is multiplied by 7: a width of 20 is stored as 140, but as 20 in a detail
    // table.
    const bool detalhe = columnTextOrEmpty(dados.Tabelas, u"TIPO"_s) == voc::TabelaDetalhe;
    set(campos, u"COMPRIMENTOEDIT"_s, detalhe ? displayWidth(column) : displayWidth(column) * 7);

    // A domain for this column name refines the values set above. The description from the source
    // database still takes precedence over the domain's title.
    if (const db::Dataset *domain = lookups.domain(campo)) {
        const auto taken = [domain](const QString &name) { return domain->fieldByName(name).value(); };
        set(campos, u"TITULO"_s,
            fieldTitle(!descricao.trimmed().isEmpty() ? ConverteUTF8(descricao) : taken(u"TITULO"_s).toString()));
        // A null in the domain means it has no opinion, so the length set above stays.
        if (!taken(u"COMPRIMENTO"_s).isNull())
            set(campos, u"COMPRIMENTO"_s, taken(u"COMPRIMENTO"_s));
        if (!taken(u"COMPRIMENTOEDIT"_s).isNull())
            set(campos, u"COMPRIMENTOEDIT"_s, domain->fieldByName(u"COMPRIMENTOEDIT"_s).asInteger());
        // The mask is taken over for projects of this one language only; DISPLAYFORMAT is taken
        // over for every project.
        if (columnTextOrEmpty(dados.Projeto, u"TIPO"_s) == voc::LinguagemDelphi)
            set(campos, u"MASCARAS"_s, taken(u"MASCARA"_s));
        set(campos, u"DISPLAYFORMAT"_s, taken(u"DISPLAYFORMAT"_s));
    }

    // A definition of the same column name found in this project is copied after the domain step,
    // so the values it brings replace the domain's.
    if (const db::Dataset *anterior = lookups.earlierDefinition(valorAtual(dados.Projeto, u"PROJETO"_s), campo))
        copyEarlierDefinition(campos, *anterior, descricao,
                              columnTextOrEmpty(dados.Paginas, u"TIPO"_s) == voc::TipoPaginaFichaForms);

    // This has to follow the copy above; otherwise an earlier definition could tick an audit
    // column again.
    if (isAuditColumn(campo)) {
        set(campos, u"MARCADO"_s, voc::Nao);
        set(campos, u"MARCADO1"_s, voc::Nao);
        set(campos, u"LINHA"_s, 999);
    }

    set(campos, u"LEITURASOMENTE"_s, voc::Nao);
    set(campos, u"OBRIGATORIO"_s, voc::simOuNao(column.required()));

    // A column whose name starts with FOTO is handled here even when it is not a blob. If
    // isPictureName rejects the name, the field gets a memo control and keeps the TIPO decided
    // above.
    if (column.dataType() == db::FieldType::Blob || campo.startsWith(u"FOTO"_s)) {
        if (isPictureName(campo)) {
            set(campos, u"TIPOCAMPO"_s, voc::ControleImagem);
            set(campos, u"TIPO"_s, voc::TipoCampoImage);
        } else {
            set(campos, u"TIPOCAMPO"_s, voc::ControleMemo);
        }
    }

    applyFirstNameRule(campos, campo, nameRules());
}

// Deletes the field rows whose column the query no longer returns, virtual fields apart.
void removeRowsWithoutColumn(db::Dataset &campos, const QStringList &columns)
{
    // Attached controls stay quiet while the cursor runs through the rows; the guard turns them on
    // again even if a delete throws.
    campos.disableControls();
    const auto enable = qScopeGuard([&campos] { campos.enableControls(); });
    // Each delete is committed and Campos reopened: the rows are found again by key.
    QVariantList keys;
    for (campos.first(); !campos.eof(); campos.next()) {
        // CAMPO must equal a query column exactly, including upper and lower case, or the row is
        // marked for deletion.
        if (!columns.contains(columnTextOrEmpty(campos, u"CAMPO"_s)) && !isVirtual(campos))
            keys.append(valorAtual(campos, u"INDICE"_s));
    }
    for (const QVariant &key : keys) {
        // A key that is no longer found is skipped, so remove() does not hit whichever row happens
        // to be current.
        if (campos.locate(u"INDICE"_s, key))
            campos.remove();
    }
    campos.last();
}

} // namespace

// The window becomes the QObject parent and so deletes this object; the click handler captures
// `this` and relies on that lifetime.
QueryFieldSync::QueryFieldSync(FirebirdAsp &window)
    : QObject(&window)
    , m_window(window)
{
    shell::ControlRegistry &c = window.controls();
    c.button(u"BotaoGravarTabela"_s).setOnClick([this](shell::Control &) { BotaoGravarTabelaClick(); });
}

void QueryFieldSync::BotaoGravarTabelaClick()
{
    // Refused before anything is posted, so the page and the table row keep their pending edits.
    if (m_window.controls().checkBox(u"SomenteCamposSelecionados"_s).isChecked()) {
        m_window.ui().showMessage(shell::MessageKind::Plain,
                                  u"Favor mudar \"Somente Campos Selecionados\" para unchecked"_s);
        return;
    }
    repository::Dados &dados = m_window.dados();
    // Posted first, because TABELAPADRAO and the page's INDICE are read from this row further
    // down.
    if (dados.Paginas.isEditing())
        dados.Paginas.post();
    db::Dataset &tabelas = dados.Tabelas;
    // Read before the table row is posted, so it includes text still being edited. If it is empty
    // the command ends here, with the page already saved but the table row not.
    const QString stringSql = columnTextOrEmpty(tabelas, u"STRINGSQL"_s);
    if (stringSql.isEmpty())
        return;
    // post() needs a row in edit or insert state; a row the user is already editing goes straight
    // to the post.
    if (tabelas.state() == db::DataSetState::Browse)
        tabelas.edit();
    tabelas.post();

    // Runs on the source database, not the repository. Both posts are already done, so an error in
    // the SQL leaves the saved text in place and the field rows untouched.
    db::Dataset query(dados.BancoOrigem, &dados.IBTransaction2);
    query.selectSql().setText(stringSql);
    query.open();
    db::Dataset &campos = dados.Campos;
    // The loop below must see every field row of this table: one hidden by a narrower filter would
    // not be located and would be added a second time.
    filters::refilter(campos, 1,
                      filters::fieldRows(valorAtual(dados.Paginas, u"INDICE"_s), valorAtual(tabelas, u"INDICE"_s),
                                         filters::FieldSelection::All));
    campos.first();

    ColumnLookups lookups(dados, domainSelect());
    db::Connection &origem = dados.BancoOrigem;
    const QString nome = columnTextOrEmpty(tabelas, u"NOME"_s);
    const SyncFacts facts {repository::nomeTabelaNoBanco(origem, columnTextOrEmpty(dados.Paginas, u"TABELAPADRAO"_s)),
                           repository::nomeTabelaNoBanco(origem, nome), repository::ObtemChavePrimaria(origem, nome)};
    // If filling or posting a new row throws, the half-made row is cancelled; after a normal post
    // the guard finds nothing to cancel.
    const auto cancelUnposted = qScopeGuard([&campos] {
        if (campos.isEditing())
            campos.cancel();
    });
    QStringList columns;
    for (int k = 0; k < query.fieldCount(); ++k) {
        const db::Field &column = query.field(k);
        columns.append(column.fieldName());
        // Existing rows are left as they are, NUMERO included. With a query returning ID, NOME and
        // CEP and rows for the first two, only CEP is added, with NUMERO 2. A name the query
        // returns twice gets one row, since the second pass finds the first.
        if (campos.locate(u"CAMPO"_s, column.fieldName()))
            continue;
        campos.append();
        fillNewRow(dados, column, k, facts, lookups);
        campos.post();
    }
    removeRowsWithoutColumn(campos, columns);
}

} // namespace pelmora::designer
