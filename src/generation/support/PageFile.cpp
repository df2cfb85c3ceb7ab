/*
 * Saves the generated pages and the project's JavaScript files. A writer gets a PageFile for the
 * current page and normally calls write, which makes the folder, passes the text through the memo
 * and saves the memo's lines. Failures on that path become messages and a false result, while
 * saveUnguarded and GravaArquivosJavaScript let GenerationError reach the caller.
 */
#include "generation/support/PageFile.h"

#include "generation/support/GenerationContext.h"
#include "generation/support/GenerationError.h"
#include "generation/support/LineBuffer.h"
#include "generation/support/OutputFolder.h"
#include "repository/Dados.h"
#include "shell/Controls.h"

#include <QDir>
#include <QFileInfo>

namespace pelmora::generation {

using namespace Qt::StringLiterals;

void createOneLevel(GenerationContext &context, const QString &folder, const QString &shownAs)
{
    // mkdir makes a single level, so a missing parent folder ends in the message too.
    if (!QFileInfo(folder).isDir() && !QDir().mkdir(folder))
        context.mensagem(DiretorioNaoCriado + shownAs);
}

// The paths are worked out here once; moving to another Paginas row later does not change an
// existing PageFile. Both a blank project folder and a refused name throw inside the try and end
// in nullopt, which the caller must test.
std::optional<PageFile> PageFile::forCurrentPage(GenerationContext &context, FileEncoding encoding)
{
    const db::Dataset &paginas = context.dados.Paginas;
    try {
        const OutputFolder output(texto(context.dados.Projeto, u"CAMINHO"_s));
        return PageFile(output.path(),
                        output.below({texto(paginas, u"CAMINHO"_s), texto(paginas, u"TABELAPADRAO"_s)},
                                     LetterCase::Lower),
                        encoding);
    } catch (const GenerationError &refused) {
        context.mensagem(refused.message());
        return std::nullopt;
    }
}

void PageFile::createFolder(GenerationContext &context) const
{
    if (QFileInfo(m_folder).isDir())
        return;
    // mkpath would create the project's folder as well, so its absence has to be caught first.
    if (!QFileInfo(m_project).isDir()) {
        context.mensagem(DiretorioNaoCriado + QDir::toNativeSeparators(m_project));
        return;
    }
    if (!QDir(m_project).mkpath(QDir(m_project).relativeFilePath(m_folder)))
        context.mensagem(DiretorioNaoCriado + QDir::toNativeSeparators(m_folder));
}

QString PageFile::filePath(const QString &fileName) const
{
    // The page folder acts as the base here, so a file name cannot climb even to its parent within
    // the project.
    return OutputFolder(m_folder).below({fileName}, LetterCase::Lower);
}

bool PageFile::save(GenerationContext &context, const QString &fileName, const QStringList &lines,
                    const QString &failureMessage) const
{
    // Two separate try blocks keep the messages apart: a refused name shows its own reason, a
    // failed write shows the text supplied by the calling writer.
    QString path;
    try {
        path = filePath(fileName);
    } catch (const GenerationError &refused) {
        context.mensagem(refused.message());
        return false;
    }
    try {
        saveLines(path, lines, m_encoding);
        return true;
    } catch (const GenerationError &) {
        context.mensagem(failureMessage);
        return false;
    }
}

bool PageFile::write(GenerationContext &context, const QString &fileName, const LineBuffer &text,
                     const QString &failureMessage) const
{
    // A failure here does not stop the save, so the user may see two messages, one for the folder
    // and one for the file.
    createFolder(context);
    return save(context, fileName, passaPeloMemo(context, text), failureMessage);
}

void PageFile::saveUnguarded(const QString &fileName, const QStringList &lines) const
{
    saveLines(filePath(fileName), lines, m_encoding);
}

QStringList passaPeloMemo(GenerationContext &context, const LineBuffer &text)
{
    // Clearing first keeps the previous page's lines out of this file, because what is returned is
    // the memo's whole content.
    context.Memoasp.clear();
    for (const QString &line : text.lines())
        context.Memoasp.append(line);
    return context.Memoasp.lines();
}

// The loop moves the JavaScript cursor and leaves it past the last row. An exception stops it
// midway, with the files of earlier rows already written. Without rows, just the folder is made.
void GravaArquivosJavaScript(GenerationContext &context)
{
    repository::Dados &dados = context.dados;
    const OutputFolder output(texto(dados.Projeto, u"CAMINHO"_s));
    createOneLevel(context, output.below({u"JAVASCRIPT"_s}, LetterCase::Lower),
                   QDir::toNativeSeparators(output.path()) + u"\\JAVASCRIPT"_s);
    db::Dataset &javaScript = dados.JavaScript;
    for (javaScript.first(); !javaScript.eof(); javaScript.next()) {
        // An ARQUIVO of Menu.JS gives javascript/menu.js below the project's folder.
        const QString path = output.below({u"JAVASCRIPT"_s, texto(javaScript, u"ARQUIVO"_s)}, LetterCase::Lower);
        saveLines(path, LineBuffer::fromText(texto(javaScript, u"EXIBEFUNCAO"_s)).lines(), FileEncoding::Utf8WithBom);
    }
}

} // namespace pelmora::generation
