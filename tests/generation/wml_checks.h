#pragma once

#include <QString>
#include <QStringList>

namespace pelmora::db {
class Connection;
}

// The checks of a WML deck: xmllint's well-formedness check (no network), then the WAP gateway's
// compiler, whose warnings count as problems but for the markup the pages keep on purpose (font,
// bgcolor, color). The problems, one a line; empty when the deck passes both.
QString wmlProblems(const QString &path);

// The text a deck that an ASP page prints would hold: the page's markup with its server blocks left
// out. Good enough to check the fixed markup around the blocks.
QString markupOutsideBlocks(const QString &aspText);

// Each statement prepared on the connection (nothing is run); the ones the server rejected with its
// message, or that there were none.
QString prepareStatements(const QStringList &statements, pelmora::db::Connection &connection);

// The SQL statements of an ASP page (the texts given to sql and to a command's CommandText), their
// VBScript quotes undone, prepared on the connection; the ones the server rejected with its message.
QString prepareAspStatements(const QString &aspText, pelmora::db::Connection &connection);
