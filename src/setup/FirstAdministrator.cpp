/*
 * Adds one row to USUARIOS over a connection opened just for this, as SYSDBA with an empty
 * password. The column list is built first and serves twice: its names go into the write-back
 * statement and its values into the appended row. Once the row is posted, the ID it received
 * decides the outcome: 1 is committed, while any other value is rolled back and reported as an
 * exception.
 */
#include "setup/FirstAdministrator.h"

#include "db/Connection.h"
#include "db/Dataset.h"
#include "platform/LocalAddress.h"

#include <QDateTime>

#include <stdexcept>
#include <utility>

namespace pelmora::setup {

namespace {

const QString yes = QStringLiteral("S");

// The row's columns. The columns the user administration requires (CIDADE, BAIRRO, CPF, NASCIMENTO)
// carry placeholders the administrator replaces later.
QList<std::pair<QString, QVariant>> administratorColumns(const QString &passwordHash)
{
    // One clock reading feeds both DATAADMISSAO and DATAUSER1, so the two cannot fall on different
    // days around midnight.
    const QDateTime now = QDateTime::currentDateTime();
    return {
        {QStringLiteral("NOME"), QStringLiteral("Administrador")},
        {QStringLiteral("APELIDO"), QStringLiteral("Administrador")},
        {QStringLiteral("SENHA"), passwordHash},
        {QStringLiteral("CIDADE"), QStringLiteral("Não informada")},
        {QStringLiteral("BAIRRO"), QStringLiteral("Não informado")},
        {QStringLiteral("CPF"), QStringLiteral("00000000000")},
        {QStringLiteral("NASCIMENTO"), QDate(1900, 1, 1)},
        {QStringLiteral("ATIVO"), yes},
        {QStringLiteral("SOLICITASENHA"), QStringLiteral("N")},
        {QStringLiteral("SEGUNDA"), yes},
        {QStringLiteral("TERCA"), yes},
        {QStringLiteral("QUARTA"), yes},
        {QStringLiteral("QUINTA"), yes},
        {QStringLiteral("SEXTA"), yes},
        {QStringLiteral("SABADO"), yes},
        {QStringLiteral("DOMINGO"), yes},
        {QStringLiteral("PERMITELOCALIZAR"), yes},
        {QStringLiteral("LINGUAGENS"), yes},
        {QStringLiteral("CONFIGURACAO"), yes},
        {QStringLiteral("USUARIOS"), yes},
        {QStringLiteral("CRIARPAGINA"), yes},
        {QStringLiteral("MENUJAVASCRIPT"), yes},
        {QStringLiteral("DOMINIO"), yes},
        {QStringLiteral("DATAADMISSAO"), now.date()},
        // User rows carry the user id 1 in their audit stamp.
        {QStringLiteral("USER1"), 1},
        {QStringLiteral("DATAUSER1"), now},
        {QStringLiteral("IP1"), platform::localIpAddress()},
        {QStringLiteral("VERSAO1"), QStringLiteral("Morvesk-1.4")},
    };
}

} // namespace

void createFirstAdministrator(const QString &repositoryPath, const QString &passwordHash)
{
    db::Connection connection;
    connection.setDatabaseName(repositoryPath);
    connection.setParams({QStringLiteral("user_name=SYSDBA"), QStringLiteral("password=")});

    const QList<std::pair<QString, QVariant>> columns = administratorColumns(passwordHash);
    // ID is among the written columns but gets no value from the loop below; it is read back after
    // the post.
    QStringList stored{QStringLiteral("ID")};
    for (const auto &column : columns)
        stored.append(column.first);

    db::Dataset usuarios(connection);
    usuarios.selectSql().setText(QStringLiteral("SELECT * FROM USUARIOS"));
    usuarios.setWriteBack(db::buildWriteBack(QStringLiteral("USUARIOS"), QStringLiteral("ID"), stored));
    usuarios.setKeyField(QStringLiteral("ID"), true);
    usuarios.open();
    usuarios.append();
    for (const auto &[name, value] : columns)
        usuarios.fieldByName(name).setValue(value);
    usuarios.post();

    // USER1 was already written as 1, so the audit stamp names the row itself only if the ID is 1
    // too. If the row received ID 2, the rollback must come before the throw, while the insert is
    // still uncommitted.
    const int id = usuarios.fieldByName(QStringLiteral("ID")).asInteger();
    if (id != 1) {
        connection.defaultTransaction().rollback();
        throw std::runtime_error(QStringLiteral("O repositório já tinha usuários: o administrador recebeu o ID %1.")
                                     .arg(id)
                                     .toStdString());
    }
    connection.defaultTransaction().commit();
    connection.close();
}

} // namespace pelmora::setup
