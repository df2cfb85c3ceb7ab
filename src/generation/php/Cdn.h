#pragma once

#include <QString>

// The scripts the PHP pages load from public CDNs.
namespace pelmora::generation::php::cdn {

inline const QString JQuery = QStringLiteral("<script src=\"https://code.jquery.com/jquery-3.6.0.min.js\"></script>");
inline const QString BootstrapSelect =
    QStringLiteral("<script src=\"https://cdn.jsdelivr.net/npm/bootstrap-select@1.14.0-beta2/dist/js/"
                   "bootstrap-select.min.js\"></script>");

} // namespace pelmora::generation::php::cdn
