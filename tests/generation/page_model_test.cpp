/*
 * Checks how the page model is filled from the open data sets. A test adds fields or changes table
 * rows, calls openPage, and then reads the page or its tables into plain structures. The field
 * sets derived from them, such as editados, are compared by name and order, and the links and keys
 * by the field they lead to.
 */
#include "generation_fixture.h"

#include "generation/model/PageModel.h"

using namespace pelmora;
using namespace pelmora::generation;
using namespace Qt::StringLiterals;

namespace {

using PageModelTest = GenerationTest;

// Keeps the order of the fields, so comparing these lists checks the sequence too.
QStringList nomes(const QList<model::Field> &campos)
{
    QStringList lista;
    for (const model::Field &c : campos)
        lista << c.campo;
    return lista;
}

TEST_F(PageModelTest, ThePageAndItsTablesComeMasterFirstWithTheFieldSetsTheWritersUse)
{
    addCustomerFields();
    addField(2, u"CODIGO"_s, u"TEXTO"_s, {{u"CHAVEPRIMARIA"_s, u"S"_s}, {u"LINHA"_s, 999}});
    openPage();
    const model::Page pagina = model::readPage(*dados);
    EXPECT_EQ(pagina.indice.toInt(), 1);
    EXPECT_EQ(pagina.titulo, u"Clientes d'Ouro"_s);
    EXPECT_EQ(pagina.nomeArquivo, u"Clientes"_s);
    EXPECT_EQ(pagina.tabelaPadrao, u"CLIENTE"_s);
    EXPECT_EQ(pagina.caminho, u"Cadastros"_s);
    EXPECT_EQ(pagina.controleAcesso, u"Cadastro de Clientes"_s);
    const QList<model::Table> tabelas = model::readTables(*dados);

    ASSERT_EQ(tabelas.size(), 3);
    EXPECT_EQ(tabelas.at(0).nome, u"CLIENTE"_s);
    EXPECT_FALSE(tabelas.at(0).detalhe());
    EXPECT_EQ(tabelas.at(1).nome, u"ITEM"_s);
    EXPECT_TRUE(tabelas.at(1).detalhe());
    EXPECT_EQ(tabelas.at(2).nome, u"ENDERECO"_s);

    const model::Table &cliente = tabelas.at(0);
    // Line 999 and CAMPOHASH are no fields of the page.
    EXPECT_EQ(nomes(cliente.editados()),
              (QStringList {u"NOME"_s, u"NASCIMENTO"_s, u"CPF"_s, u"CIDADE"_s, u"ATIVO"_s, u"FOTO"_s, u"CADASTRO"_s}));
    // CADASTRO is edited but not listed, so the two sets cannot stand in for each other.
    EXPECT_FALSE(nomes(cliente.listados()).contains(u"CADASTRO"_s));
    EXPECT_FALSE(nomes(cliente.listados()).contains(u"OBS"_s));
    EXPECT_EQ(nomes(cliente.figuras()), QStringList {u"FOTO"_s});
    const QList<model::Field> buscas = cliente.buscas();
    // Has to stop the test on failure, because first() may not be called on an empty list.
    ASSERT_EQ(buscas.size(), 1);
    EXPECT_EQ(buscas.first().tabelaOrigem, u"CIDADE"_s);
    EXPECT_EQ(buscas.first().campoChave, u"ID"_s);
    EXPECT_EQ(buscas.first().mostrarCampo, u"NOME"_s);
    // A master table has no linking field, so callers must test ligacao() for null before using
    // it.
    EXPECT_EQ(cliente.ligacao(), nullptr);
    EXPECT_EQ(cliente.campos.at(1).dropdownCount, u"3"_s);

    // The page's key is its first page field flagged so; the last flagged row is kept too.
    const model::Table &item = tabelas.at(1);
    EXPECT_EQ(item.chaves(), (QStringList {u"ID"_s, u"CODIGO"_s}));
    EXPECT_EQ(item.chave(), u"ID"_s);
    EXPECT_EQ(item.ultimaChave(), u"CODIGO"_s);
    // Two flagged rows, ID and CODIGO, make the key composite.
    EXPECT_TRUE(item.chaveComposta);
    ASSERT_NE(item.ligacao(), nullptr);
    EXPECT_EQ(item.ligacao()->campo, u"CLIENTE"_s);

    const model::Table &endereco = tabelas.at(2);
    ASSERT_NE(endereco.ligacao(), nullptr);
    // The link to the master is found even where its field has the type OCULTO.
    EXPECT_EQ(endereco.ligacao()->tipo, u"OCULTO"_s);
    EXPECT_FALSE(endereco.chaveComposta);
}

TEST_F(PageModelTest, OneTableIsReadWhereTabelasStands)
{
    addCustomerFields();
    openPage();
    // readTable takes the row that is current, so one step on from the first table gives ITEM.
    dados->Tabelas.next();
    const model::Table item = model::readTable(*dados);
    EXPECT_EQ(item.nome, u"ITEM"_s);
    EXPECT_EQ(nomes(item.campos), (QStringList {u"ID"_s, u"CLIENTE"_s, u"DESCRICAO"_s, u"QUANTIDADE"_s}));
    // Reading the fields must leave Tabelas where it stands, or a caller looping over it would
    // lose its place.
    EXPECT_EQ(texto(dados->Tabelas, u"NOME"_s), u"ITEM"_s);
}

TEST_F(PageModelTest, TheReportColumnsAndTheFilterCodesAreRead)
{
    addCustomerFields();
    // The 3 puts CEP on ENDERECO, the third table, so the filter code is absent from CLIENTE.
    addField(3, u"CEP"_s, u"TEXTO"_s, {{u"PESQUISA"_s, u"N"_s}, {u"ORIGEM"_s, u"E"_s}, {u"COMPRIMENTOFILTRO"_s, 4}});
    update(u"TABELAS"_s, u"INDICE"_s, 1,
           {{u"CAMPOLIGACAO"_s, u"CIDADE"_s}, {u"NAOADICIONARWHERE"_s, u"S"_s}, {u"GRAPH_LABEL"_s, u"NOME"_s},
            {u"GRAPH_VALOR"_s, u"Total"_s}});
    openPage();
    const QList<model::Table> tabelas = model::readTables(*dados);

    ASSERT_EQ(tabelas.size(), 3);
    const model::Table &cliente = tabelas.at(0);
    EXPECT_EQ(cliente.indice.toInt(), 1);
    EXPECT_EQ(cliente.campoLigacao, u"CIDADE"_s);
    EXPECT_EQ(cliente.naoAdicionarWhere, u"S"_s);
    EXPECT_EQ(cliente.graphLabel, u"NOME"_s);
    EXPECT_EQ(cliente.graphValor, u"Total"_s);
    ASSERT_NE(cliente.campoNomeado(u"CIDADE"_s), nullptr);
    EXPECT_EQ(cliente.campoNomeado(u"CIDADE"_s)->tabelaOrigem, u"CIDADE"_s);
    // campoNomeado looks in its own table alone and gives null for a name it lacks: CEP is on the
    // page, but in another table.
    EXPECT_EQ(cliente.campoNomeado(u"CEP"_s), nullptr);
    EXPECT_FALSE(cliente.temCampo([](const model::Field &c) { return c.comFiltro(); }));

    // Any filter code counts, "N" too, on any of the page's tables.
    const model::Field *cep = tabelas.at(2).campoNomeado(u"CEP"_s);
    ASSERT_NE(cep, nullptr);
    EXPECT_TRUE(cep->comFiltro());
    EXPECT_EQ(cep->origem, u"E"_s);
    // Stored as the number 4 and read back as text.
    EXPECT_EQ(cep->comprimentoFiltro, u"4"_s);
    EXPECT_TRUE(model::temFiltros(tabelas));
    // mid(0, 2) keeps CLIENTE and ITEM and drops ENDERECO, so the answer turns to false once the
    // table with CEP is gone.
    EXPECT_FALSE(model::temFiltros(tabelas.mid(0, 2)));
    EXPECT_FALSE(tabelas.at(1).procedimento);
}

} // namespace
