#pragma once

#include "db/Connection.h"
#include "generation/support/GenerationContext.h"
#include "repository/Dados.h"
#include "shell/Controls.h"

#include "support/ScriptedUserInterface.h"
#include "support/TempDir.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QVariant>

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <utility>

inline void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}

// A column value of a seeded row: text (quoted for SQL), a number, or null.
using Coluna = std::pair<QString, QVariant>;

// A repository in a temporary folder with one PHP project whose output folder <temp>/Site holds the
// folder cadastros, and
// the writers' context over it: the data module, an output memo, a scripted user interface and a
// program folder <temp>/programa.
//
// Seeded: project 1 (CAMINHO <temp>/Site), system 1, page 1 "Clientes d'Ouro" (NOMEARQUIVO
// "Clientes", TABELAPADRAO "CLIENTE", CAMINHO "Cadastros", CONTROLEACESSO "Cadastro de Clientes")
// with one JavaScript function "Valida.JS"; its tables 1 "CLIENTE" (master; STRINGSQL with the
// condition A.ATIVO='S' and ORDER BY A.NOME; 10 rows a page) and the details 2 "ITEM" and
// 3 "ENDERECO". The field rows of each table are added by the test (addField) before openPage().
class GenerationTest : public testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Runs statements (";" at line ends) on the repository and commits them.
    void seed(const QString &script);
    // Updates the columns of one repository row.
    void update(const QString &table, const QString &key, int id, const QList<Coluna> &columns);
    // A field row of the table; LINHA follows the order of the calls, and unless given, MARCADO,
    // MARCADO1 and VISIVEL are "S".
    void addField(int table, const QString &campo, const QString &tipo, const QList<Coluna> &columns = {});
    // The customer page's usual fields: ID (key), NOME (required, width 3), NASCIMENTO, CPF,
    // CIDADE (a LISTA on CIDADE.NOME, not visible), ATIVO (ONOFF), FOTO, CADASTRO (TIMESTAMP, not
    // listed), OBS (line 999), CAMPOHASH and a VIRTUAL text with the default "Ver"; ITEM gets ID,
    // CLIENTE (the link), DESCRICAO and QUANTIDADE; ENDERECO gets ID, CLIENTE (the link, hidden)
    // and CIDADE (a LISTA).
    void addCustomerFields();
    // Opens the rows as the designer does, on page 1 and its master table; Campos follows Tabelas.
    void openPage();

    QString sitePath() const { return dir.file(QStringLiteral("Site")); }
    QString siteFile(const QString &relative) const { return sitePath() + u'/' + relative; }
    QString programPath() const { return dir.file(QStringLiteral("programa")); }
    QList<ScriptedUserInterface::Shown> messages() const { return ui.shown(); }

    TempDir dir;
    ScriptedUserInterface ui;
    std::unique_ptr<pelmora::repository::Dados> dados;
    pelmora::shell::Memo memo {QStringLiteral("Memoasp")};
    std::unique_ptr<pelmora::generation::GenerationContext> context;
    pelmora::db::Connection observer;

private:
    int m_line = 0;
};

inline ScriptedUserInterface::Shown plain(const QString &text)
{
    return {ScriptedUserInterface::Kind::Plain, text};
}

// A file's bytes, and its text after the UTF-8 byte-order mark (which it must start with).
QByteArray fileBytes(const QString &path);
QString phpText(const QString &path);

// The PHP files below the folder, relative to it, sorted.
QStringList phpFilesBelow(const QString &folder);

// php -l over the file: empty when the syntax is valid, else what php said.
QString phpLintErrors(const QString &path);
