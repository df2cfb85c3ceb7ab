#pragma once

#include "generation/support/LineBuffer.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <utility>

namespace pelmora::generation {

struct GenerationContext;

// What the five page-set writers show when their page file cannot be saved.
namespace mensagens {
inline const QString ListagemNaoCriada =
    QStringLiteral("Paginá de Listagem não pode ser Criada! Arquivo pode estar protegido (Somente Leitura)");
inline const QString ServNaoCriada =
    QStringLiteral("Paginá _Serv não pode ser Criada! Arquivo pode estar protegido (Somente Leitura)");
inline const QString CadastroNaoCriada =
    QStringLiteral("Paginá de Cadastro não pode ser Criada! Arquivo pode estar protegido (Somente Leitura)");
inline const QString DadosNaoCriada =
    QStringLiteral("Paginá de Dados(Back end) não pode ser Criada! Arquivo pode estar protegido (Somente Leitura)");
inline const QString SubDadosNaoCriada =
    QStringLiteral("Paginá de Sub_Dados(Back end) não pode ser Criada! Arquivo pode estar protegido (Somente Leitura)");
} // namespace mensagens

// The start of the message for a folder that could not be created.
inline const QString DiretorioNaoCriado = QStringLiteral("Não foi possível criar o diretório: ");

// Creates one folder level when it is missing; a failure is shown, the folder named as given, and the
// writer goes on.
void createOneLevel(GenerationContext &context, const QString &folder, const QString &shownAs);

// The folder of the current page's generated files, <Projeto.CAMINHO>\<Paginas.CAMINHO>\<Paginas.TABELAPADRAO>,
// and the files in it, in the target language's encoding (PHP: UTF-8 with a byte-order mark; classic
// ASP, ASP.NET, WML and Delphi: Windows-1252), every line ended by CR LF. Everything below the
// project's folder is lower-cased.
class PageFile
{
public:
    // For the current Projeto and Paginas rows. A project without an output folder or a stored name
    // that would leave it is shown to the user, and there is no page folder.
    static std::optional<PageFile> forCurrentPage(GenerationContext &context,
                                                  FileEncoding encoding = FileEncoding::Utf8WithBom);

    // Creates the page folder when it is missing, with the folders above it up to the project's
    // folder, which must be there already: nothing is made outside it. A failure is shown and the
    // writer goes on (its save then fails).
    void createFolder(GenerationContext &context) const;

    // The guarded save of a page-set writer: the lines go to the named file of the page folder;
    // when that fails the writer's message is shown and the result is false.
    bool save(GenerationContext &context, const QString &fileName, const QStringList &lines,
              const QString &failureMessage) const;

    // The end of a page-set writer: the folder made sure of, the text passed through Memoasp and
    // what the memo then holds saved as above.
    bool write(GenerationContext &context, const QString &fileName, const LineBuffer &text,
               const QString &failureMessage) const;

    // The save of the writers whose failure ends the running command: a file that cannot be written
    // throws GenerationError.
    void saveUnguarded(const QString &fileName, const QStringList &lines) const;

private:
    // The path of a file of the page folder, lower-cased. A name that would leave the folder throws
    // GenerationError.
    QString filePath(const QString &fileName) const;

    PageFile(QString project, QString folder, FileEncoding encoding)
        : m_project(std::move(project))
        , m_folder(std::move(folder))
        , m_encoding(encoding)
    {
    }

    QString m_project;
    QString m_folder;
    FileEncoding m_encoding;
};

// The output memo's part in a save: Memoasp is emptied and given the text, and its lines are what
// the file receives. The user so sees the last text generated.
QStringList passaPeloMemo(GenerationContext &context, const LineBuffer &text);

// The JavaScript files of the current page: the folder javascript of the project is created when
// missing (one level), then each JavaScript row of the page, first to last, gives the file
// javascript\<ARQUIVO> (lower case), UTF-8 with a byte-order mark, holding the text of the standard
// function it links to. A file that cannot be written, or a name that would leave the project's
// folder, throws GenerationError.
void GravaArquivosJavaScript(GenerationContext &context);

} // namespace pelmora::generation
