#include "generation/model/PageModel.h"

#include "db/Dataset.h"
#include "generation/support/GenerationContext.h"
#include "repository/Dados.h"
#include "repository/Vocabulario.h"

#include <QVariant>

#include <algorithm>

namespace pelmora::generation::model {

using namespace Qt::StringLiterals;
namespace voc = vocabulario;

bool umDe(const QString &valor, std::initializer_list<QString> valores)
{
    return std::find(valores.begin(), valores.end(), valor) != valores.end();
}

bool Field::daPagina() const
{
    return linha.toInt() < 999 && campo != u"CAMPOHASH"_s;
}

bool Field::visivelNaLista() const
{
    return visivel != voc::Nao;
}

bool Field::somenteLeitura() const
{
    return leitura == voc::Sim;
}

bool Field::busca() const
{
    return tipoEm({voc::TipoCampoLista, voc::TipoCampoListaProc, voc::TipoCampoListaProc2, voc::TipoCampoSelectPicker});
}

bool Field::figura() const
{
    return tipoEm({voc::TipoCampoFoto, voc::TipoCampoImage});
}

bool Field::temEvento() const
{
    return std::any_of(eventos.begin(), eventos.end(), [](const QString &e) { return !e.isEmpty(); });
}

QString Field::textoDoEvento() const
{
    QString texto;
    for (std::size_t i = 0; i < eventos.size(); ++i) {
        if (!eventos[i].isEmpty())
            texto += u' ' + QString::fromUtf16(ColunasDeEvento[i]).toLower() + u'=' + eventos[i];
    }
    return texto;
}

bool Table::detalhe() const
{
    return tipo == voc::TabelaDetalhe;
}

bool Table::detalheEditavel() const
{
    return detalhe() && editavel != voc::Nao;
}

QString Table::chave() const
{
    for (const Field &c : campos) {
        if (c.daPagina() && c.chavePrimaria)
            return c.campo;
    }
    return chaveDaTabela;
}

QStringList Table::chaves() const
{
    QStringList nomes;
    for (const Field &c : campos) {
        if (c.chavePrimaria)
            nomes << c.campo;
    }
    return nomes;
}

QString Table::ultimaChave() const
{
    const QStringList nomes = chaves();
    return nomes.isEmpty() ? QString() : nomes.last();
}

QString Table::tipoDe(const QString &campo) const
{
    for (auto c = campos.crbegin(); c != campos.crend(); ++c) {
        if (c->campo == campo)
            return c->tipo;
    }
    return {};
}

const Field *Table::ligacao() const
{
    for (const Field &c : campos) {
        if (!c.ligacao.trimmed().isEmpty())
            return &c;
    }
    return nullptr;
}

bool Table::temCampo(const std::function<bool(const Field &)> &teste) const
{
    return std::any_of(campos.begin(), campos.end(), teste);
}

QList<Field> Table::filtrados(const std::function<bool(const Field &)> &teste) const
{
    QList<Field> escolhidos;
    std::copy_if(campos.begin(), campos.end(), std::back_inserter(escolhidos), teste);
    return escolhidos;
}

namespace {

Field readField(const db::Dataset &c)
{
    Field campo;
    campo.campo = texto(c, u"CAMPO"_s);
    campo.titulo = texto(c, u"TITULO"_s);
    campo.tipo = texto(c, u"TIPO"_s);
    campo.linha = texto(c, u"LINHA"_s);
    campo.comprimento = texto(c, u"COMPRIMENTO"_s);
    campo.tabulacao = texto(c, u"TABULACAO"_s);
    campo.grupo = texto(c, u"GRUPO"_s);
    campo.tamanho = texto(c, u"TAMANHO"_s);
    campo.obrigatorio = texto(c, u"OBRIGATORIO"_s);
    campo.leitura = texto(c, u"LEITURASOMENTE"_s);
    campo.pesquisa = texto(c, u"PESQUISA"_s);
    campo.valorPadrao = texto(c, u"VALORPADRAO"_s);
    campo.color = texto(c, u"COLOR"_s);
    campo.tabelaOrigem = texto(c, u"TABELAORIGEM"_s);
    campo.campoChave = texto(c, u"CAMPOCHAVE"_s);
    campo.mostrarCampo = texto(c, u"MOSTRARCAMPO"_s);
    campo.valorPopup = texto(c, u"VALORPOPUP"_s);
    campo.visivel = texto(c, u"VISIVEL"_s);
    campo.ligacao = texto(c, u"LIGACAO"_s);
    campo.funcao = texto(c, u"FUNCAO"_s);
    campo.quantDecimal = texto(c, u"QUANTDECIMAL"_s);
    campo.origem = texto(c, u"ORIGEM"_s);
    campo.comprimentoFiltro = texto(c, u"COMPRIMENTOFILTRO"_s);
    for (std::size_t i = 0; i < ColunasDeEvento.size(); ++i)
        campo.eventos[i] = texto(c, QString::fromUtf16(ColunasDeEvento[i]));
    campo.dropdownCount = inteiro(c, u"DROPDOWNCOUNT"_s);
    campo.chavePrimaria = texto(c, u"CHAVEPRIMARIA"_s) == voc::Sim;
    campo.marcado = texto(c, u"MARCADO"_s) == voc::Sim;
    campo.marcado1 = texto(c, u"MARCADO1"_s) == voc::Sim;
    return campo;
}

} // namespace

QList<Field> readFields(db::Dataset &c)
{
    QList<Field> campos;
    for (c.first(); !c.eof(); c.next())
        campos += readField(c);
    return campos;
}

void readProcedures(repository::Dados &dados, QList<Table> &tabelas)
{
    db::Dataset query(dados.BancoFirebird, &dados.IBTransaction1);
    query.selectSql().setLines(
        {u"SELECT RDB$PROCEDURE_NAME FROM RDB$PROCEDURES"_s, u"WHERE RDB$PROCEDURE_NAME = :NOME"_s});
    for (Table &tabela : tabelas) {
        if (!tabela.detalhe())
            continue;
        query.close();
        query.param(u"NOME"_s).setValue(tabela.nome.toUpper());
        query.open();
        tabela.procedimento = !query.isEmpty();
    }
}

// The edit page's filter keeps only edit fields, and a key is seldom one of them: the key is read
// among all the table's rows in their designed order.
QString chaveDaTabela(repository::Dados &dados, const QVariant &tabela)
{
    db::Dataset query(dados.BancoProjeto, &dados.TransBancoProjeto);
    query.selectSql().setLines({u"SELECT CAMPO FROM CAMPOS"_s,
                                u"WHERE TABELA = :TABELA AND CHAVEPRIMARIA = 'S' AND COALESCE(LINHA, 0) < 999 "
                                u"AND CAMPO <> 'CAMPOHASH'"_s,
                                u"ORDER BY TABULACAO, GRUPO NULLS LAST, LINHA, NUMERO"_s});
    query.param(u"TABELA"_s).setValue(tabela);
    query.open();
    return query.isEmpty() ? QString() : query.fieldByName(u"CAMPO"_s).asString();
}

Table readTable(repository::Dados &dados)
{
    const db::Dataset &t = dados.Tabelas;
    Table tabela;
    tabela.nome = texto(t, u"NOME"_s);
    tabela.tipo = texto(t, u"TIPO"_s);
    tabela.editavel = texto(t, u"EDITAVEL"_s);
    tabela.botaoGravar = texto(t, u"BOTAOGRAVAR"_s);
    tabela.botaoWhatsapp = texto(t, u"BOTAOWHATSAPP"_s);
    tabela.naoMudarSql = texto(t, u"NAOMUDARSTRINGSQL"_s);
    tabela.stringSql = texto(t, u"STRINGSQL"_s);
    tabela.descricao = texto(t, u"DESCRICAO"_s);
    tabela.tipoTabela = texto(t, u"TIPOTABELA"_s);
    tabela.botaoImprime = texto(t, u"BOTAOIMPRIME"_s);
    tabela.linhaPagina = texto(t, u"LINHAPAGINA"_s);
    tabela.campoLigacao = texto(t, u"CAMPOLIGACAO"_s);
    tabela.naoAdicionarWhere = texto(t, u"NAOADICIONARWHERE"_s);
    tabela.graphLabel = texto(t, u"GRAPH_LABEL"_s);
    tabela.graphValor = texto(t, u"GRAPH_VALOR"_s);
    tabela.indice = t.fieldByName(u"INDICE"_s).value();
    tabela.campos = readFields(dados.Campos);
    tabela.chaveDaTabela = chaveDaTabela(dados, tabela.indice);
    tabela.origem = SourceTable::read(dados, tabela.nome);
    tabela.chaveComposta = compositeKey(tabela.chaves(), tabela.origem);
    tabela.chaveDeTexto =
        tabela.origem.keyKind(tabela.chave(), tabela.tipoDe(tabela.chave())) == SourceTable::KeyKind::Text;
    return tabela;
}

QList<Table> readTables(repository::Dados &dados)
{
    QList<Table> tabelas;
    db::Dataset &t = dados.Tabelas;
    for (t.first(); !t.eof(); t.next())
        tabelas += readTable(dados);
    return tabelas;
}

} // namespace pelmora::generation::model
