#pragma once

#include <QString>

#include <QStringList>

namespace pelmora::generation {
struct GenerationContext;
class LineBuffer;
}

// The menus of a project's classic ASP site.
namespace pelmora::generation::asp {

// The site's drop-down menu header.html over the active Menu rows of every system of the project
// (Menu's line 2 is left so), the home page pair inicio.asp and inicio.html, and the menu's
// pictures (img), script (js) and style sheets (css). A bar entry is a row with VERTICAL 0; the rows
// of its HORIZONTAL that follow are its items, those before it are passed over. A file that cannot
// be saved throws GenerationError.
void GeraMenuASP(GenerationContext &context);

// The vertical menu page pair <NOMEARQUIVO>.asp and <NOMEARQUIVO>.html over the page's MenuVert
// rows as they are open, each through the window's MemoMenuVertical: the script first, then the
// template, which the memo then shows. A failed save throws GenerationError; the template is then
// not written.
void GeraTelaMenuVertical(GenerationContext &context);

// The driver of a template page after its names are set: the request's action and form read, the
// page's `acoes` run, the templates loaded, the file name set, the footer and then the page's own
// routines shown, the result written and the templates unloaded.
void conduzModelo(LineBuffer &script, const QStringList &rotinas, const QStringList &acoes = {});

// Half the page's table width as HTML reads it: 390 for 780, 390.5 for 781.
QString metadeDaLargura(const QString &largura);

} // namespace pelmora::generation::asp
