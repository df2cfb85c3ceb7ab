/*
 * Applies bulk edits to the field rows of the current table and writes the lookup-joining SELECT
 * for them. The copying and marking commands collect the row keys with chavesDosCampos, pass them
 * to visitaCampos, and change each row through gravaCampo, which posts or cancels that one row;
 * the lambda they pass in decides whether a row is changed at all. Campos is shared through the
 * window's Dados and these walks move its current row, so whatever a command needs from the
 * starting row is read before the walk. installFieldBulkCommands ties the handlers to their
 * buttons and popup items.
 */
#include "designer/FieldBulkCommands.h"

#include "db/Dataset.h"
#include "designer/FieldPanelControls.h"
#include "designer/FirebirdAsp.h"
#include "designer/Projects.h"
#include "repository/Dados.h"
#include "repository/SourceMetadata.h"
#include "repository/Vocabulario.h"
#include "shell/ControlRegistry.h"
#include "shell/UserInterface.h"

#include <QHash>
#include <QScopeGuard>

namespace pelmora::designer {

using namespace Qt::StringLiterals;
namespace voc = vocabulario;

namespace {

const QString CarriageReturn = u"\r"_s;

// The keys of the field rows, in the order the grid shows them. A command visits the rows by key,
// so that a row its own change moves in the grid's order, or takes out of the grid's filter, is
// neither visited twice nor lets another row be passed over.
QList<QVariant> chavesDosCampos(db::Dataset &campos)
{
    QList<QVariant> chaves;
    // The walk leaves Campos past its last row, so a caller that depends on the current row must
    // read it before calling this.
    for (campos.first(); !campos.eof(); campos.next())
        chaves.append(campos.fieldByName(u"INDICE"_s).value());
    return chaves;
}

// Visits each row by its key and lets `visita` change it; rows no longer shown are passed over.
void visitaCampos(db::Dataset &campos, const QList<QVariant> &chaves, const std::function<void(db::Dataset &)> &visita)
{
    for (const QVariant &chave : chaves) {
        // A successful locate also makes the row current, which is how visita and gravaCampo know
        // which row to change.
        if (campos.locate(u"INDICE"_s, chave))
            visita(campos);
    }
}

// Copies the named columns from a remembered row into the row being edited. A column absent from
// the hash would be set to an invalid QVariant, so the hash has to be filled from the same column
// list.
void copiaColunas(db::Dataset &destino, const QHash<QString, QVariant> &origem, const QStringList &colunas)
{
    for (const QString &coluna : colunas)
        destino.fieldByName(coluna).setValue(origem.value(coluna));
}

// Tells which types get a lookup join. Both loops of consultaOtimizada use this one test, which
// keeps the T numbers of the joins and of the selected columns in agreement.
bool ehLista(const QString &tipo)
{
    return tipo == voc::TipoCampoLista || tipo == voc::TipoCampoListaProc;
}

} // namespace

void gravaCampo(db::Dataset &campos, const std::function<void(db::Dataset &)> &altera)
{
    campos.edit();
    // The guard covers altera and post alike: if either throws, the row is still being edited and
    // is cancelled. After a successful post isEditing is false and the guard does nothing.
    const auto cancela = qScopeGuard([&campos] {
        if (campos.isEditing())
            campos.cancel();
    });
    altera(campos);
    campos.post();
}

// Builds the statement in two passes over the same list, joins first and columns second. The joins
// come first because that pass also finds the primary key, which the column pass must leave out.
// Example with names written plain: key ID, and a non-mandatory LISTA field CIDADE that shows NOME
// of CIDADES by its key ID, give SELECT A.ID, A.CIDADE, T1.NOME AS CIDADES_NOME, then FROM with
// the table aliased A, then LEFT JOIN CIDADES T1 ON (T1.ID=A.CIDADE).
QString consultaOtimizada(const QString &tabela, const QList<CampoDaConsulta> &campos, const Identificador &identificador)
{
    QString chave;
    QString ligacoes;
    int juncao = 0;
    for (const CampoDaConsulta &campo : campos) {
        // The key is noted before the MARCADO1 test, so a key field that is not marked is still
        // found. With several key fields the last one in the list is kept.
        if (campo.chavePrimaria == voc::Sim)
            chave = campo.campo;
        if (campo.marcado1 != voc::Sim || !ehLista(campo.tipo))
            continue;
        // The number grows only for fields that really get a join, so the first marked lookup is
        // T1 even when plain fields precede it. A mandatory field takes an INNER JOIN; the others
        // take a LEFT JOIN, which keeps rows whose lookup value is missing.
        const QString t = u"T"_s + QString::number(++juncao);
        ligacoes += CarriageReturn + (campo.obrigatorio == voc::Sim ? u"INNER JOIN "_s : u"LEFT JOIN "_s)
                  + identificador(campo.tabelaOrigem) + u' ' + t + u" ON ("_s + t + u'.' + identificador(campo.campoChave)
                  + u"=A."_s + identificador(campo.campo) + u')';
    }

    QString colunas;
    // Counts again from zero under the same two conditions as juncao, MARCADO1 and ehLista.
    // Changing the conditions in one loop alone would make columns refer to the wrong join.
    int lista = 0;
    for (const CampoDaConsulta &campo : campos) {
        if (campo.marcado1 != voc::Sim)
            continue;
        const QString nome = identificador(campo.campo);
        // The type is tested before visibility, so money and lookup fields are selected even when
        // VISIVEL is Nao. The cast keeps the column's own name through the AS.
        if (campo.tipo == voc::TipoCampoDinheiro) {
            colunas += u"CAST(A."_s + nome + u" as NUMERIC(12,2)) AS "_s + nome + u", "_s;
        } else if (ehLista(campo.tipo)) {
            // A lookup yields two columns: the stored key from A and the displayed one from its
            // join. The alias joins table and column name, trimmed first so that padding does not
            // end up inside the name.
            colunas += u"A."_s + nome + u", "_s + u"T"_s + QString::number(++lista) + u'.'
                     + identificador(campo.mostrarCampo) + u" AS "_s
                     + identificador(campo.tabelaOrigem.trimmed() + u'_' + campo.mostrarCampo.trimmed()) + u", "_s;
        } else if (campo.visivel != voc::Nao && campo.campo != chave) {
            colunas += u"A."_s + nome + u", "_s;
        }
    }
    // Drops the trailing comma and space. On an empty string chop changes nothing, and the
    // statement then selects the key alone.
    colunas.chop(2);

    // Without a key field in the list the statement falls back to a column named ID.
    QString sql = u"SELECT A."_s + (chave.isEmpty() ? u"ID"_s : identificador(chave));
    if (!colunas.isEmpty())
        sql += u", "_s + colunas;
    return sql + CarriageReturn + u"FROM "_s + identificador(tabela) + u" A "_s + ligacoes;
}

FieldBulkCommands::FieldBulkCommands(FirebirdAsp &window)
    : QObject(&window)
    , m_window(window)
{
}

void FieldBulkCommands::SpeedButton40Click()
{
    repository::Dados &dados = m_window.dados();
    db::Dataset &dominio = dados.Dominio;
    dominio.open();
    db::Dataset &campos = dados.Campos;
    // The locate in the catalog sets the catalog row that the inner lambda then reads. Fields
    // without a catalog entry return before any edit starts.
    visitaCampos(campos, chavesDosCampos(campos), [&dominio](db::Dataset &campo) {
        if (!dominio.locate(u"CAMPO"_s, campo.fieldByName(u"CAMPO"_s).value()))
            return;
        gravaCampo(campo, [&dominio](db::Dataset &linha) {
            linha.fieldByName(u"TITULO"_s).setValue(dominio.fieldByName(u"TITULO"_s).value());
            // An empty catalog size keeps the field's own COMPRIMENTO. The title and the four
            // columns below are copied as they are, even when empty.
            if (!dominio.fieldByName(u"TAMANHO"_s).asString().isEmpty())
                linha.fieldByName(u"COMPRIMENTO"_s).setValue(dominio.fieldByName(u"TAMANHO"_s).asInteger());
            for (const QString &coluna : {u"TIPO"_s, u"TABELAORIGEM"_s, u"MOSTRARCAMPO"_s, u"CAMPOCHAVE"_s})
                linha.fieldByName(coluna).setValue(dominio.fieldByName(coluna).value());
        });
    });
}

void FieldBulkCommands::SpeedButton41Click()
{
    replicaAbaixo(u"GRUPO"_s);
}

void FieldBulkCommands::ReplicaTabulacaoClick()
{
    replicaAbaixo(u"TABULACAO"_s);
}

void FieldBulkCommands::replicaAbaixo(const QString &coluna)
{
    db::Dataset &campos = m_window.dados().Campos;
    if (!campos.isActive() || campos.isEmpty())
        return;
    // Value and key are read here because chavesDosCampos moves the current row away.
    const QVariant valor = valorAtual(campos, coluna);
    const QVariant atual = valorAtual(campos, u"INDICE"_s);
    QList<QVariant> chaves = chavesDosCampos(campos);
    // Removes the keys up to and including the current one. With keys 10, 20, 30, 40 and current
    // 20, indexOf gives 1, two keys go, and 30 and 40 are visited.
    chaves.remove(0, chaves.indexOf(atual) + 1);
    visitaCampos(campos, chaves, [&coluna, &valor](db::Dataset &campo) {
        gravaCampo(campo, [&coluna, &valor](db::Dataset &linha) { linha.fieldByName(coluna).setValue(valor); });
    });
}

void FieldBulkCommands::SpeedButton42Click()
{
    shell::UserInterface &ui = m_window.ui();
    const std::optional<QString> numero = ui.inputBox(u"Página"_s, u"nº de Origem"_s, QString());
    if (!numero || numero->isEmpty())
        return;
    if (!ui.confirm(u"Você gostaria realmente de copiar os Campos?"_s))
        return;

    // This list serves three times: in the SELECT, in reading the source rows and in writing the
    // target. CAMPO is selected separately, as the match between the two tables, and is not
    // written.
    static const QStringList copiadas = {u"TABULACAO"_s,    u"GRUPO"_s,      u"LINHA"_s,       u"NUMERO"_s,
                                         u"MARCADO"_s,      u"MARCADO1"_s,   u"TIPO"_s,        u"VISIVEL"_s,
                                         u"TITULO"_s,       u"COMPRIMENTO"_s, u"OBRIGATORIO"_s, u"LEITURASOMENTE"_s,
                                         u"TABELAORIGEM"_s, u"MOSTRARCAMPO"_s, u"CAMPOCHAVE"_s, u"ONINPUT"_s};
    repository::Dados &dados = m_window.dados();
    // A separate dataset on the project connection reads the source table, so Campos keeps its own
    // query and filter.
    db::Dataset origem(dados.BancoProjeto, &dados.TransBancoProjeto);
    origem.selectSql().setLines({u"SELECT CAMPO, "_s + copiadas.join(u", "_s), u"FROM CAMPOS"_s,
                                 u"WHERE TABELA = :TABELA"_s,
                                 u"ORDER BY TABULACAO, GRUPO NULLS LAST, LINHA, NUMERO"_s});
    origem.param(u"TABELA"_s).setValue(*numero);
    origem.open();
    // The first row of each field in the source's order.
    QHash<QString, QHash<QString, QVariant>> porCampo;
    for (origem.first(); !origem.eof(); origem.next()) {
        const QString campo = origem.fieldByName(u"CAMPO"_s).asString();
        // The ORDER BY decides which row counts as first when a field occurs more than once.
        if (porCampo.contains(campo))
            continue;
        QHash<QString, QVariant> valores;
        for (const QString &coluna : copiadas)
            valores.insert(coluna, origem.fieldByName(coluna).value());
        porCampo.insert(campo, valores);
    }
    if (porCampo.isEmpty())
        return;

    db::Dataset &campos = dados.Campos;
    // The hash is not changed during the walk, so the iterator found for a row stays valid until
    // its columns are copied.
    visitaCampos(campos, chavesDosCampos(campos), [&porCampo](db::Dataset &campo) {
        const auto encontrado = porCampo.constFind(campo.fieldByName(u"CAMPO"_s).asString());
        if (encontrado == porCampo.constEnd())
            return;
        gravaCampo(campo, [&encontrado](db::Dataset &linha) { copiaColunas(linha, *encontrado, copiadas); });
    });
}

void FieldBulkCommands::ApagarCampo1Click()
{
    if (m_window.ui().confirm(u"Deseja deletar o Campo"_s))
        m_window.dados().Campos.remove();
}

void FieldBulkCommands::ApagarTodososCamposdaTabela1Click()
{
    db::Dataset &campos = m_window.dados().Campos;
    // Restarts from the first row after each removal, so the loop does not depend on where remove
    // leaves the current row.
    while (!campos.isEmpty()) {
        campos.first();
        campos.remove();
    }
}

void FieldBulkCommands::marcaTodos(const QString &coluna, const QString &valor)
{
    db::Dataset &campos = m_window.dados().Campos;
    campos.disableControls();
    // Reenables the controls even when a post throws halfway through the rows.
    const auto habilita = qScopeGuard([&campos] { campos.enableControls(); });
    visitaCampos(campos, chavesDosCampos(campos), [&coluna, &valor](db::Dataset &campo) {
        // Rows that already hold the value are skipped, which spares an edit and a post for each.
        if (campo.fieldByName(coluna).asString() == valor)
            return;
        gravaCampo(campo, [&coluna, &valor](db::Dataset &linha) { linha.fieldByName(coluna).setValue(valor); });
    });
}

void FieldBulkCommands::Marcaro1Click()
{
    marcaTodos(u"MARCADO"_s, voc::Sim);
}

void FieldBulkCommands::SelecionarTodosCamposcomoListagemN1Click()
{
    marcaTodos(u"MARCADO"_s, voc::Nao);
}

void FieldBulkCommands::SelecionarTodosCamposcomoListagemS1Click()
{
    marcaTodos(u"MARCADO1"_s, voc::Sim);
}

void FieldBulkCommands::SelecionarTodosCamposcomoManipulaoN1Click()
{
    marcaTodos(u"MARCADO1"_s, voc::Nao);
}

void FieldBulkCommands::ExibirStringSQLdeConsulta1Click()
{
    repository::Dados &dados = m_window.dados();
    db::Dataset &campos = dados.Campos;
    QList<CampoDaConsulta> lidos;
    for (campos.first(); !campos.eof(); campos.next()) {
        const auto coluna = [&campos](const QString &nome) { return campos.fieldByName(nome).asString(); };
        lidos.append({coluna(u"CAMPO"_s), coluna(u"TIPO"_s), coluna(u"MARCADO1"_s), coluna(u"OBRIGATORIO"_s),
                      coluna(u"CHAVEPRIMARIA"_s), coluna(u"VISIVEL"_s), coluna(u"TABELAORIGEM"_s),
                      coluna(u"CAMPOCHAVE"_s), coluna(u"MOSTRARCAMPO"_s)});
    }
    // The statement is for the source database: its names are written as that database holds them.
    const db::Connection &origem = dados.BancoOrigem;
    // The statement is built before the output page is touched, so a name that cannot be written
    // as an identifier throws and leaves the memo and the active tab unchanged.
    const QString sql = consultaOtimizada(valorAtual(dados.Tabelas, u"NOME"_s).toString(), lidos, [&origem](const QString &nome) {
        return repository::identificadorSql(origem, nome.trimmed());
    });

    shell::ControlRegistry &c = m_window.controls();
    shell::TabSheet &saida = c.tabSheet(u"TabSheet9"_s);
    saida.setVisible(true);
    c.pageControl(u"PageControl2"_s).setActiveTab(saida);
    c.memo(u"Memoasp"_s).setText(sql);
}

FieldBulkCommands &installFieldBulkCommands(FirebirdAsp &window)
{
    // The constructor makes the window the parent, so the installed object is found among its
    // direct children and nothing is attached twice.
    if (auto *installed = window.findChild<FieldBulkCommands *>(QString(), Qt::FindDirectChildrenOnly))
        return *installed;
    auto *commands = new FieldBulkCommands(window);
    shell::ControlRegistry &c = window.controls();
    const auto attach = [&c, commands](const QString &name, void (FieldBulkCommands::*handler)()) -> shell::Button & {
        shell::Button &button = c.button(name);
        // The click lambda holds commands and the member pointer by value because it outlives this
        // function, unlike attach itself.
        button.setOnClick([commands, handler](shell::Control &) { (commands->*handler)(); });
        return button;
    };
    attach(u"SpeedButton40"_s, &FieldBulkCommands::SpeedButton40Click);
    attach(u"SpeedButton41"_s, &FieldBulkCommands::SpeedButton41Click);
    attach(u"SpeedButton42"_s, &FieldBulkCommands::SpeedButton42Click);
    attach(u"ReplicaTabulacao"_s, &FieldBulkCommands::ReplicaTabulacaoClick);

    // The field grid's popup and the table grid's, which the field panel shows.
    PopupMenu &campos = c.control<PopupMenu>(u"PopupMenu3"_s);
    campos.addItem(attach(u"ApagarCampo1"_s, &FieldBulkCommands::ApagarCampo1Click));
    campos.addItem(attach(u"Marcaro1"_s, &FieldBulkCommands::Marcaro1Click));
    campos.addItem(
        attach(u"SelecionarTodosCamposcomoListagemN1"_s, &FieldBulkCommands::SelecionarTodosCamposcomoListagemN1Click));
    campos.addItem(
        attach(u"SelecionarTodosCamposcomoListagemS1"_s, &FieldBulkCommands::SelecionarTodosCamposcomoListagemS1Click));
    campos.addItem(
        attach(u"SelecionarTodosCamposcomoManipulaoN1"_s, &FieldBulkCommands::SelecionarTodosCamposcomoManipulaoN1Click));
    campos.addItem(attach(u"ExibirStringSQLdeConsulta1"_s, &FieldBulkCommands::ExibirStringSQLdeConsulta1Click));
    c.control<PopupMenu>(u"PopupMenu1"_s)
        .addItem(attach(u"ApagarTodososCamposdaTabela1"_s, &FieldBulkCommands::ApagarTodososCamposdaTabela1Click));
    return *commands;
}

} // namespace pelmora::designer
