#pragma once

#include <QString>

namespace pelmora::generation {
struct GenerationContext;
class LineBuffer;
}

// The support files of a project's classic ASP site.
namespace pelmora::generation::asp {

// "Gerar Página de Funções": the blocked page pair, the padlock picture, common.asp and global.asp;
// the ADO constants, the two style sheets and the template engine go to the memos MemoAdovbs,
// MemoDefault, MemoHeader and MemoTemplate, not to files.
void BitBtn12Click(GenerationContext &context);

// "Gerar Páginas": showme.asp, css\footer.css, the footer template (wap\footer.wml in a WAP
// project, else footer.html) and footer.asp, saved in that order. A missing css (or wap) folder
// stops the command after showme.asp with a message naming the file and the folder.
void BotaoGerarPaginasClick(GenerationContext &context);

// The picture page showme.asp, which streams a binary blob of a record.
LineBuffer paginaShowme(GenerationContext &context);

// The template engine of the classic pages (TemplateObj.asp).
QString templateObj();

// The message for a support file whose folder the output folder lacks.
QString pastaFaltando(const QString &arquivo, const QString &pasta);

} // namespace pelmora::generation::asp
