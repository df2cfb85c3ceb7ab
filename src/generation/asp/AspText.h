#pragma once

#include <QString>
#include <QStringList>

// The texts every classic ASP writer shares: design values made safe for the place they land in
// and the connection strings of the generated site.
namespace pelmora::generation::asp {

// A VBScript string literal: " doubled, line breaks joined with vbCrLf.
QString vb(const QString &text);
// HTML text or a quoted attribute value.
QString html(const QString &text);
// The same in a template of the classic pages: its braces too as references, so that a design value
// cannot become a placeholder the template engine fills.
QString htmlDeModelo(const QString &text);

// The VBScript function NumeroInteiro(valor) the pages check a numeric key with before binding it:
// digits only, at most 18 of them.
QString rotinaNumeroInteiro();

// The VBScript lines that set `timestamp` to the server's date and time as yyyy-mm-dd hh:mm:ss.
QString carimboDeTempo();

// An ODBC attribute value as it must stand in a connection string: braced (with "}" doubled) when
// it holds ";", "{" or "}", so that a password can neither cut the string nor add attributes.
QString valorOdbc(const QString &valor);

// How the pieces of a connection string are spaced: the common files join them tightly, the picture
// streamer and the chart page put a blank after each ";".
enum class Espacamento { Junto, Espacado };

// "DRIVER=Firebird/InterBase(r) driver;UID=<usuario>;PWD=<senha>;DBNAME=<banco>;", the values as
// given (each through valorOdbc); `antesDoBanco` goes between "DBNAME=" and the database.
QString conexaoFirebird(const QString &usuario, const QString &senha, const QString &banco,
                        Espacamento espacamento = Espacamento::Junto, const QString &antesDoBanco = QString());

} // namespace pelmora::generation::asp

namespace pelmora::generation {
struct GenerationContext;
class LineBuffer;
}
namespace pelmora::shell {
class Memo;
}

namespace pelmora::generation::asp {

// Saves the lines as <Projeto.CAMINHO>\<nome> (the name as stored), Windows-1252 with CR LF,
// replacing the file. A failure throws GenerationError.
void gravaNoProjeto(GenerationContext &context, const QString &nome, const LineBuffer &texto);

// The path of <Projeto.CAMINHO>\<nome>.
QString noProjeto(GenerationContext &context, const QString &nome);

// The window's member of that name, registered when the window has none (std::logic_error
// without a window).
template<typename T> T &membro(GenerationContext &context, const QString &nome);

// The text goes to the memo, and what the memo then holds is saved as gravaNoProjeto does.
void gravaPeloMemo(GenerationContext &context, shell::Memo &memo, const QString &nome, const LineBuffer &texto);

// The folder of <Projeto.CAMINHO>\<arquivo> must be there already: when it is missing, a message names
// the file and the folder and the command stops.
void exigePasta(GenerationContext &context, const QString &arquivo);

// Shows the refusal of the file for the names that cannot be SQL or VBScript names; true when
// there were any, and the file is then not written.
bool recusa(GenerationContext &context, const QString &arquivo, const QStringList &nomes);

} // namespace pelmora::generation::asp
