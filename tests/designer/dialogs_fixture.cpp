/*
 * Sets up the state that the dialog tests start from: rows are seeded first, then the designer is
 * started, page 1 and its tables are opened, and the dialogs are installed last, over data that is
 * already open.
 */
#include "dialogs_fixture.h"

using namespace pelmora;
using namespace Qt::StringLiterals;

void DialogsTest::SetUp()
{
    FieldDesignTest::SetUp();
    seed(u"INSERT INTO TABELAS (INDICE, PROJETO, PAGINA, NOME, TIPO, EDITAVEL) VALUES (0, 1, 1, 'CLIENTE', 'M', 'S');\n"
         "INSERT INTO DOMINIOCAMPO (INDICE, CAMPO, TITULO) VALUES (0, 'CPF', 'C.P.F.');\n"
         "INSERT INTO FUNCOESPADROES (INDICE, NOME, FUNCAO, ARQUIVO, LIB, CHAMADA, DESCRICAO, TRAVADO) "
         "VALUES (0, 'Mascara', 'function mascara(c) {}', 'mascara.js', 'lib mascara', 'mascara(this)', 'Põe a máscara', 'S');\n"
         "INSERT INTO FUNCOESPADROES (INDICE, NOME, FUNCAO, ARQUIVO, CHAMADA, TRAVADO) "
         "VALUES (0, 'Cpf', 'function cpf(c) {}', 'cpf.js', 'cpf(this)', 'N');\n"_s);
    // The key is read back by name, so the field rows below point at whatever INDICE the row was
    // stored under.
    const int tabela = WindowFixture::committed(u"SELECT INDICE FROM TABELAS WHERE NOME = 'CLIENTE'"_s).toInt();
    const QString row = u"INSERT INTO CAMPOS (INDICE, PROJETO, PAGINA, TABELA, CAMPO, VALORPOPUP, ONFOCUS) "
                        "VALUES (0, 1, 1, %1, '%2', %3, %4);\n"_s;
    // The first arg fills %1 and leaves %2 to %4 for the second. Text values bring their own
    // quotes, so that NULL can be passed bare.
    seed(row.arg(tabela).arg(u"NOME"_s, u"NULL"_s, u"NULL"_s) + row.arg(tabela).arg(u"EMAIL"_s, u"'A'"_s, u"'antes()'"_s));
    ASSERT_NO_FATAL_FAILURE(start());
    ASSERT_NO_FATAL_FAILURE(openPage(1));
    openTables();
    moveToField(u"NOME"_s);
    dialogs = &designer::installDesignerDialogs(*asp);
}

void DialogsTest::moveToField(const QString &campo)
{
    ASSERT_TRUE(d().Campos.locate(u"CAMPO"_s, campo));
}

QString DialogsTest::storedField(const QString &campo, const QString &column)
{
    return committed(u"SELECT %1 FROM CAMPOS WHERE PAGINA = 1 AND CAMPO = '%2'"_s.arg(column, campo));
}
