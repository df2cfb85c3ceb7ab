#include "classic_site.h"

#include "generation/asp/BibliotecaCampo.h"
#include "generation/commands/PaginasAntigas.h"
#include "generation/support/GenerationError.h"
#include "generation/support/Refusals.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>

using namespace pelmora;
using namespace Qt::StringLiterals;
namespace asp = generation::asp;

// The field libraries are written to the site's lib folder, which a page of the test includes.
class FieldLibrary : public ClassicSiteTest
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(ClassicSiteTest::SetUp());
        context->pastaLib = siteFile(u"lib"_s);
        ASSERT_TRUE(QDir().mkpath(context->pastaLib));
    }

    void onlyField(const QString &campo, const QString &tipo, const QList<Coluna> &columns)
    {
        seed(u"DELETE FROM CAMPOS;\n"_s);
        addField(1, campo, tipo, columns);
        openPage();
        dados->Campos.first();
    }

    // A page that reads its record as the libraries expect and includes the library.
    aspshim::Run includeIn(const QString &biblioteca, const QString &atitude, const QString &respostas)
    {
        writeLatin1(siteFile(u"host.asp"_s), u"<!-- #INCLUDE FILE=\"Common.asp\" -->\r\n<%\r\nDim atitude, rs\r\n"
                                             "atitude = \"%1\"\r\nopenrs rs, \"SELECT * FROM CLIENTE\"\r\n%>\r\n"
                                             "<!-- #INCLUDE FILE=\"lib/%2\" -->\r\n"_s.arg(atitude, biblioteca));
        return render(u"host.asp"_s, respostas);
    }
};

TEST_F(FieldLibrary, OneControlForEachKindOfField)
{
    const QString hoje = QDate::currentDate().toString(u"yyyy-MM-dd"_s);
    const struct
    {
        QString campo, tipo;
        QList<Coluna> colunas;
        QStringList contem;     // in the library
        QString atitude;        // the library run in a page: "0" a new record, else an update
        QString respostas;      // the record, then what the library reads
        QStringList mostra;     // in the page the library is part of
    } casos[] = {
        {u"SEXO"_s, u"COMBO"_s,
         {{u"TIPOCAMPO"_s, u"R"_s}, {u"VALORPOPUP"_s, u"Masc\r\nFem"_s}, {u"TAMANHO"_s, 1}, {u"OBRIGATORIO"_s, u"S"_s},
          {u"TITULO"_s, u"Sexo <b>"_s}},
         {u"cOpcao2 = \"Fem\""_s, u"ccOpcao2 = \"F\""_s, u"<legend>Sexo &lt;b&gt;</legend>"_s},
         u"1"_s, u"ShimAnswer Array(\"SEXO\"), Array(Array(\"F\"))"_s,
         {u"value=\"F\" checked required> Fem"_s, u"value=\"M\" required> Masc"_s}},
        {u"ESTADO"_s, u"COMBO"_s,
         {{u"TIPOCAMPO"_s, u"C"_s}, {u"VALORPOPUP"_s, u"Ativo\r\nInativo"_s}, {u"TAMANHO"_s, 3}},
         {u"<select name=\"ESTADO\" id=\"ESTADO\">"_s},
         u"1"_s, u"ShimAnswer Array(\"ESTADO\"), Array(Array(\"2\"))"_s,
         {u"<option value=\"Ati\">Ativo</option>"_s, u"<option value=\"Ina\" selected>Inativo</option>"_s}},
        {u"CIDADE"_s, u"LISTA"_s,
         {{u"TIPOCAMPO"_s, u"C"_s}, {u"TABELAORIGEM"_s, u"CIDADE"_s}, {u"CAMPOCHAVE"_s, u"ID"_s},
          {u"MOSTRARCAMPO"_s, u"NOME"_s}},
         {u"openrs rsListaCIDADE, \"SELECT ID, NOME FROM CIDADE ORDER BY 2\""_s, u"<option value=\"\"></option>"_s},
         u"1"_s,
         u"ShimAnswer Array(\"CIDADE\"), Array(Array(2))\r\n"
         "ShimAnswer Array(\"ID\", \"NOME\"), Array(Array(1, \"Ana\"), Array(2, \"B<i>a\"))"_s,
         {u"<option value=\"1\">Ana</option>"_s, u"<option value=\"2\" selected>B&lt;i&gt;a</option>"_s}},
        {u"UF"_s, u"LISTA"_s,
         {{u"TIPOCAMPO"_s, u"C"_s}, {u"TABELAORIGEM"_s, u"CADUF"_s}, {u"CAMPOCHAVE"_s, u"SIGLA"_s},
          {u"MOSTRARCAMPO"_s, u"NOME"_s}, {u"OBRIGATORIO"_s, u"S"_s}},
         {u"SELECT FIRST 1 UF FROM EMPRESAS"_s, u"<select name=\"UF\" id=\"UF\" required>"_s},
         u"0"_s,
         u"ShimAnswer Array(\"UF\"), Array()\r\nShimAnswer Array(\"UF\"), Array(Array(\"SP\"))\r\n"
         "ShimAnswer Array(\"SIGLA\", \"NOME\"), Array(Array(\"RJ\", \"Rio\"), Array(\"SP\", \"S\u00e3o Paulo\"))"_s,
         {u"<option value=\"RJ\">Rio</option>"_s, u"<option value=\"SP\" selected>"_s}},
        {u"OBS"_s, u"TEXTO"_s, {{u"TIPOCAMPO"_s, u"M"_s}},
         {u"class=\"estilotextarealan\">"_s},
         u"1"_s, u"ShimAnswer Array(\"OBS\"), Array(Array(\"a<b\"))"_s, {u">a&lt;b</textarea>"_s}},
        {u"NASCIMENTO"_s, u"DATA"_s, {{u"OBRIGATORIO"_s, u"S"_s}}, {u"<input type=\"date\""_s},
         u"1"_s, u"ShimAnswer Array(\"NASCIMENTO\"), Array(Array(DateSerial(2001, 2, 3)))"_s,
         {u"value=\"2001-02-03\" required>"_s}},
        {u"NASCIMENTO"_s, u"DATA"_s, {}, {u"<input type=\"date\""_s}, u"0"_s, QString(), {u"value=\""_s + hoje + u"\">"_s}},
        {u"NOME"_s, u"TEXTO"_s, {{u"TAMANHO"_s, 60}},
         {u"<input type=\"text\" name=\"NOME\" id=\"NOME\" size=\"60\" maxlength=\"60\""_s},
         u"1"_s, u"ShimAnswer Array(\"NOME\"), Array(Array(\"\"\"Ana\"\" & <b>\"))"_s,
         {u"value=\"&quot;Ana&quot; &amp; &lt;b&gt;\">"_s}},
        // Only the header for a picture, a check box and a look-up field that is not a list.
        {u"FOTO"_s, u"FOTO"_s, {{u"TIPOCAMPO"_s, u"I"_s}}, {}, QString(), QString(), {}},
        {u"ATIVO"_s, u"ONOFF"_s, {{u"CHECKBOX"_s, u"S"_s}}, {}, QString(), QString(), {}},
        {u"CIDADE"_s, u"LISTA"_s, {{u"TIPOCAMPO"_s, u"V"_s}, {u"TABELAORIGEM"_s, u"CIDADE"_s}}, {}, QString(), QString(), {}},
    };
    for (const auto &caso : casos) {
        const std::string nome = caso.campo.toStdString() + " " + caso.atitude.toStdString();
        onlyField(caso.campo, caso.tipo, caso.colunas);
        asp::criarlib(*context);
        const QString arquivo = u"CLIENTE_"_s + caso.campo + u".asp"_s;
        const QString biblioteca = written(u"lib/"_s + arquivo);
        EXPECT_TRUE(biblioteca.startsWith(u"<%\r\n' %1: o campo %2 de CLIENTE\r\ncCampo = \"%2\"\r\n"_s.arg(arquivo, caso.campo)))
            << nome << "\n" << biblioteca.toStdString();
        for (const QString &texto : caso.contem)
            EXPECT_TRUE(biblioteca.contains(texto)) << nome << ": " << texto.toStdString() << "\n" << biblioteca.toStdString();
        if (caso.contem.isEmpty())
            EXPECT_TRUE(biblioteca.endsWith(u"%>\r\n"_s)) << nome << "\n" << biblioteca.toStdString();
        EXPECT_TRUE(messages().isEmpty()) << nome;
        if (!aspshim::available() || caso.atitude.isEmpty())
            continue;
        EXPECT_EQ(aspshim::compileErrors(sitePath(), u"lib/"_s + arquivo), QString()) << nome;
        if (!QFileInfo::exists(siteFile(u"common.asp"_s)))
            ASSERT_NO_FATAL_FAILURE(writeSite());
        const aspshim::Run run = includeIn(arquivo, caso.atitude, caso.respostas);
        ASSERT_EQ(run.error, QString()) << nome;
        for (const QString &texto : caso.mostra)
            EXPECT_TRUE(run.response.contains(texto)) << nome << ": " << texto.toStdString() << "\n" << run.response.toStdString();
    }
}

TEST_F(FieldLibrary, TheLinkedPatientIsLookedUpByTheBoundValue)
{
    onlyField(u"CODIGOCPS"_s, u"INTEIRO"_s, {{u"PESQUISA"_s, u"S"_s}, {u"TABELAORIGEM"_s, u"ATENDIMENTO"_s}});
    asp::criarlib(*context);
    EXPECT_TRUE(QFileInfo::exists(siteFile(u"lib/CLIENTE_CODIGOCPS.asp"_s)));
    const QString paciente = written(u"lib/CLIENTE_PCODIGOCPS.asp"_s);
    EXPECT_TRUE(paciente.contains(u"<input type=\"exibirdados\""_s)) << paciente.toStdString();
    if (!aspshim::available())
        GTEST_SKIP() << "no Wine prefix (run under scripts/lib/with-test-services)";
    ASSERT_NO_FATAL_FAILURE(writeSite());
    EXPECT_EQ(aspshim::compileErrors(sitePath(), u"lib/CLIENTE_PCODIGOCPS.asp"_s), QString());
    const aspshim::Run run = includeIn(u"CLIENTE_PCODIGOCPS.asp"_s, u"1"_s,
                                       u"ShimAnswer Array(\"CODIGOCPS\"), Array(Array(\"7 OR 1=1\"))\r\n"
                                       "ShimAnswer Array(\"A_NOME\"), Array(Array(\"Ana & Bia\"))"_s);
    ASSERT_EQ(run.error, QString());
    EXPECT_TRUE(run.response.contains(u"readonly value=\"Ana &amp; Bia\">"_s)) << run.response.toStdString();
    EXPECT_TRUE(run.log.contains(u"SQL:SELECT PACIENTE.A_NOME FROM PACIENTE JOIN ATENDIMENTO ON ATENDIMENTO.CODIGOPAC = "
                                 "PACIENTE.CODIGOPAC WHERE ATENDIMENTO.CODIGOCPS = ?"_s))
        << run.log.join(u'\n').toStdString();
    EXPECT_TRUE(run.log.contains(u"BIND:7 OR 1=1"_s)) << run.log.join(u'\n').toStdString();
}

TEST_F(FieldLibrary, WhatIsNotWritten)
{
    // A value list on a field of no list kind: the header alone, and the designer is told.
    onlyField(u"NIVEL"_s, u"TEXTO"_s, {{u"VALORPOPUP"_s, u"1\r\n2"_s}, {u"TIPOCAMPO"_s, u"X"_s}});
    asp::criarlib(*context);
    EXPECT_EQ(messages().constLast().text, u"Campo NIVEL sem definição de Tipo"_s);
    EXPECT_TRUE(written(u"lib/CLIENTE_NIVEL.asp"_s).endsWith(u"cDescricao = \"NIVEL\"\r\n%>\r\n"_s));

    // A look-up name that cannot be SQL: refused, nothing written.
    onlyField(u"CIDADE"_s, u"LISTA"_s,
              {{u"TIPOCAMPO"_s, u"C"_s}, {u"TABELAORIGEM"_s, u"CIDADE"_s}, {u"CAMPOCHAVE"_s, u"ID; DROP"_s},
               {u"MOSTRARCAMPO"_s, u"NOME"_s}});
    asp::criarlib(*context);
    EXPECT_EQ(messages().constLast().text, generation::recusaNomes(u"CLIENTE_CIDADE.asp"_s, {u"ID; DROP"_s}));
    EXPECT_FALSE(QFileInfo::exists(siteFile(u"lib/CLIENTE_CIDADE.asp"_s)));

    // Without the folder setting, as the window's operation finds it here: a message.
    QDir(siteFile(u"lib"_s)).removeRecursively();
    onlyField(u"NOME"_s, u"TEXTO"_s, {});
    generation::commands::installPaginasAntigas(*asp).criarlib();
    EXPECT_EQ(messages().constLast().text, asp::pastaLibFaltando());
    EXPECT_FALSE(QFileInfo::exists(siteFile(u"lib"_s)));

    // A folder that is not there is a file error.
    context->pastaLib = siteFile(u"nenhuma"_s);
    EXPECT_THROW(asp::criarlib(*context), generation::GenerationError);
}
