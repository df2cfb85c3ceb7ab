/*
 * Seeds a master and a detail table with their fields, starts the designer, installs the visual
 * layout on it and opens the page and its tables. The tests then compare committed rows, read
 * through the two helpers, with what they expect of a drawing or a drop.
 */
#include "visual_layout_fixture.h"

using namespace pelmora;
using namespace Qt::StringLiterals;

void VisualLayoutFixture::SetUp()
{
    FieldDesignTest::SetUp();
    seed(u"INSERT INTO TABELAS (INDICE, PROJETO, PAGINA, NOME, TIPO, EDITAVEL) VALUES (0, 1, 1, 'CLIENTE', 'M', 'S');\n"
         "INSERT INTO TABELAS (INDICE, PROJETO, PAGINA, NOME, TIPO, EDITAVEL, CAMPOLIGACAO) "
         "VALUES (0, 1, 1, 'PEDIDO', 'D', 'S', 'CLIENTE')"_s);
    // The rows are inserted with INDICE 0, so the real keys are looked up by name afterwards.
    master = committed(u"SELECT INDICE FROM TABELAS WHERE NOME = 'CLIENTE'"_s).toInt();
    const int detail = committed(u"SELECT INDICE FROM TABELAS WHERE NOME = 'PEDIDO'"_s).toInt();
    const QString row = u"INSERT INTO CAMPOS (INDICE, PROJETO, PAGINA, TABELA, CAMPO, TITULO, GRUPO, LINHA, NUMERO, "
                        "COMPRIMENTO, MARCADO, MARCADO1) VALUES (0, 1, 1, %1, '%2', 'Título %2', %3, %4, %5, %6, "
                        "'S', '%7');\n"_s;
    const auto field = [&row](int tabela, const QString &campo, const QString &grupo, int linha, int numero,
                              int comprimento, const QString &editado) {
        // The two-argument arg() fills %2 and %3 in one pass, and %2 also occurs inside the title.
        // The group arrives with its own SQL quotes, which lets F pass a bare NULL.
        return row.arg(tabela).arg(campo, grupo).arg(linha).arg(numero).arg(comprimento).arg(editado);
    };
    seed(field(master, u"A"_s, u"'Dados'"_s, 1, 1, 4, u"S"_s) + field(master, u"B"_s, u"'Dados'"_s, 1, 2, 4, u"S"_s)
         + field(master, u"C"_s, u"'Dados'"_s, 1, 3, 4, u"S"_s) + field(master, u"D"_s, u"'Dados'"_s, 2, 1, 2, u"N"_s)
         + field(master, u"E"_s, u"'Dados'"_s, 5, 1, 6, u"S"_s) + field(master, u"F"_s, u"NULL"_s, 1, 1, 3, u"S"_s)
         + field(detail, u"X"_s, u"'Itens'"_s, 1, 1, 2, u"S"_s));
    // A fatal failure inside start() would otherwise only leave that function, and the lines below
    // would go on with an unusable designer.
    ASSERT_NO_FATAL_FAILURE(start());
    layout = &designer::installVisualLayout(*asp);
    openPage(1);
    openTables();
}

int VisualLayoutFixture::indiceOf(const QString &campo)
{
    // The lookup goes by CAMPO alone, which works because no field name is shared between the two
    // tables.
    return committed(u"SELECT INDICE FROM CAMPOS WHERE CAMPO = '%1'"_s.arg(campo)).toInt();
}

QStringList VisualLayoutFixture::linhas()
{
    QStringList found;
    for (const auto &row :
         committedRows(u"SELECT CAMPO, LINHA, NUMERO FROM CAMPOS WHERE TABELA = %1 ORDER BY CAMPO"_s.arg(master)))
        found << row[u"CAMPO"_s] + u' ' + row[u"LINHA"_s] + u'.' + row[u"NUMERO"_s];
    return found;
}
