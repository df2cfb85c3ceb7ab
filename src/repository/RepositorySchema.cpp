/*
 * Turns SQL script text into statements, runs them one by one, and builds or widens Firebird
 * databases with them. A script travels from a Qt resource through splitSqlScript(), where
 * ScriptSplitter cuts it up, to runSqlScript(), which executes and commits the parts on the
 * connection's default transaction. createDatabaseFromScript() wraps that run in the life of a new
 * database, from creation to close or drop. upgradeRepository() takes no script: it compares
 * stored column widths with a fixed list and alters the columns that fall short.
 */
#include "RepositorySchema.h"

#include "db/Connection.h"
#include "db/DirectStatement.h"
#include "db/Error.h"

#include <QFile>
#include <QRegularExpression>

#include <optional>

namespace pelmora::repository {

namespace {

QString readResource(const QString &path)
{
    QFile file(path);
    // Failing here keeps a missing resource from passing as an empty script, which would run no
    // statement and report no error.
    if (!file.open(QIODevice::ReadOnly))
        throw db::Error(QStringLiteral("Script não encontrado: %1").arg(path));
    return QString::fromUtf8(file.readAll());
}

// The new terminator when the statement is "SET TERM <terminator>".
std::optional<QString> setTermArgument(const QString &statement)
{
    // The whole statement has to match, with one argument free of spaces. For "SET TERM ^ ;" the
    // splitter has already cut off the old ";", so the text tested is "SET TERM ^" and the capture
    // is "^".
    static const QRegularExpression pattern(QStringLiteral("^SET\\s+TERM\\s+(\\S+)$"),
                                            QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = pattern.match(statement);
    if (!match.hasMatch())
        return std::nullopt;
    return match.captured(1);
}

// Walks a script one character at a time, keeping track of quotes and comments.
class ScriptSplitter
{
public:
    explicit ScriptSplitter(const QString &script) : m_script(script) {}

    QList<ScriptStatement> split()
    {
        while (m_pos < m_script.size()) {
            // Comments and quotes are tested before the terminator, so a ";" inside 'a;b' or
            // inside a comment doesn't end the statement.
            if (at(u"--"))
                skipLineComment();
            else if (at(u"/*"))
                skipBlockComment();
            else if (m_script[m_pos] == u'\'' || m_script[m_pos] == u'"')
                copyQuoted();
            else if (at(m_terminator)) {
                m_pos += m_terminator.size();
                finishStatement();
            } else
                copy(1);
        }
        // The last statement may lack a terminator; what is left in m_current is finished here,
        // and a blank rest is ignored.
        finishStatement();
        return m_statements;
    }

private:
    bool at(QStringView text) const { return QStringView(m_script).sliced(m_pos).startsWith(text); }

    void copy(qsizetype count)
    {
        for (qsizetype end = m_pos + count; m_pos < end; ++m_pos) {
            const QChar c = m_script[m_pos];
            // Leading blanks don't start a statement. For "\n\nSELECT 1;" m_line is already 3 when
            // the "S" arrives, so m_startLine becomes 3.
            if (!m_started && !c.isSpace()) {
                m_started = true;
                m_startLine = m_line;
            }
            if (c == u'\n')
                ++m_line;
            m_current += c;
        }
    }

    // Drops the text but still counts its line breaks, so statements after a long comment keep
    // their right line numbers.
    void skip(qsizetype count)
    {
        for (qsizetype end = m_pos + count; m_pos < end; ++m_pos)
            if (m_script[m_pos] == u'\n')
                ++m_line;
    }

    void skipLineComment()
    {
        const qsizetype end = m_script.indexOf(u'\n', m_pos);
        skip((end < 0 ? m_script.size() : end) - m_pos);
    }

    void skipBlockComment()
    {
        const qsizetype end = m_script.indexOf(QStringLiteral("*/"), m_pos + 2);
        skip((end < 0 ? m_script.size() : end + 2) - m_pos);
        // A comment separates the words around it.
        if (m_started)
            m_current += u' ';
    }

    // A quoted text or name, up to its closing quote; a doubled quote is read as two quoted parts.
    void copyQuoted()
    {
        const QChar quote = m_script[m_pos];
        // In 'it''s' the first call copies 'it' and the next copies 's', which together give the
        // text back unchanged. Without a closing quote the rest of the script is copied.
        const qsizetype end = m_script.indexOf(quote, m_pos + 1);
        copy((end < 0 ? m_script.size() : end + 1) - m_pos);
    }

    void finishStatement()
    {
        const QString text = m_current.trimmed();
        m_current.clear();
        m_started = false;
        if (text.isEmpty())
            return;
        // SET TERM is obeyed here and never reaches the server; the new terminator holds from the
        // next character on.
        if (const std::optional<QString> terminator = setTermArgument(text))
            m_terminator = *terminator;
        else
            m_statements.append({text, m_startLine});
    }

    // Held by reference, so the script must outlive the splitter.
    const QString &m_script;
    qsizetype m_pos = 0;
    int m_line = 1;
    QString m_terminator = QStringLiteral(";");
    QString m_current;
    bool m_started = false;
    int m_startLine = 0;
    QList<ScriptStatement> m_statements;
};

} // namespace

QList<ScriptStatement> splitSqlScript(const QString &script)
{
    return ScriptSplitter(script).split();
}

QString repositoryScript()
{
    return readResource(QStringLiteral(":/pelmora/repository/sql/repository.sql"));
}

QString applicationMenuScript()
{
    return readResource(QStringLiteral(":/pelmora/repository/sql/application_menu.sql"));
}

void runSqlScript(db::Connection &connection, const QString &script)
{
    db::Transaction &transaction = connection.defaultTransaction();
    db::DirectStatement statement(connection, &transaction);
    for (const ScriptStatement &part : splitSqlScript(script)) {
        try {
            statement.setSql(part.text);
            statement.execQuery();
            transaction.commit();
        } catch (const db::Error &error) {
            // The rollback ends the failed work before the error leaves; it is skipped when no
            // transaction is active.
            if (transaction.inTransaction())
                transaction.rollback();
            // The three texts go into one arg() call, which fills the places in a single pass, so
            // a "%2" inside the server's message or the statement stays as it is.
            throw db::Error(QStringLiteral("%1\nComando da linha %2 do script:\n%3")
                                .arg(error.message(), QString::number(part.line), part.text),
                            error.sqlCode(), error.gdsCode());
        }
    }
}

void createDatabaseFromScript(const QString &databasePath, const QString &script)
{
    db::Connection connection;
    connection.setDatabaseName(databasePath);
    connection.setParams({QStringLiteral("user_name=SYSDBA"), QStringLiteral("password=")});
    connection.setSqlDialect(3);
    connection.setCharacterSet(QStringLiteral("UTF8"));
    // Creation stands outside the try block: if it fails, dropDatabase() isn't reached and a file
    // already at that path isn't dropped.
    connection.createDatabase();
    try {
        runSqlScript(connection, script);
    } catch (const db::Error &) {
        connection.dropDatabase();
        throw;
    }
    connection.close();
}

void upgradeRepository(db::Connection &connection)
{
    struct Widened
    {
        QString table;
        QString column;
        int width;
    };
    static const QList<Widened> widened = {{QStringLiteral("PROJETO"), QStringLiteral("SENHA"), 255},
                                           {QStringLiteral("PROJETO"), QStringLiteral("SENHAFTP"), 255}};
    db::Transaction &transaction = connection.defaultTransaction();
    db::DirectStatement statement(connection, &transaction);
    for (const Widened &column : widened) {
        statement.setSql(QStringLiteral("SELECT F.RDB$CHARACTER_LENGTH FROM RDB$RELATION_FIELDS R "
                                        "JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = R.RDB$FIELD_SOURCE "
                                        "WHERE R.RDB$RELATION_NAME = '%1' AND R.RDB$FIELD_NAME = '%2'")
                             .arg(column.table, column.column));
        statement.execQuery();
        // A column the system tables don't list gives no row and is left alone. A width of 20 is
        // below 255 and leads to the ALTER; once it is 255 the test fails, so running the upgrade
        // again changes nothing.
        const bool narrower = statement.next() && statement.value(0).toInt() < column.width;
        // The cursor is closed before the same statement object takes the ALTER text.
        statement.close();
        if (narrower) {
            statement.setSql(QStringLiteral("ALTER TABLE %1 ALTER COLUMN %2 TYPE VARCHAR(%3)")
                                 .arg(column.table, column.column)
                                 .arg(column.width));
            statement.execQuery();
        }
        // Commits after a plain read too, so each column starts with a fresh transaction.
        transaction.commit();
    }
}

void createRepository(const QString &databasePath)
{
    createDatabaseFromScript(databasePath, repositoryScript());
}

void createApplicationMenuDatabase(const QString &databasePath)
{
    createDatabaseFromScript(databasePath, applicationMenuScript());
}

} // namespace pelmora::repository
