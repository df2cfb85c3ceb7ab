/*
 * Starts the data module and window over a new repository and adds users by plain SQL, so that the
 * tests don't depend on the user administration for their starting data. AllRights gives both the
 * column names and the order of the 'S' and 'N' values in the INSERT.
 */
#include "users_fixture.h"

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
    WindowFixture::SetUp();
    // A fatal failure inside start() ends only that function; the macro stops here too, before asp
    // is used. The window pointer is borrowed, and asp keeps ownership.
    ASSERT_NO_FATAL_FAILURE(start());
    window = asp.get();
}

int RepositoryTest::addUser(const QString &nome, const QString &senha, const QString &ativo,
                            const QStringList &direitos)
{
    QStringList rights;
    for (const QString &right : AllRights)
        rights.append(direitos.contains(right) ? QStringLiteral("'S'") : QStringLiteral("'N'"));
    // The arg() call with several texts fills its markers in one pass, so a % inside a password
    // hash is not taken for a marker. The ID goes in as 0 and the real one is read back as the
    // highest, which relies on new IDs rising.
    seed(QStringLiteral("INSERT INTO USUARIOS (ID, NOME, SENHA, ATIVO, CIDADE, BAIRRO, CPF, NASCIMENTO, %1) "
                        "VALUES (0, '%2', '%3', '%4', 'Recife', 'Centro', '12345678901', '1990-01-01', %5);\n")
             .arg(AllRights.join(QStringLiteral(", ")), nome, senha, ativo,
                  rights.join(QStringLiteral(", "))));
    return committed(QStringLiteral("SELECT MAX(ID) FROM USUARIOS")).toInt();
}

void RepositoryTest::writeUserIni(const QString &text)
{
    writeFile(dir.file(QStringLiteral("user.ini")), text);
}
