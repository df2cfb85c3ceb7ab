/*
 * Works out where the current page's PHP files go, makes that folder and writes the files,
 * reporting trouble through context.mensagem. forCurrentPage turns the project and page rows into
 * a folder pair, createFolder makes the page folder below the project's, and save resolves and
 * writes one file at a time. GravaArquivosJavaScript does the same for the project's script rows
 * in one pass. Paths are built through OutputFolder, whose refusals arrive as GenerationError.
 */
#include "generation/support/PhpPageFiles.h"

#include "app/shell/Controls.h"
#include "generation/support/GenerationContext.h"
#include "generation/support/GenerationError.h"
#include "generation/support/LineBuffer.h"
#include "generation/support/OutputFolder.h"
#include "repository/Dados.h"

#include <QDir>
#include <QFileInfo>

namespace pelmora::generation {

using namespace Qt::StringLiterals;

namespace {

// Creates one folder level when it is missing; tells the user when that fails.
void createOneLevel(GenerationContext &context, const QString &folder, const QString &shownAs)
{
    // The isDir test comes first because mkdir also returns false for a folder that already
    // exists. mkdir makes no missing parents.
    if (!QFileInfo(folder).isDir() && !QDir().mkdir(folder))
        context.mensagem(DiretorioNaoCriado + shownAs);
}

} // namespace

std::optional<PhpPageFiles> PhpPageFiles::forCurrentPage(GenerationContext &context)
{
    // Reads the row the Paginas cursor stands on, so the caller must have placed it.
    const db::Dataset &paginas = context.dados.Paginas;
    try {
        const OutputFolder output(texto(context.dados.Projeto, u"CAMINHO"_s));
        return PhpPageFiles(output.path(), output.below({texto(paginas, u"CAMINHO"_s), texto(paginas, u"TABELAPADRAO"_s)},
                                                        LetterCase::Lower));
    } catch (const GenerationError &refused) {
        // A refused path is reported here, so a caller that gets nullopt has only to stop.
        context.mensagem(refused.message());
        return std::nullopt;
    }
}

void PhpPageFiles::createFolder(GenerationContext &context) const
{
    if (QFileInfo(m_folder).isDir())
        return;
    // The project folder itself is never created: when it is missing, the message names it rather
    // than the page folder.
    if (!QFileInfo(m_project).isDir()) {
        context.mensagem(DiretorioNaoCriado + QDir::toNativeSeparators(m_project));
        return;
    }
    // mkpath makes every missing level. With project C:/site and page folder C:/site/a/b it is
    // given "a/b".
    if (!QDir(m_project).mkpath(QDir(m_project).relativeFilePath(m_folder)))
        context.mensagem(DiretorioNaoCriado + QDir::toNativeSeparators(m_folder));
}

// Can throw GenerationError for a refused name; save catches it, a direct caller must do so
// itself.
QString PhpPageFiles::filePath(const QString &fileName) const
{
    return OutputFolder(m_folder).below({fileName}, LetterCase::Lower);
}

bool PhpPageFiles::save(GenerationContext &context, const QString &fileName, const QStringList &lines,
                        const QString &failureMessage) const
{
    QString path;
    // Two separate try blocks keep the messages apart: a refused name shows its own reason, a
    // failed write shows the caller's failureMessage.
    try {
        path = filePath(fileName);
    } catch (const GenerationError &refused) {
        context.mensagem(refused.message());
        return false;
    }
    try {
        saveLines(path, lines, FileEncoding::Utf8WithBom);
        return true;
    } catch (const GenerationError &) {
        context.mensagem(failureMessage);
        return false;
    }
}

QStringList passaPeloMemo(GenerationContext &context, const LineBuffer &text)
{
    context.Memoasp.clear();
    for (const QString &line : text.lines())
        context.Memoasp.append(line);
    return context.Memoasp.lines();
}

// Unlike save, this catches no GenerationError, so the first one ends the pass and reaches the
// caller. The JavaScript cursor is moved, and stands at the end after a full pass.
void GravaArquivosJavaScript(GenerationContext &context)
{
    repository::Dados &dados = context.dados;
    const OutputFolder output(texto(dados.Projeto, u"CAMINHO"_s));
    createOneLevel(context, output.below({u"JAVASCRIPT"_s}, LetterCase::Lower),
                   QDir::toNativeSeparators(output.path()) + u"\\JAVASCRIPT"_s);
    db::Dataset &javaScript = dados.JavaScript;
    for (javaScript.first(); !javaScript.eof(); javaScript.next()) {
        const QString path = output.below({u"JAVASCRIPT"_s, texto(javaScript, u"ARQUIVO"_s)}, LetterCase::Lower);
        saveLines(path, LineBuffer::fromText(texto(javaScript, u"EXIBEFUNCAO"_s)).lines(), FileEncoding::Utf8WithBom);
    }
}

} // namespace pelmora::generation
