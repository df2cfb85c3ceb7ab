/*
 * Holds a table of required flags and captions per dataset and applies it to the fields of a
 * dataset that has just opened. The dataset's name selects a list of columns, and the field names
 * are then matched against that list. Fields outside the list become optional and keep the caption
 * they have. The table is built once and is read-only afterwards, so repeated openings share it.
 * Dados hooks declareColumns in ahead of its validators, through the afterOpen event of its
 * datasets.
 */
#include "repository/DadosColumns.h"

#include "db/Dataset.h"

#include <QHash>
#include <QList>

namespace pelmora::repository {

using namespace Qt::StringLiterals;

namespace {

// One entry of the table: which column it concerns, whether a row may be posted without it, and
// the caption shown for it.
struct Column
{
    // Compared exactly, including case, with the field name. The calculated column is therefore
    // spelled TemEvento here, just as attachCalculatedColumns adds it, while the stored columns
    // are in capitals.
    QString name;
    bool required;
    // Left empty for columns that need a flag but no caption of their own, such as PROJETO in
    // Paginas; the field then keeps its present label.
    QString label;
};

// Names for the two flag values, so that a row of the table reads as required or optional instead
// of as a bare true or false.
constexpr bool Req = true;
constexpr bool Opt = false;

// The outer key must equal the name given to the dataset in the Dados class, for instance
// "MenuVert". Renaming a dataset there without changing the key here would make its columns
// optional and drop their captions, with no error to show it.
const QHash<QString, QList<Column>> &declarations()
{
    // A local static is built at the first call and reused afterwards. Several required columns
    // depend on rules elsewhere: in Botao and MenuOrigem the USER1, DATAUSER1, IP1 and VERSAO1
    // values come from the insert stamp, and in Campos the project, page and table keys come from
    // the insert defaults. Removing such a rule would leave the user with a required column that
    // nothing fills.
    static const QHash<QString, QList<Column>> columns = {
        {QStringLiteral("Projeto"),
         {{u"PROJETO"_s, Opt, u"Projeto"_s},
          {u"NOME"_s, Req, u"Nome"_s},
          {u"CAMINHO"_s, Opt, u"Caminho(path)"_s},
          {u"BANCO"_s, Opt, u"Banco de dados"_s},
          {u"SENHA"_s, Opt, u"Senha"_s},
          {u"DIALETO"_s, Opt, u"Dialeto"_s},
          {u"LARGURA"_s, Opt, u"Largura"_s},
          {u"USUARIO"_s, Opt, u"Usuário"_s}}},
        {QStringLiteral("Sistema"),
         {{u"INDICE"_s, Req, u"Indice"_s}, {u"PROJETO"_s, Req, u"Projeto"_s}, {u"DESCRICAO"_s, Req, u"Descrição"_s}}},
        {QStringLiteral("Paginas"),
         {{u"INDICE"_s, Opt, u"Indice"_s},
          {u"PROJETO"_s, Req, {}},
          {u"PAGINACAO"_s, Req, u"Reg. por Página"_s},
          {u"TITULO"_s, Opt, u"Titulo"_s},
          {u"TIPO"_s, Opt, u"Tipo"_s},
          {u"NOMEARQUIVO"_s, Opt, u"Nome do Arquivo"_s},
          {u"TABELAPADRAO"_s, Opt, u"Tabela Padrão"_s},
          {u"LARGURATAB"_s, Opt, u"Largura da Tabela"_s},
          {u"COLUNAS"_s, Opt, u"Colunas"_s},
          {u"ZEBRA"_s, Opt, u"Zebrar?"_s},
          {u"HTML"_s, Opt, u"html"_s},
          {u"PANODEFUNDO"_s, Opt, u"Pano de Fundo"_s},
          {u"LINGUAGEM"_s, Opt, u"Linguagem"_s},
          {u"SEGURANCA"_s, Opt, u"Senha?"_s},
          {u"LINHASUPERIOR"_s, Opt, u"Linha de Edição Superior"_s},
          {u"CONTROLEACESSO"_s, Opt, u"Controle de Acesso"_s},
          {u"CONEXAOASP"_s, Opt, u"Conexão BD"_s},
          {u"CAMINHO"_s, Opt, u"Caminho (pasta/path)"_s},
          {u"TIPOGRAFICO"_s, Opt, u"Tipo Grafico"_s},
          {u"TRAVADO"_s, Opt, u"Travado"_s}}},
        {QStringLiteral("Tabelas"),
         {{u"INDICE"_s, Opt, u"Indice"_s},
          {u"PROJETO"_s, Req, u"Projeto"_s},
          {u"PAGINA"_s, Req, u"Página"_s},
          {u"NOME"_s, Req, u"Nome da Tabela"_s},
          {u"TIPO"_s, Opt, u"Tipo"_s},
          {u"MENUACESSO"_s, Opt, u"Menu de Linha"_s},
          {u"MDTI"_s, Opt, u"Mdti"_s},
          {u"EDITAVEL"_s, Opt, u"Editavel?"_s},
          {u"BOTAOEDICAO"_s, Opt, u"Botão Edição"_s},
          {u"BOTAOINSERT"_s, Opt, u"Botão Insere"_s},
          {u"VINCULOEMPRESA"_s, Opt, u"Vincular Reg. a Empresa"_s},
          {u"GRUPO"_s, Opt, u"Grupo"_s},
          {u"CAMPOLIGACAO"_s, Opt, u"Campo Ligação (Master)"_s},
          {u"GRAPH_LABEL"_s, Opt, u"Colunas do Grafico"_s},
          {u"GRAPH_VALOR"_s, Opt, u"Valores do Grafico"_s},
          {u"ORDEM"_s, Opt, u"Ordem"_s},
          {u"TIPOTABELA"_s, Opt, u"Tipo de Taela"_s},
          {u"BOTAOIMPRIME"_s, Opt, u"Imprime"_s},
          {u"LINHAPAGINA"_s, Opt, u"Registros por Pág."_s}}},
        {QStringLiteral("Campos"),
         {{u"PROJETO"_s, Req, {}},
          {u"PAGINA"_s, Req, {}},
          {u"TABELA"_s, Req, {}},
          {u"TABULACAO"_s, Opt, u"Tabulação"_s},
          {u"CAMPO"_s, Req, u"Campo"_s},
          {u"TITULO"_s, Opt, u"Titulo"_s},
          {u"MARCADO"_s, Opt, u"Listagem"_s},
          {u"MARCADO1"_s, Opt, u"Manipulação"_s},
          {u"TAMANHO"_s, Opt, u"Tamanho"_s},
          {u"NUMERO"_s, Opt, u"Numero"_s},
          {u"OBRIGATORIO"_s, Opt, u"Obrigatório"_s},
          {u"MASCARAS"_s, Opt, u"Mascara"_s},
          {u"COMPRIMENTO"_s, Opt, u"Comprimento"_s},
          {u"PESQUISA"_s, Opt, u"Pesquisa"_s},
          {u"NIVELGRUPO"_s, Opt, u"Nivel do Grupo"_s},
          {u"ALINHAMENTO"_s, Opt, u"Alinhamento"_s},
          {u"LINHA"_s, Opt, u"Linha"_s},
          {u"COMPRIMENTOFILTRO"_s, Opt, u"Tamanho no Filtro"_s},
          {u"GRUPO"_s, Opt, u"Grupo"_s},
          {u"TemEvento"_s, Opt, u"Tem Evento?"_s}}},
        {QStringLiteral("Menu"),
         {{u"PROJETO"_s, Req, {}},
          {u"SISTEMA"_s, Opt, u"Sistema"_s},
          {u"ITEM"_s, Req, u"Item do Menu"_s},
          {u"HORIZONTAL"_s, Req, u"Horizontal"_s},
          {u"VERTICAL"_s, Req, u"Vertical"_s},
          {u"ATIVO"_s, Opt, u"Ativo"_s},
          {u"DESCRICAO"_s, Opt, u"Descrição"_s},
          {u"SUBMENU"_s, Opt, u"Sub-Menu"_s},
          {u"ITEMSUBMENU"_s, Opt, u"Item Sub-Menu"_s}}},
        {QStringLiteral("MenuVert"),
         {{u"PROJETO"_s, Req, {}},
          {u"ITEM"_s, Req, u"Item"_s},
          {u"VERTICAL"_s, Req, u"Vertical"_s},
          {u"ATIVO"_s, Opt, u"Ativo"_s},
          {u"DESCRICAO"_s, Opt, u"Descrição"_s}}},
        {QStringLiteral("Botao"),
         {{u"ID"_s, Req, {}},
          {u"PAGINA"_s, Req, {}},
          {u"ORDEM"_s, Opt, u"Ordem"_s},
          {u"TITULO"_s, Req, u"Titulo"_s},
          {u"LINK"_s, Req, u"LInk"_s},
          {u"USER1"_s, Req, {}},
          {u"DATAUSER1"_s, Req, {}},
          {u"IP1"_s, Req, {}},
          {u"VERSAO1"_s, Req, {}}}},
        {QStringLiteral("Funcoes"),
         {{u"INDICE"_s, Opt, u"Indice"_s},
          {u"PROJETO"_s, Req, {}},
          {u"PAGINA"_s, Req, {}},
          {u"DESCRICAO"_s, Opt, u"Descrição"_s},
          {u"ARQUIVO"_s, Req, u"Arquivo"_s}}},
        {QStringLiteral("FuncoesPadroes"),
         {{u"INDICE"_s, Opt, u"Indice"_s},
          {u"NOME"_s, Req, u"Descrição da Função"_s},
          {u"ARQUIVO"_s, Req, u"Arquivo"_s},
          {u"CHAMADA"_s, Opt, u"Chamada da Função"_s},
          {u"DESCRICAO"_s, Opt, u"Descrição"_s},
          {u"TRAVADO"_s, Opt, u"Travado"_s}}},
        {QStringLiteral("JavaScript"),
         {{u"ID"_s, Req, {}},
          {u"PAGINA"_s, Req, u"Página"_s},
          {u"FUNCAO"_s, Req, u"Função"_s},
          {u"NOME"_s, Opt, u"Nome Função JavaScript"_s},
          {u"ARQUIVO"_s, Opt, u"Arquivo"_s}}},
        {QStringLiteral("Dominio"),
         {{u"INDICE"_s, Opt, u"Indice"_s},
          {u"CAMPO"_s, Req, u"Campo"_s},
          {u"TITULO"_s, Opt, u"Titulo"_s},
          {u"COMPRIMENTO"_s, Opt, u"Comprimento"_s},
          {u"COMPRIMENTOEDIT"_s, Opt, u"Comprimento Edit"_s},
          {u"QUANTDECIMAL"_s, Opt, u"Decimais"_s},
          {u"MASCARA"_s, Opt, u"Mascara de Edição"_s},
          {u"DISPLAYFORMAT"_s, Opt, u"Mascara de Exibição"_s},
          {u"TIPO"_s, Opt, u"Tipo"_s},
          {u"TABELAORIGEM"_s, Opt, u"Tabela Origem"_s},
          {u"MOSTRARCAMPO"_s, Opt, u"Mostrar Campo"_s},
          {u"CAMPOCHAVE"_s, Opt, u"Campo chave"_s}}},
        {QStringLiteral("Linguagem"), {{u"INDICE"_s, Opt, u"Indice"_s}, {u"DESCRICAO"_s, Opt, u"Descrição"_s}}},
        {QStringLiteral("DefLinguagem"),
         {{u"INDICE"_s, Opt, u"Indice"_s},
          {u"LINGUAGEMD"_s, Opt, u"Destino"_s},
          {u"LINGUAGEMO"_s, Opt, u"Origem"_s},
          {u"PALAVRAO"_s, Opt, u"Comando Origem"_s},
          {u"PALAVRAD"_s, Opt, u"Comando Destino"_s}}},
        {QStringLiteral("Fontes"), {{u"ID"_s, Req, {}}, {u"PROJETO"_s, Req, {}}}},
        {QStringLiteral("Usuarios"),
         {{u"ID"_s, Req, {}},
          {u"CIDADE"_s, Req, {}},
          {u"BAIRRO"_s, Req, {}},
          {u"CPF"_s, Req, {}},
          {u"NASCIMENTO"_s, Req, {}}}},
        {QStringLiteral("Configuracao"), {{u"INDICE"_s, Req, {}}}},
        {QStringLiteral("MenuOrigem"),
         {{u"ID"_s, Req, {}},
          {u"ITEM"_s, Req, {}},
          {u"USER1"_s, Req, {}},
          {u"DATAUSER1"_s, Req, {}},
          {u"IP1"_s, Req, {}},
          {u"VERSAO1"_s, Req, {}}}},
    };
    return columns;
}

} // namespace

void declareColumns(db::Dataset &dataset)
{
    // A name without an entry yields an empty list, so each field of that dataset simply ends up
    // optional. The lookup returns a list by value, which Qt shares with the table until one side
    // is changed.
    const QList<Column> columns = declarations().value(dataset.name());
    // The walk goes over the fields that exist, not over the table, so an entry for a column the
    // select does not return is ignored.
    for (const QString &name : dataset.fieldNames()) {
        db::Field &field = dataset.fieldByName(name);
        // The flag is cleared before the search, which also undoes one the field may have received
        // on opening. In Projeto, BANCOEXT has no entry and stays optional, while NOME has one and
        // becomes required again below.
        field.setRequired(false);
        // The search does not stop at the first match. Should a column be listed twice, the later
        // entry decides the flag, and the last non-empty caption is the one shown.
        for (const Column &column : columns) {
            if (column.name != name)
                continue;
            field.setRequired(column.required);
            // The test keeps an empty caption in the table from blanking a label the field already
            // has.
            if (!column.label.isEmpty())
                field.setDisplayLabel(column.label);
        }
    }
}

} // namespace pelmora::repository
