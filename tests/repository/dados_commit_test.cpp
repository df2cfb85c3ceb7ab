/*
 * Tests when changes made through the datasets of dados become visible in the database. With
 * host.cache off, a post or remove must be committed at once; with it on, edits to fields, pages
 * and projects wait for GravarTudo or for the answer given when the fields are closed. The tests
 * compare two views: text reads the dataset's current row, while committed runs a query. The order
 * of setting host.cache and calling openDesigner matters, since Campos takes on its cached mode
 * when it is opened.
 */
#include "dados_fixture.h"

using namespace pelmora;
using namespace pelmora::repository;

namespace {

QString text(const db::Dataset &d, const char *column)
{
    return d.fieldByName(QString::fromLatin1(column)).asString();
}

// Callers put the dataset in edit or insert state first and post afterwards.
void setText(db::Dataset &d, const char *column, const QString &value)
{
    d.fieldByName(QString::fromLatin1(column)).setValue(value);
}

// Gives the field row of the column a new title and posts it.
void retitle(db::Dataset &campos, const QString &campo, const QString &titulo)
{
    // A failure here ends only this helper, so callers wrap it in ASSERT_NO_FATAL_FAILURE;
    // otherwise they would go on with the wrong row current.
    ASSERT_TRUE(campos.locate(QStringLiteral("CAMPO"), campo));
    campos.edit();
    setText(campos, "TITULO", titulo);
    campos.post();
}

TEST_F(DadosTest, AnEditIsDurableAndTheRowStaysCurrent)
{
    openDesigner();
    ASSERT_TRUE(dados->Campos.locate(QStringLiteral("INDICE"), 2));
    dados->Campos.edit();
    setText(dados->Campos, "TITULO", QStringLiteral("Nome do cliente"));
    dados->Campos.post();

    EXPECT_EQ(committed(QStringLiteral("SELECT TITULO FROM CAMPOS WHERE INDICE = 2")).toString(), QStringLiteral("Nome do cliente"));
    // The test sets none of these columns, so the post has to stamp them. In SQL a NULL makes the
    // whole joined text NULL, so a single missing stamp fails the comparison.
    EXPECT_EQ(committed(QStringLiteral("SELECT USER2 || ' ' || IP2 || ' ' || VERSAO2 FROM CAMPOS WHERE INDICE = 2")).toString(),
              QStringLiteral("5 10.0.0.9 Morvesk-1.4"));
    EXPECT_EQ(dados->Campos.state(), db::DataSetState::Browse);
    EXPECT_EQ(text(dados->Campos, "INDICE"), QStringLiteral("2"));
    EXPECT_EQ(text(dados->Campos, "TITULO"), QStringLiteral("Nome do cliente"));
}

TEST_F(DadosTest, AnInsertTakesTheServerKeyAndStaysCurrent)
{
    openDesigner();
    dados->Campos.append();
    setText(dados->Campos, "CAMPO", QStringLiteral("EMAIL"));
    dados->Campos.post();

    // The test gives no INDICE. The dataset must take over the key that the row got in the
    // database, 3 after the two existing rows, and stay on that row.
    const QVariant key = committed(QStringLiteral("SELECT INDICE FROM CAMPOS WHERE CAMPO = 'EMAIL'"));
    EXPECT_EQ(key.toInt(), 3);
    EXPECT_EQ(text(dados->Campos, "INDICE"), QStringLiteral("3"));
    EXPECT_EQ(text(dados->Campos, "CAMPO"), QStringLiteral("EMAIL"));
    EXPECT_EQ(committed(QStringLiteral("SELECT USER1 || ' ' || IP1 || ' ' || VERSAO1 || ' ' || MARCADO1 FROM CAMPOS "
                                       "WHERE INDICE = 3"))
                  .toString(),
              QStringLiteral("5 10.0.0.9 Morvesk-1.4 S"));
}

TEST_F(DadosTest, ADeleteIsDurableAndTheNextRowStaysCurrent)
{
    openDesigner();
    ASSERT_TRUE(dados->Campos.locate(QStringLiteral("CAMPO"), QStringLiteral("ID")));
    dados->Campos.remove();
    // There are two field rows at the start, ID and NOME, so removing ID leaves one and NOME
    // becomes current.
    EXPECT_EQ(committed(QStringLiteral("SELECT COUNT(*) FROM CAMPOS")).toInt(), 1);
    EXPECT_EQ(text(dados->Campos, "CAMPO"), QStringLiteral("NOME"));
    EXPECT_EQ(dados->Campos.recordCount(), 1);
}

TEST_F(DadosTest, CatalogAndApplicationRowsAreDurableAtOnce)
{
    attachApplicationDatabase();
    // Cache is on for the whole test, yet the changes to Dominio and MenuOrigem below must be
    // committed at once: it doesn't hold these two back.
    host.cache = true;

    dados->Dominio.open();
    dados->Dominio.append();
    setText(dados->Dominio, "CAMPO", QStringLiteral("CPF"));
    dados->Dominio.post();
    // TAMANHO is not set by the test, so the 12 must be filled in during the insert.
    EXPECT_EQ(committed(QStringLiteral("SELECT TAMANHO FROM DOMINIOCAMPO WHERE CAMPO = 'CPF'")).toInt(), 12);
    EXPECT_EQ(text(dados->Dominio, "CAMPO"), QStringLiteral("CPF"));
    dados->Dominio.remove();
    EXPECT_EQ(committed(QStringLiteral("SELECT COUNT(*) FROM DOMINIOCAMPO")).toInt(), 0);

    dados->MenuOrigem.open();
    dados->MenuOrigem.append();
    setText(dados->MenuOrigem, "ITEM", QStringLiteral("Clientes"));
    dados->MenuOrigem.post();
    EXPECT_EQ(committedInApplication(QStringLiteral("SELECT ITEM || ' ' || USER1 || ' ' || IP1 FROM MENU")).toString(),
              QStringLiteral("Clientes 5 10.0.0.9"));
    EXPECT_EQ(text(dados->MenuOrigem, "ID"), QStringLiteral("1"));
}

TEST_F(DadosTest, WithCacheFieldEditsStayInTheClientUntilGravarTudo)
{
    // Must come before openDesigner, or Campos would open without cached updates and the assertion
    // below would fail.
    host.cache = true;
    openDesigner();
    ASSERT_TRUE(dados->Campos.cachedUpdates());
    for (const char *campo : {"ID", "NOME"}) {
        ASSERT_TRUE(dados->Campos.locate(QStringLiteral("CAMPO"), QString::fromLatin1(campo)));
        dados->Campos.edit();
        setText(dados->Campos, "TITULO", QStringLiteral("Título de %1").arg(campo));
        dados->Campos.post();
    }
    dados->Campos.append();
    setText(dados->Campos, "CAMPO", QStringLiteral("EMAIL"));
    dados->Campos.post();
    dados->Paginas.edit();
    setText(dados->Paginas, "TITULO", QStringLiteral("Clientes ativos"));
    dados->Paginas.post();

    // COUNT(TITULO) skips NULL, so 0 means that neither title has arrived. COUNT(*) is still 2, so
    // the appended EMAIL row is missing as well.
    EXPECT_EQ(committed(QStringLiteral("SELECT COUNT(TITULO) FROM CAMPOS")).toInt(), 0);
    EXPECT_EQ(committed(QStringLiteral("SELECT COUNT(*) FROM CAMPOS")).toInt(), 2);
    EXPECT_EQ(committed(QStringLiteral("SELECT TITULO FROM PAGINAS")).toString(), QStringLiteral("Clientes"));

    dados->GravarTudo();

    // LIST skips NULL, so the EMAIL row, which has no title, adds nothing. The ordered subquery
    // sets the order of the joined titles.
    EXPECT_EQ(committed(QStringLiteral("SELECT LIST(TITULO, '|') FROM (SELECT TITULO FROM CAMPOS ORDER BY INDICE)")).toString(),
              QStringLiteral("Título de ID|Título de NOME"));
    // After the write, the inserted row must have an INDICE other than 999999 both in the table
    // and in the dataset, which still stands on that row.
    EXPECT_EQ(committed(QStringLiteral("SELECT COUNT(*) FROM CAMPOS WHERE CAMPO = 'EMAIL' AND INDICE <> 999999")).toInt(), 1);
    EXPECT_EQ(committed(QStringLiteral("SELECT TITULO FROM PAGINAS")).toString(), QStringLiteral("Clientes ativos"));
    EXPECT_EQ(text(dados->Campos, "CAMPO"), QStringLiteral("EMAIL"));
    EXPECT_NE(text(dados->Campos, "INDICE"), QStringLiteral("999999"));
    EXPECT_FALSE(dados->Campos.updatesPending());
}

TEST_F(DadosTest, GravarTudoCommitsWhatWasPostedWhileCacheWasTicked)
{
    openDesigner();
    // Set after the open this time, so Campos does not cache. Its post still isn't committed while
    // cache is on: the count stays 0 until GravarTudo makes it 1.
    host.cache = true;
    ASSERT_FALSE(dados->Campos.cachedUpdates());
    dados->Campos.edit();
    setText(dados->Campos, "TITULO", QStringLiteral("escrito"));
    dados->Campos.post();
    EXPECT_EQ(committed(QStringLiteral("SELECT COUNT(TITULO) FROM CAMPOS")).toInt(), 0);

    dados->GravarTudo();
    EXPECT_EQ(committed(QStringLiteral("SELECT COUNT(TITULO) FROM CAMPOS")).toInt(), 1);
}

TEST_F(DadosTest, GravarTudoReturnsToTheUsersLastProjectAfterWritingProjects)
{
    // The project is inserted with key 0 but is found under 2 further down, so the database gives
    // out the key itself.
    seed(QStringLiteral("INSERT INTO PROJETO (PROJETO, NOME) VALUES (0, 'Oficina');\n"
                        "INSERT INTO PROJETO_USUARIO (ID, PROJETO, USUARIO) VALUES (0, 2, 1);\n"));
    host.cache = true;
    dados->Usuarios.open();
    // Projeto is put in cached mode by hand before the designer opens, so that its edit waits for
    // GravarTudo.
    dados->Projeto.setCachedUpdates(true);
    openDesigner();
    ASSERT_EQ(text(dados->Projeto, "PROJETO"), QStringLiteral("2"));
    dados->Projeto.edit();
    setText(dados->Projeto, "NOME", QStringLiteral("Oficina 2"));
    dados->Projeto.post();
    EXPECT_EQ(committed(QStringLiteral("SELECT NOME FROM PROJETO WHERE PROJETO = 2")).toString(), QStringLiteral("Oficina"));

    dados->GravarTudo();
    EXPECT_EQ(committed(QStringLiteral("SELECT NOME FROM PROJETO WHERE PROJETO = 2")).toString(), QStringLiteral("Oficina 2"));
    // The current project goes from 2 back to 1, so a caller can't count on Projeto still standing
    // on the row it edited.
    EXPECT_EQ(text(dados->Projeto, "PROJETO"), QStringLiteral("1"));
}

TEST_F(DadosTest, WithCacheClosingTheFieldsAsksWhetherToWriteTheEdits)
{
    const QString question = QStringLiteral("Existem alterações não gravadas nos campos. Gravar agora?");
    for (const bool gravar : {false, true}) {
        SCOPED_TRACE(gravar ? "Sim" : "Não");
        host.cache = true;
        openDesigner();
        ASSERT_NO_FATAL_FAILURE(retitle(dados->Campos, QStringLiteral("ID"), QStringLiteral("Código")));
        // Leaves a second edit open on purpose, on top of the posted one. Closing must include it:
        // after a yes the stored title is "Código do cliente", not the earlier "Código".
        dados->Campos.edit();
        setText(dados->Campos, "TITULO", QStringLiteral("Código do cliente"));
        // The answer has to be queued before close, because close asks the question.
        ui.answerConfirm(gravar);
        dados->Campos.close();

        // After a no the title stays NULL in the table, which reads as an empty string and so
        // equals QString().
        const QString kept = gravar ? QStringLiteral("Código do cliente") : QString();
        EXPECT_EQ(messages().constLast(), (ScriptedUserInterface::Shown{ScriptedUserInterface::Kind::Confirm, question}));
        EXPECT_EQ(committed(QStringLiteral("SELECT TITULO FROM CAMPOS WHERE CAMPO = 'ID'")).toString(), kept);
        // Opening again shows that a refused edit is really dropped and doesn't come back from the
        // client's cache.
        dados->Campos.open();
        ASSERT_TRUE(dados->Campos.locate(QStringLiteral("CAMPO"), QStringLiteral("ID")));
        EXPECT_EQ(text(dados->Campos, "TITULO"), kept);
        dados->Campos.close();
        // Clears the title that the yes pass wrote, so that no pass leaves a value behind for
        // later steps.
        seed(QStringLiteral("UPDATE CAMPOS SET TITULO = NULL;\n"));
    }
    // With no edits pending, close must not ask, so the number of messages stays the same.
    const qsizetype asked = messages().size();
    host.cache = true;
    openDesigner();
    dados->Campos.close();
    EXPECT_EQ(messages().size(), asked) << "nothing pending, nothing asked";
}

TEST_F(DadosTest, APostAfterCacheIsUntickedWritesTheCachedEditsToo)
{
    host.cache = true;
    openDesigner();
    ASSERT_NO_FATAL_FAILURE(retitle(dados->Campos, QStringLiteral("ID"), QStringLiteral("Código")));

    // The title cached for ID is still pending here. The next post, made for NOME, must write
    // both, so the query returns "Código|Nome".
    host.cache = false;
    ASSERT_NO_FATAL_FAILURE(retitle(dados->Campos, QStringLiteral("NOME"), QStringLiteral("Nome")));

    EXPECT_EQ(committed(QStringLiteral("SELECT LIST(TITULO, '|') FROM (SELECT TITULO FROM CAMPOS ORDER BY INDICE)")).toString(),
              QStringLiteral("Código|Nome"));
    EXPECT_EQ(text(dados->Campos, "CAMPO"), QStringLiteral("NOME"));
    // Campos has left cached mode as part of that post, while the row just posted stays current.
    EXPECT_FALSE(dados->Campos.cachedUpdates());
}

} // namespace
