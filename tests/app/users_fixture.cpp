#include "users_fixture.h"

#include "db/DirectStatement.h"
#include "repository/RepositorySchema.h"

#include <QFile>

using namespace pelmora;

namespace {

const QStringList AllRights = {QStringLiteral("DOMINIO"),  QStringLiteral("LINGUAGENS"),
                               QStringLiteral("MENUJAVASCRIPT"), QStringLiteral("USUARIOS"),
                               QStringLiteral("CONFIGURACAO"),   QStringLiteral("CRIARPAGINA")};

void writeFile(const QString &path, const QString &text)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text.toUtf8());
}

} // namespace

void RepositoryTest::SetUp()
{
    const QString repository = dir.file(QStringLiteral("PROJETOS.FDB"));
    repository::createRepository(repository);
    writeFile(dir.file(QStringLiteral("config.ini")),
              QStringLiteral("[main]\r\nusuario=SYSDBA\r\nsenha=\r\nprojeto=%1\r\n").arg(repository));
    observer.setDatabaseName(repository);
    observer.setParams({QStringLiteral("user_name=SYSDBA"), QStringLiteral("password=")});

    dados = std::make_unique<repository::Dados>(ui, dir.path());
    window = std::make_unique<designer::FirebirdAsp>(
        *dados, ui, designer::FirebirdAsp::Folders {dir.path(), dir.path(), dir.file(QStringLiteral("chave"))});
    repository::IPLocal = QStringLiteral("10.0.0.9");
    repository::VersaoSistema = QStringLiteral("Morvesk-1.4");
}

void RepositoryTest::TearDown()
{
    window.reset();
    dados.reset();
    repository::IPLocal.clear();
    repository::VersaoSistema.clear();
}

int RepositoryTest::addUser(const QString &nome, const QString &senha, const QString &ativo,
                            const QStringList &direitos)
{
    QStringList rights;
    for (const QString &right : AllRights)
        rights.append(direitos.contains(right) ? QStringLiteral("'S'") : QStringLiteral("'N'"));
    seed(QStringLiteral("INSERT INTO USUARIOS (ID, NOME, SENHA, ATIVO, CIDADE, BAIRRO, CPF, NASCIMENTO, %1) "
                        "VALUES (0, '%2', '%3', '%4', 'Recife', 'Centro', '12345678901', '1990-01-01', %5);\n")
             .arg(AllRights.join(QStringLiteral(", ")), nome, senha, ativo,
                  rights.join(QStringLiteral(", "))));
    return committed(QStringLiteral("SELECT MAX(ID) FROM USUARIOS")).toInt();
}

void RepositoryTest::seed(const QString &script)
{
    repository::runSqlScript(observer, script);
}

QVariant RepositoryTest::committed(const QString &sql)
{
    QVariant value;
    {
        db::DirectStatement query(observer);
        query.setSql(sql);
        query.execQuery();
        if (query.next())
            value = query.value(0);
    }
    observer.defaultTransaction().commit();
    return value;
}

void RepositoryTest::writeUserIni(const QString &text)
{
    writeFile(dir.file(QStringLiteral("user.ini")), text);
}
