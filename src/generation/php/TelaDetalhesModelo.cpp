#include "generation/php/TelaDetalhesModelo.h"

#include "db/Dataset.h"
#include "generation/support/GenerationContext.h"
#include "generation/support/SourceText.h"
#include "generation/support/SourceTable.h"
#include "repository/Dados.h"
#include "repository/Vocabulario.h"

#include <QVariant>

#include <algorithm>

namespace pelmora::generation::php::tela {

using namespace Qt::StringLiterals;
namespace voc = vocabulario;

bool umDe(const QString &valor, std::initializer_list<QString> valores)
{
    return std::find(valores.begin(), valores.end(), valor) != valores.end();
}

bool caixaDeSelecao(const QString &tipo)
{
    return umDe(tipo, {voc::TipoCampoSelectPicker, voc::TipoCampoSexo, voc::TipoCampoSexoMFA});
}

bool listaDeDetalhe(const QString &tipo)
{
    return umDe(tipo, {voc::TipoCampoLista, voc::TipoCampoListaProc, voc::TipoCampoListaProc2, voc::TipoCampoSelectPicker});
}

bool CampoTela::daPagina() const
{
    return linha.toInt() < 999 && campo != u"CAMPOHASH"_s;
}

bool CampoTela::visivelNaLista() const
{
    return visivel != voc::Nao;
}

bool CampoTela::temEvento() const
{
    return std::any_of(eventos.begin(), eventos.end(), [](const QString &e) { return !e.isEmpty(); });
}

QString CampoTela::textoDoEvento() const
{
    QString texto;
    for (std::size_t i = 0; i < eventos.size(); ++i) {
        if (!eventos[i].isEmpty())
            texto += u' ' + QString::fromUtf16(ColunasDeEvento[i]).toLower() + u'=' + eventos[i];
    }
    return texto;
}

bool TabelaTela::detalhe() const
{
    return tipo == voc::TabelaDetalhe;
}

bool TabelaTela::detalheEditavel() const
{
    return detalhe() && editavel != voc::Nao;
}

QString TabelaTela::chave() const
{
    for (const CampoTela &c : campos) {
        if (c.daPagina() && c.chavePrimaria)
            return c.campo;
    }
    return chaveDaTabela;
}

bool TabelaTela::temCampo(const std::function<bool(const CampoTela &)> &teste) const
{
    return std::any_of(campos.begin(), campos.end(), teste);
}

namespace {

CampoTela leCampo(const db::Dataset &c)
{
    CampoTela campo;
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
    campo.chavePrimaria = texto(c, u"CHAVEPRIMARIA"_s) == voc::Sim;
    campo.marcado = texto(c, u"MARCADO"_s) == voc::Sim;
    campo.marcado1 = texto(c, u"MARCADO1"_s) == voc::Sim;
    return campo;
}

} // namespace

QList<CampoTela> leCampos(db::Dataset &c)
{
    QList<CampoTela> campos;
    for (c.first(); !c.eof(); c.next())
        campos += leCampo(c);
    return campos;
}

// The first key field of a table's field rows in their designed order, whatever the current filter of
// Campos: the edit page's filter keeps only edit fields, and a key is seldom one of them.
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

QList<TabelaTela> leTabelas(repository::Dados &dados)
{
    QList<TabelaTela> tabelas;
    db::Dataset &t = dados.Tabelas;
    for (t.first(); !t.eof(); t.next()) {
        TabelaTela tabela;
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
        tabela.campos = leCampos(dados.Campos);
        tabela.chaveDaTabela = chaveDaTabela(dados, t.fieldByName(u"INDICE"_s).value());
        const SourceTable origem = SourceTable::read(dados, tabela.nome);
        QStringList chaves;
        QString tipoDaChave;
        for (const CampoTela &campo : tabela.campos) {
            if (campo.chavePrimaria)
                chaves << campo.campo;
            if (campo.campo == tabela.chave())
                tipoDaChave = campo.tipo;
        }
        tabela.chaveComposta = compositeKey(chaves, origem);
        tabela.chaveDeTexto = origem.keyKind(tabela.chave(), tipoDaChave) == SourceTable::KeyKind::Text;
        tabelas += tabela;
    }
    return tabelas;
}

QString registroNaUrl(const TabelaTela &tabela)
{
    return tabela.chaveDeTexto ? u"<?php echo htmlspecialchars(rawurlencode((string) $atitude), ENT_QUOTES); ?>"_s
                               : u"<?php echo (int) $atitude; ?>"_s;
}

QString registroNoFormulario(const TabelaTela &tabela)
{
    return tabela.chaveDeTexto ? u"<?php echo htmlspecialchars((string) $atitude, ENT_QUOTES); ?>"_s
                               : u"<?php echo (int) $atitude; ?>"_s;
}

QString numeroPhp(const QString &valor)
{
    bool ok = false;
    const int n = valor.toInt(&ok);
    return ok ? QString::number(n) : u"null"_s;
}

QString chavesDoCampo(const CampoTela &c, const QString &origem, const QString &chave, const QString &listar)
{
    const auto q = phpSingleQuoted;
    return u"'GRUPO'=>%1, 'LINHA'=>%2, 'COLUNA'=>%3, 'CAMPO'=>%4, 'TIPO'=>%5, 'CAPTION'=>%6, 'TAMANHO'=>%7, "
           "'OBRIGATORIO'=>%8, "_s
               .arg(q(c.grupo), numeroPhp(c.linha), numeroPhp(c.comprimento), q(c.campo), q(c.tipo), q(c.titulo),
                    numeroPhp(c.tamanho), q(c.obrigatorio))
        + u"'TABELAORIGEM'=>%1, 'CHAVE'=>%2, 'LISTAR'=>%3"_s.arg(origem, chave, listar);
}

bool procedimentoExiste(repository::Dados &dados, const QString &nome)
{
    db::Dataset query(dados.BancoFirebird, &dados.IBTransaction1);
    query.selectSql().setLines(
        {u"SELECT RDB$PROCEDURE_NAME FROM RDB$PROCEDURES"_s, u"WHERE RDB$PROCEDURE_NAME = :NOME"_s});
    query.param(u"NOME"_s).setValue(nome.toUpper());
    query.open();
    return !query.isEmpty();
}

QStringList avisosDeListaIncompleta(const CampoTela &c)
{
    const QString fim = u"\nImpossivel Prosseguir"_s;
    QStringList avisos;
    if (c.tabelaOrigem.isEmpty())
        avisos += u"Tabela Origem para o campo "_s + c.campo + u" está vazia."_s + fim;
    if (c.campoChave.isEmpty())
        avisos += u"O Campo chave para o campo "_s + c.campo + u" está vazio."_s + fim;
    if (c.mostrarCampo.isEmpty())
        avisos += u"Os valores a seres listado para o campo "_s + c.campo + u" está vazio."_s + fim;
    return avisos;
}

} // namespace pelmora::generation::php::tela
