#include "generation_fixture.h"
#include "php_site.h"

#include "generation/php/TelaPHP.h"
#include "repository/RepositorySchema.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

using namespace pelmora;
using namespace pelmora::generation;
using namespace Qt::StringLiterals;

namespace {

// The customer page's edit page and record feeds served with the framework stub, over customers
// 1 "Cliente 1", 2 "O'Brien <b>" and item 1 of customer 2.
class TelaSiteTest : public GenerationTest
{
protected:
    void SetUp() override
    {
        GenerationTest::SetUp();
        addCustomerFields();
        openPage();
        php::GeraTelaPHP(*context);

        const QDir framework(QStringLiteral(PELMORA_PHP_FRAMEWORK_DIR));
        for (const QString &file : framework.entryList(QDir::Files))
            ASSERT_TRUE(QFile::copy(framework.filePath(file), siteFile(file))) << file.toStdString();
        const QString database = dir.file(u"APLICACAO.FDB"_s);
        repository::createDatabaseFromScript(
            database,
            u"CREATE TABLE CLIENTE (ID INTEGER NOT NULL PRIMARY KEY, NOME VARCHAR(60), NASCIMENTO DATE, CPF VARCHAR(14), "
            "CIDADE INTEGER, ATIVO CHAR(1), FOTO BLOB, CADASTRO TIMESTAMP, OBS VARCHAR(100), CAMPOHASH VARCHAR(40));\n"
            "CREATE TABLE ITEM (ID INTEGER NOT NULL PRIMARY KEY, CLIENTE INTEGER, DESCRICAO VARCHAR(60), QUANTIDADE INTEGER);\n"
            "INSERT INTO CLIENTE (ID, NOME, ATIVO) VALUES (1, 'Cliente 1', 'S');\n"
            "INSERT INTO CLIENTE (ID, NOME, ATIVO) VALUES (2, 'O''Brien <b>', 'S');\n"
            "INSERT INTO ITEM VALUES (1, 2, 'Açúcar', 3);\n"_s);
        site = std::make_unique<PhpSite>(sitePath(), QList<std::pair<QString, QString>> {
                                                         {u"PELMORA_PHP_DSN"_s, u"firebird:dbname=%1;charset=UTF8"_s.arg(database)}});
        ASSERT_TRUE(site->started()) << site->log().toStdString();
        ASSERT_EQ(site->post(u"/entrar.php"_s, {{u"IDUSUARIO"_s, u"7"_s}, {u"IDSISTEMA"_s, u"1"_s}}).body, QByteArray("ok"));
    }

    void TearDown() override
    {
        site.reset();
        GenerationTest::TearDown();
    }

    QString page(const FormFields &query)
    {
        const HttpAnswer answer = site->get(u"/cadastros/cliente/clientes_tela.php"_s, query);
        const QString body = QString::fromUtf8(answer.body);
        static const QRegularExpression notice(u"(Warning|Notice|Deprecated|Fatal error|Parse error):"_s);
        EXPECT_EQ(answer.status, 200);
        EXPECT_FALSE(notice.match(body).hasMatch()) << body.toStdString();
        return body;
    }

    // The feed's answer after its byte-order mark, which browsers drop before parsing.
    QByteArray feedBody(const QString &id)
    {
        const HttpAnswer answer = site->get(u"/cadastros/cliente/item_tela_js.php"_s, {{u"id"_s, id}});
        EXPECT_EQ(answer.status, 200) << answer.body.toStdString();
        QByteArray body = answer.body;
        if (body.startsWith("\xEF\xBB\xBF"))
            body.remove(0, 3);
        return body;
    }

    QJsonDocument feed(const QString &id)
    {
        const QByteArray body = feedBody(id);
        QJsonParseError error;
        const QJsonDocument document = QJsonDocument::fromJson(body, &error);
        EXPECT_EQ(error.error, QJsonParseError::NoError) << body.toStdString();
        return document;
    }

    std::unique_ptr<PhpSite> site;
};

TEST_F(TelaSiteTest, TheRecordFeedAnswersTheRowOfTheBoundId)
{
    const QJsonObject item = feed(u"1"_s).object();
    EXPECT_EQ(item[u"ID"_s].toVariant().toInt(), 1);
    EXPECT_EQ(item[u"CLIENTE"_s].toVariant().toInt(), 2);
    EXPECT_EQ(item[u"DESCRICAO"_s].toString(), u"Açúcar"_s);
    EXPECT_EQ(item[u"QUANTIDADE"_s].toVariant().toInt(), 3);
    EXPECT_EQ(feedBody(u"999"_s), QByteArray("false"));
}

TEST_F(TelaSiteTest, TheEditPageShowsTheRecordOfItsBoundNumberEscaped)
{
    const QString record = page({{u"atitude"_s, u"2"_s}});
    EXPECT_TRUE(record.contains(u"name='NOME' id='NOME' value='O&#039;Brien &lt;b&gt;'"_s)) << record.toStdString();
    EXPECT_TRUE(record.contains(u"<div class='col-"_s));
    EXPECT_TRUE(record.contains(u"Menu do sistema 1"_s));
    EXPECT_TRUE(record.contains(u"name=\"registro\" value=\"2\""_s));
    EXPECT_FALSE(record.contains(u"Cliente 1"_s));

    // No row: no fields at all. No number: the empty form of a new record, the request value escaped.
    EXPECT_FALSE(page({{u"atitude"_s, u"999"_s}}).contains(u"name='NOME'"_s));
    const QString fresh = page({{u"atitude"_s, u"1 OR 1=1\"><script>"_s}});
    EXPECT_TRUE(fresh.contains(u"name='NOME' id='NOME' value=''"_s));
    EXPECT_TRUE(fresh.contains(u"name=\"registro\" value=\"1 OR 1=1&quot;&gt;&lt;script&gt;\""_s));
    EXPECT_FALSE(fresh.contains(u"Cliente 1"_s));
    EXPECT_TRUE(page({{u"atitude"_s, u"1"_s}, {u"sucesso"_s, u"A"_s}}).contains(u"Gravação realizada com sucesso!"_s));
}

} // namespace
