#pragma once

#include <QString>
#include <QStringList>

// Classic ASP pages checked without a web server: the page and its includes become one VBScript
// program that Wine's console script host (cscript) compiles and runs, with stubs of our own for
// Request, Response, Session, Server, ADODB and the mail object, and AscW, which Wine's engine
// lacks (for the Windows-1252 text a page holds). The engine is not Microsoft's:
// passing is evidence that the page parses and behaves, not proof.
namespace aspshim {

// Whether the test services made a Wine prefix (PELMORA_TEST_WINEPREFIX).
bool available();

struct Translation
{
    QString script; // the VBScript program, empty when `error` is set
    QString error;  // an unbalanced "<% %>", a missing or twice-included file, a name declared twice
};

// The page `page` (relative to the site folder) with its includes resolved: FILE relative to the
// including file, virtual relative to the site. Names are matched without regard to letter case,
// as the Windows server does. Page text becomes Response.Write, "<%=" its expression.
Translation translate(const QString &site, const QString &page);

// A stand-alone .asp, .inc or .vbs text checked for syntax: empty when the engine compiled it, else
// why not (the parser's message when it gave one).
QString compileErrors(const QString &site, const QString &page);

struct Run
{
    QString response; // everything the page wrote; a redirect is noted as "REDIRECT:<url>"
    // "OPEN:<connection>"; "SQL:<statement>", then "BIND:<value>" for each bound value ("NULL:" for a null);
    // "SESSION:<name>=<value>" for each session value set; "MAIL:<to>|<subject>|<body>"
    QStringList log;
    QString error;    // a translation or script failure
};

// Runs the page with the request set up by `setup`: VBScript lines calling the stubs
// (ShimQuery "name", "value"; ShimForm ...; ShimSession ...; ShimServerVar ...; ShimAnswer columns, rows).
Run run(const QString &site, const QString &page, const QString &setup = QString());

} // namespace aspshim
