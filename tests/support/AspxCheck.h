#pragma once

#include <QString>
#include <QStringList>

// A structural check of a one-file ASP.NET page in VB.NET, for a machine without a VB.NET compiler.
// The page is split into directives (<%@ %>), includes (<!-- #INCLUDE -->), server scripts
// (<script runat="server">), code blocks (<% %>), expressions (<%= %>) and markup; the check finds:
// - a block that is not closed;
// - VB blocks (Class, Sub, Function, Property with Get and Set, block If, For, Do, While, Select
//   Case, Try, With) not nested or not closed, in each server script and across the code blocks;
// - a string that is not closed;
// - a Sub, Function or Property defined twice in one class, a call to a Sub or Function that is
//   not defined, a member .p_<NAME> that no class defines, a server element id defined twice or
//   one that code uses (<id>.Visible) not defined;
// - markup tags that are not balanced.
// Passing is evidence that the page is well formed, not that it compiles.
namespace aspxcheck {

// The problems found, one a line; empty when there are none.
QString problems(const QString &page);

// The VB string literals of the page's server code, their doubled quotes undone, in order.
QStringList stringLiterals(const QString &page);

// The SQL texts among them (SELECT, INSERT, UPDATE, DELETE), and the first of them with each
// " ORDER BY ..." text the page holds appended, as it is and descending.
QStringList sqlStatements(const QString &page);

} // namespace aspxcheck
