/*
 * Turns design values into text that can stand in VBScript, HTML or a connection string, and gives
 * the page writers their common way to save. File names resolve against the project's CAMINHO
 * column, and the writers end in one save with the same encoding. The memo route puts the lines
 * into a control first and saves what the control returns. Folder and name checks are separate
 * calls that a writer makes before saving.
 */
#include "generation/asp/AspText.h"

#include "generation/asp/ArquivosSuporte.h"
#include "generation/support/GenerationContext.h"
#include "generation/support/LineBuffer.h"
#include "generation/support/OutputFolder.h"
#include "generation/support/Quoting.h"
#include "generation/support/Refusals.h"
#include "repository/Dados.h"
#include "shell/ControlRegistry.h"
#include "shell/Controls.h"
#include "shell/SilentStop.h"

#include <QDir>
#include <QFileInfo>

#include <stdexcept>

namespace pelmora::generation::asp {

using namespace Qt::StringLiterals;

QString vb(const QString &text)
{
    return quoting(QuotedAs::VbString).quoted(text);
}

QString html(const QString &text)
{
    return quoting(QuotedAs::Html).quoted(text);
}

QString rotinaNumeroInteiro()
{
    // An empty text gives False, and one wrong character is enough to reject the rest. Eighteen
    // digits always fit a signed 64-bit integer, while nineteen may not.
    return uR"asp(Function NumeroInteiro(valor)
  Dim i
  NumeroInteiro = Len(valor) > 0 And Len(valor) <= 18
  For i = 1 To Len(valor)
    If InStr("0123456789", Mid(valor, i, 1)) = 0 Then NumeroInteiro = False
  Next
End Function)asp"_s;
}

QString carimboDeTempo()
{
    // Right("0" & n, 2) pads to two digits: 3 gives "03", and 12 gives "012", cut to "12". Now is
    // read once, so all the parts belong to the same moment.
    return u"agora = Now\r\n"
           "timestamp = Year(agora) & \"-\" & Right(\"0\" & Month(agora), 2) & \"-\" & Right(\"0\" & Day(agora), 2)"
           " & \" \" & Right(\"0\" & Hour(agora), 2) & \":\" & Right(\"0\" & Minute(agora), 2) & \":\""
           " & Right(\"0\" & Second(agora), 2)"_s;
}

QString htmlDeModelo(const QString &text)
{
    // The braces are replaced after html has run, which would otherwise escape the "&" of the
    // references.
    return html(text).replace(u"{"_s, u"&#123;"_s).replace(u"}"_s, u"&#125;"_s);
}

QString valorOdbc(const QString &valor)
{
    if (!valor.contains(u';') && !valor.contains(u'{') && !valor.contains(u'}'))
        return valor;
    // For example, "a;b}c" becomes "{a;b}}c}".
    return u'{' + QString(valor).replace(u"}"_s, u"}}"_s) + u'}';
}

QString conexaoFirebird(const QString &usuario, const QString &senha, const QString &banco, Espacamento espacamento,
                        const QString &antesDoBanco)
{
    const QString separador = espacamento == Espacamento::Junto ? u";"_s : u"; "_s;
    return u"DRIVER=Firebird/InterBase(r) driver"_s + separador + u"UID="_s + valorOdbc(usuario) + separador
        + u"PWD="_s + valorOdbc(senha) + separador + u"DBNAME="_s + antesDoBanco + valorOdbc(banco) + u";"_s;
}


QString noProjeto(GenerationContext &context, const QString &nome)
{
    return OutputFolder(texto(context.dados.Projeto, u"CAMINHO"_s)).below({nome});
}

void gravaNoProjeto(GenerationContext &context, const QString &nome, const LineBuffer &texto)
{
    saveLines(noProjeto(context, nome), texto.lines(), FileEncoding::Ansi);
}

template<typename T> T &membro(GenerationContext &context, const QString &nome)
{
    if (!context.janela)
        throw std::logic_error("the classic writers need the window's members");
    return context.janela->control<T>(nome);
}

// The template's body is visible only in this source file, so another control type needs its own
// line here or its callers will not link.
template shell::Memo &membro<shell::Memo>(GenerationContext &, const QString &);
template shell::Button &membro<shell::Button>(GenerationContext &, const QString &);
template shell::Edit &membro<shell::Edit>(GenerationContext &, const QString &);

void gravaPeloMemo(GenerationContext &context, shell::Memo &memo, const QString &nome, const LineBuffer &texto)
{
    memo.setLines(texto.lines());
    gravaNoProjeto(context, nome, LineBuffer::fromText(memo.text()));
}

void exigePasta(GenerationContext &context, const QString &arquivo)
{
    // The file name is dropped: for css\footer.css the css folder itself is tested.
    const QString pasta = QFileInfo(noProjeto(context, arquivo)).absolutePath();
    if (!QFileInfo(pasta).isDir()) {
        context.mensagem(pastaFaltando(arquivo, QDir::toNativeSeparators(pasta)));
        shell::silentStop();
    }
}

bool recusa(GenerationContext &context, const QString &arquivo, const QStringList &nomes)
{
    if (nomes.isEmpty())
        return false;
    context.mensagem(recusaNomes(arquivo, nomes));
    return true;
}

} // namespace pelmora::generation::asp
