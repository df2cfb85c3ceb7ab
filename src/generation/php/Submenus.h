#pragma once

#include <QString>

namespace pelmora::generation::php {

// The handler of a page's ready function that opens a drop-down menu's submenu on a click; its
// lines are indented by `recuo`, the handler's body one step deeper.
inline QString abreSubmenus(const QString &recuo)
{
    QString handler = QStringLiteral(u"\t$('ul.dropdown-menu [data-toggle=dropdown]').on('click', function (event) {\n"
                                     u"\t\tevent.preventDefault();\n"
                                     u"\t\tevent.stopPropagation();\n"
                                     u"\t\t$(this).parent().siblings().removeClass('open');\n"
                                     u"\t\t$(this).parent().toggleClass('open');\n"
                                     u"\t});");
    return handler.replace(u'\t', recuo);
}

} // namespace pelmora::generation::php
