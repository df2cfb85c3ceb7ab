#pragma once

#include <QString>

namespace pelmora::generation::asp {

// The ADO constants include for VBScript (adovbs.inc): one server block of Const declarations,
// grouped by enumeration, with the documented names and values.
QString constantesAdo();

} // namespace pelmora::generation::asp
