/*
 * Prepares a source database with two customers and a page whose eight field rows cover the kinds
 * of control, then installs the preview. addField writes those rows with defaults for two columns,
 * and openPreview shows and activates the form as a user would. control and storedField read the
 * outcome from the panel and from the committed CAMPOS row.
 */
#include "screen_preview_fixture.h"

using namespace pelmora;
using namespace Qt::StringLiterals;

void ScreenPreviewTest::SetUp()
{
    FieldDesignTest::SetUp();
    source->execute(u"INSERT INTO CLIENTE (ID, NOME, EMAIL, ATIVO, SEXO) VALUES (1, 'Ana', 'ana@loja', 'S', 'F');\n"
                    "INSERT INTO CLIENTE (ID, NOME, EMAIL, ATIVO, SEXO) VALUES (2, 'Bruno', 'bruno@loja', 'N', 'M');\n"_s);
    // The preview later connects to this database by itself, through the name entered in w_Path.
    source->connection().close();
    // The blank after SYSDBA is intended: a test checks that it does not reach the connection.
    seed(u"UPDATE PROJETO SET USUARIO = 'SYSDBA ' WHERE PROJETO = 1;\n"
         "INSERT INTO TABELAS (INDICE, PROJETO, PAGINA, NOME, TIPO, EDITAVEL, STRINGSQL) VALUES (0, 1, 1, 'CLIENTE', 'M', 'S', "
         "'SELECT ID, NOME, EMAIL, ATIVO, SEXO, CIDADE, CPF FROM CLIENTE ORDER BY ID');\n"_s);
    // Must be known before the first addField, which writes it into the field row.
    tabela = WindowFixture::committed(u"SELECT INDICE FROM TABELAS WHERE NOME = 'CLIENTE'"_s).toInt();
    // Column values are pieces of SQL, so numbers stand bare and texts bring their own quotes.
    // That also allows an expression, as in the line break between the choices of SEXO.
    addField(u"ID"_s, u"Código"_s, {{u"LINHA"_s, u"1"_s}, {u"NUMERO"_s, u"1"_s}, {u"CHAVEPRIMARIA"_s, u"'S'"_s},
                                    {u"COMPRIMENTOEDIT"_s, u"60"_s}});
    addField(u"NOME"_s, u"Nome"_s, {{u"LINHA"_s, u"1"_s}, {u"NUMERO"_s, u"2"_s}, {u"COMPRIMENTOEDIT"_s, u"200"_s}});
    addField(u"EMAIL"_s, u"E-mail"_s, {{u"LINHA"_s, u"1"_s}, {u"NUMERO"_s, u"3"_s}, {u"TABELAORIGEM"_s, u"'EMPRESA'"_s},
                                       {u"COMPRIMENTOEDIT"_s, u"150"_s}});
    addField(u"ATIVO"_s, u" Ativo "_s, {{u"LINHA"_s, u"2"_s}, {u"CHECKBOX"_s, u"'S'"_s}, {u"VALORCHECADO"_s, u"'S'"_s},
                                        {u"VALORNAOCHECADO"_s, u"'N'"_s}});
    addField(u"SEXO"_s, u"Sexo"_s, {{u"LINHA"_s, u"3"_s}, {u"NUMERO"_s, u"1"_s}, {u"VALORPOPUP"_s, u"'F' || ASCII_CHAR(13) || ASCII_CHAR(10) || 'M'"_s},
                                    {u"TIPOCAMPO"_s, u"'R'"_s}, {u"COMPRIMENTOEDIT"_s, u"120"_s}});
    addField(u"CIDADE"_s, u"Cidade"_s, {{u"LINHA"_s, u"3"_s}, {u"NUMERO"_s, u"2"_s}, {u"VALORPOPUP"_s, u"'Recife'"_s},
                                        {u"DROPDOWNCOUNT"_s, u"2"_s}, {u"COMPRIMENTOEDIT"_s, u"100"_s}});
    // TOPO and ESQUERDA take precedence over LINHA 4, which would have put the control at 96.
    addField(u"CPF"_s, u"CPF"_s, {{u"LINHA"_s, u"4"_s}, {u"TIPOCAMPO"_s, u"'I'"_s}, {u"TOPO"_s, u"200"_s},
                                  {u"ESQUERDA"_s, u"500"_s}, {u"COLOR"_s, u"'$FF'"_s}, {u"COMPRIMENTOEDIT"_s, u"80"_s}});
    // The one field that is kept off the edit page, to show that it gets neither a column nor a
    // control.
    addField(u"OBS"_s, u"Obs"_s, {{u"LINHA"_s, u"5"_s}, {u"MARCADO1"_s, u"'N'"_s}});

    // A fatal failure inside start returns just from start, so it is checked here to stop SetUp as
    // well.
    ASSERT_NO_FATAL_FAILURE(start());
    preview = &designer::installScreenPreview(*asp);
    c().edit(u"w_Path"_s).setText(source->databaseName());
    c().edit(u"w_Senha1"_s).setText(QString());
    c().edit(u"w_DialetoOrigem"_s).setText(u"3"_s);
    ASSERT_NO_FATAL_FAILURE(openPage(1));
}

void ScreenPreviewTest::addField(const QString &campo, const QString &titulo,
                                 const QList<std::pair<QString, QString>> &columns)
{
    QStringList names = {u"INDICE"_s, u"PROJETO"_s, u"PAGINA"_s, u"TABELA"_s, u"CAMPO"_s, u"TITULO"_s};
    QStringList values = {u"0"_s, u"1"_s, u"1"_s, QString::number(tabela), u"'"_s + campo + u"'"_s,
                          u"'"_s + titulo + u"'"_s};
    // Notes that MARCADO1 was given at all, whatever its value. The default S must not be added to
    // the N of OBS, because an INSERT may not name a column twice.
    bool marcado = false;
    for (const auto &[name, value] : columns) {
        names << name;
        values << value;
        marcado = marcado || name == u"MARCADO1"_s;
    }
    if (!marcado) {
        names << u"MARCADO1"_s;
        values << u"'S'"_s;
    }
    // One row is the default height; CIDADE brings its own 2 and is left alone.
    if (!names.contains(u"DROPDOWNCOUNT"_s)) {
        names << u"DROPDOWNCOUNT"_s;
        values << u"1"_s;
    }
    seed(u"INSERT INTO CAMPOS (%1) VALUES (%2)"_s.arg(names.join(u", "_s), values.join(u", "_s)));
}

void ScreenPreviewTest::openPreview()
{
    // The answer is queued before the press, because the form is shown modally during it. Its
    // callback activates the form while it is open, and that builds the preview.
    ui.answerModal(shell::ModalResult::None, [this] { preview->FormActivate(); });
    c().button(u"Casa1"_s).press();
}

const designer::PreviewControl &ScreenPreviewTest::control(const QString &name)
{
    // Static, so the returned reference stays valid when the name is not found. The test then
    // records a failure and goes on with a default control instead of a bad index.
    static const designer::PreviewControl none;
    const int index = preview->TestaComponente(name);
    EXPECT_GE(index, 0) << name.toStdString();
    return index < 0 ? none : preview->vsPanelDados().at(size_t(index));
}

QString ScreenPreviewTest::storedField(const QString &campo, const QString &column)
{
    // The column goes in as an identifier and campo as a quoted text. A NULL comes back as an
    // empty string, which the tests compare with QString().
    return WindowFixture::committed(
               u"SELECT %1 FROM CAMPOS WHERE TABELA = %2 AND CAMPO = '%3'"_s.arg(column).arg(tabela).arg(campo))
        .toString();
}
