#include "commands_fixture.h"

#include "repository/Vocabulario.h"

#include <QDir>
#include <QDirIterator>

using namespace pelmora;
using namespace Qt::StringLiterals;
namespace voc = vocabulario;

namespace {

// The customer page with a master field of every type keyword the designer offers and those it
// sets by hand, spread over two tabs and two groups, and its two editable details.
class TelaTudoTest : public CommandsTest
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(CommandsTest::SetUp());
        addCustomerFields();
        seed(u"UPDATE CAMPOS SET TABELAORIGEM = 'CIDADE', CAMPOCHAVE = 'ID', MOSTRARCAMPO = 'NOME' "
             "WHERE TABELA = 3 AND CAMPO = 'CIDADE';\n"_s);
        const QList<Coluna> lookup = {
            {u"TABELAORIGEM"_s, u"CIDADE"_s}, {u"CAMPOCHAVE"_s, u"ID"_s}, {u"MOSTRARCAMPO"_s, u"NOME"_s}};
        tipos = voc::tiposCampoPainel();
        tipos << voc::TipoCampoListaPac << voc::TipoCampoListaProc2 << voc::TipoCampoImage << voc::TipoCampoCelular;
        for (qsizetype i = 0; i < tipos.size(); ++i) {
            QList<Coluna> columns = lookup;
            columns += {{u"TABULACAO"_s, i % 2 ? u"Outros"_s : u"Dados"_s},
                        {u"GRUPO"_s, i % 3 ? u"Contato"_s : u"Pessoal"_s},
                        {u"COMPRIMENTO"_s, 4},
                        {u"VALORPOPUP"_s, u"Sim\r\nNão"_s}};
            addField(1, u"F%1"_s.arg(i + 1), tipos.at(i), columns);
        }
        openPage();
    }

    QStringList tipos;
};

TEST_F(TelaTudoTest, TudoWritesTheWholePageSetAndEveryFileIsValidPhp)
{
    button(u"BotaoTudo"_s).press();
    EXPECT_TRUE(messages().isEmpty()) << messages().first().text.toStdString();

    EXPECT_EQ(phpFilesBelow(sitePath()),
              QStringList({u"cadastros/cliente/clientes.php"_s, u"cadastros/cliente/clientes_dados.php"_s,
                           u"cadastros/cliente/clientes_serv.php"_s, u"cadastros/cliente/clientes_tela.php"_s,
                           u"cadastros/cliente/endereco_sub_dados.php"_s, u"cadastros/cliente/endereco_tela_js.php"_s,
                           u"cadastros/cliente/item_sub_dados.php"_s, u"cadastros/cliente/item_tela_js.php"_s}));
    for (const QString &file : phpFilesBelow(sitePath()))
        EXPECT_EQ(phpLintErrors(siteFile(file)), QString()) << file.toStdString();

    const QString page = phpText(siteFile(u"cadastros/cliente/clientes_tela.php"_s));
    for (qsizetype i = 0; i < tipos.size(); ++i) {
        const QString entrada = u"'CAMPO'=>'F%1', 'TIPO'=>'%2'"_s.arg(i + 1).arg(tipos.at(i));
        EXPECT_TRUE(page.contains(entrada)) << entrada.toStdString();
    }
    // Tabs with groups; both details listed and given their dialogs.
    EXPECT_TRUE(page.contains(u"$mostraGrupos($camposPorGrupoSubgrupo[$tab], $row);"_s));
    EXPECT_TRUE(page.contains(u"echo listatabelaD($tab_ITEM, \"item\", $campos, $titulo, 2,"_s));
    EXPECT_TRUE(page.contains(u"echo listatabelaD($tab_ENDERECO, \"endereco\", $campos, $titulo, 3,"_s));
    EXPECT_TRUE(page.contains(u"id=\"wModal3\""_s));
    EXPECT_EQ(dados->Tabelas.fieldByName(u"NOME"_s).asString(), u"CLIENTE"_s);
}

} // namespace
