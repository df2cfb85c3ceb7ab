/*
 * Checks an ASP.NET page written in VB by reading its text, without compiling or running it. The
 * page is first cut into code segments and remaining markup; the code goes through a line reader
 * that keeps stacks of open blocks and collects names, and the markup through a tag balancer that
 * collects server ids. The check of used names comes last, because a name may be defined further
 * down the page than its use and the ids come from the markup. Findings are gathered as text
 * lines, and an empty result means none was found. The same cutting also serves to list the page's
 * string literals and the SQL among them.
 */
#include "support/AspxCheck.h"

#include <QHash>
#include <QList>
#include <QRegularExpression>
#include <QSet>

namespace aspxcheck {

using namespace Qt::StringLiterals;

namespace {

enum class Kind { Directive, Include, Script, Code, Expression };

// The text comes without its delimiters, save for an include, which is kept whole so that its form
// can be checked.
struct Segment
{
    Kind kind;
    QString text;
};

struct Split
{
    QList<Segment> segments;
    QString markup; // the page's markup, every block replaced by "x"
    QStringList problems;
};

Split split(const QString &page)
{
    // Finds, from `at` on, whichever comes first of a code block, a server script and an include,
    // adds the text before it to the markup, stores the segment and goes on behind it. An opening
    // without its end stops the reading, so the markup after that point is missing from the
    // result.
    static const QRegularExpression serverScript(u"<script\\b[^>]*\\brunat\\s*=\\s*\"?server\"?[^>]*>"_s,
                                                 QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression include(u"<!--\\s*#include\\b"_s, QRegularExpression::CaseInsensitiveOption);
    Split result;
    qsizetype at = 0;
    while (at < page.size()) {
        const qsizetype block = page.indexOf(u"<%"_s, at);
        const auto script = serverScript.match(page, at);
        const auto included = include.match(page, at);
        qsizetype next = page.size();
        int which = -1;
        // Position -1 means "not found". The smallest position wins, so a code mark inside a
        // server script is not taken for a block of its own: the script starts earlier and is
        // consumed whole.
        for (const auto &[position, kind] : {std::pair {block, 0},
                                             {script.hasMatch() ? script.capturedStart() : -1, 1},
                                             {included.hasMatch() ? included.capturedStart() : -1, 2}}) {
            if (position >= 0 && position < next) {
                next = position;
                which = kind;
            }
        }
        const QString text = page.mid(at, next - at);
        // This text ends before the next block, so a closing mark in it belongs to no opening one.
        // The reading goes on all the same.
        if (text.contains(u"%>"_s))
            result.problems += u"%> without <%"_s;
        result.markup += text;
        if (which < 0)
            break;
        if (which == 0) {
            const qsizetype close = page.indexOf(u"%>"_s, next + 2);
            if (close < 0) {
                result.problems += u"<% not closed"_s;
                break;
            }
            const QString body = page.mid(next + 2, close - next - 2);
            if (body.contains(u"<%"_s))
                result.problems += u"<% inside <%"_s;
            if (body.startsWith(u'@'))
                result.segments += {Kind::Directive, body.mid(1)};
            else if (body.startsWith(u'='))
                result.segments += {Kind::Expression, body.mid(1)};
            else
                result.segments += {Kind::Code, body};
            result.markup += u'x';
            at = close + 2;
        } else if (which == 1) {
            const qsizetype close = page.indexOf(u"</script>"_s, script.capturedEnd(), Qt::CaseInsensitive);
            if (close < 0) {
                result.problems += u"<script runat=\"server\"> not closed"_s;
                break;
            }
            result.segments += {Kind::Script, page.mid(script.capturedEnd(), close - script.capturedEnd())};
            // Nine is the length of the closing script tag.
            at = close + 9;
        } else {
            const qsizetype close = page.indexOf(u"-->"_s, next);
            if (close < 0) {
                result.problems += u"include not closed"_s;
                break;
            }
            result.segments += {Kind::Include, page.mid(next, close + 3 - next)};
            at = close + 3;
        }
    }
    return result;
}

// A line of VB without its comment, with each string literal's text handed to `literal` and left as
// "" in the result. `closed` turns false when a string runs to the end of the line.
QString withoutStrings(const QString &line, bool &closed, QStringList *literals = nullptr)
{
    // Taking the string text out keeps colons, parentheses and keywords in it away from the later
    // pattern checks; the empty pair left behind holds the argument's place. For x = "a""b" the
    // literal is a"b and the code is x = "".
    QString code;
    closed = true;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line.at(i);
        if (c == u'\'')
            break;
        if (c != u'"') {
            code += c;
            continue;
        }
        QString literal;
        bool ended = false;
        for (++i; i < line.size(); ++i) {
            if (line.at(i) != u'"') {
                // The inner loop moves the same index as the outer one, so that one goes on behind
                // the closing quote. A doubled quote is one quote of the text and is stepped over
                // as a pair.
                literal += line.at(i);
            } else if (i + 1 < line.size() && line.at(i + 1) == u'"') {
                literal += u'"';
                ++i;
            } else {
                ended = true;
                break;
            }
        }
        if (!ended)
            closed = false;
        if (literals)
            *literals += literal;
        code += u"\"\""_s;
    }
    // Rem is looked for only at the start of the line, after the strings are out.
    static const QRegularExpression rem(u"^\\s*rem\\b.*$"_s, QRegularExpression::CaseInsensitiveOption);
    return code.remove(rem);
}

// The logical lines of a VB text: continued lines (ending in " _") joined.
QStringList logicalLines(const QString &text)
{
    // Only the underscore is cut off and the blank before it stays, so the last word of one line
    // does not run into the first of the next. A text that ends on a continued line still yields
    // what was gathered.
    QStringList lines;
    QString pending;
    for (const QString &raw : text.split(QRegularExpression(u"\r?\n"_s))) {
        QString line = raw;
        if (line.endsWith(u" _"_s)) {
            pending += line.chopped(1);
            continue;
        }
        lines += pending + line;
        pending.clear();
    }
    if (!pending.isEmpty())
        lines += pending;
    return lines;
}

// An entry on the stack of open blocks. `kind` is the lower-case keyword that a closing statement
// must match; `name` is empty for If, For and the like.
struct Block
{
    QString kind;
    QString name;
};

// What the VB code of the page defines and uses, and the nesting problems found while reading it.
class VbReader
{
public:
    void read(const QString &text, bool render)
    {
        // Server scripts and code blocks have separate stacks, and this flag picks the one in use.
        // The stack for code blocks outlives the call, so an If opened in one block can be closed
        // in a later one, with markup between them.
        m_render = render;
        for (const QString &line : logicalLines(text)) {
            bool closed = true;
            const QString code = withoutStrings(line, closed);
            if (!closed)
                problems += u"string not closed: "_s + line.trimmed();
            // A colon separates statements in VB: "Dim a : a = 1" is read as two. Colons in
            // strings are already gone.
            for (const QString &part : code.split(u':'))
                statement(part.trimmed(), render);
        }
    }

    // The blocks left open at the end of a server script, or of all the code blocks.
    void endOfUnit(bool render)
    {
        // Reports the innermost block first and leaves the stack empty. simplified() removes the
        // double blank that an empty name leaves, as in "if  not closed".
        QList<Block> &blocks = render ? m_renderOpen : m_scriptOpen;
        while (!blocks.isEmpty()) {
            const Block open = blocks.takeLast();
            problems += u"%1 %2 not closed in %3"_s
                            .arg(open.kind, open.name, render ? u"the code blocks"_s : u"a server script"_s)
                            .simplified();
        }
        // Otherwise a class left open would take in the definitions of the next server script.
        if (!render)
            m_class.clear();
    }

    // An expression opens no blocks, so only its quotes and the number of its parentheses are
    // checked. Strings are out by then: a(")") counts one of each. Its code joins m_uses, so the
    // names in it are checked too.
    void expression(const QString &text)
    {
        bool closed = true;
        const QString code = withoutStrings(text, closed);
        if (!closed)
            problems += u"string not closed: "_s + text.trimmed();
        if (code.count(u'(') != code.count(u')'))
            problems += u"parentheses not balanced: "_s + text.trimmed();
        m_uses += code;
    }

    QStringList problems;
    QHash<QString, QSet<QString>> defined; // class ("" for the page) -> its subs, functions, properties
    // Parameters, loop variables and declared names, in lower case and without scope: a name
    // declared anywhere counts for the whole page.
    QSet<QString> variables;
    // Statements and expressions with their strings emptied, kept for checkUses, which can judge
    // them only after the whole page is read.
    QStringList m_uses;

private:
    QList<Block> &stack() { return m_render ? m_renderOpen : m_scriptOpen; }
    void open(const QString &kind, const QString &name = QString()) { stack() += {kind, name}; }
    // Closes the innermost block, which must be of this kind. On a mismatch the stack stays as it
    // is, so the open block is still waiting for its own end.
    void close(const QString &kind, const QString &statement)
    {
        QList<Block> &blocks = stack();
        if (blocks.isEmpty() || blocks.last().kind != kind) {
            problems += u"%1 without its %2 (%3)"_s.arg(statement, kind,
                                                        blocks.isEmpty() ? u"nothing open"_s : blocks.last().kind + u" open"_s);
            return;
        }
        // Opening a class block also put its name on m_class, so the two are taken off together.
        if (blocks.takeLast().kind == u"class"_s)
            m_class.removeLast();
    }
    // For a statement that belongs directly in a block without opening or closing one: Else while
    // a For is still open inside the If is a problem.
    void within(const QString &kind, const QString &statement)
    {
        const QList<Block> &blocks = stack();
        if (blocks.isEmpty() || blocks.last().kind != kind)
            problems += u"%1 outside %2"_s.arg(statement, kind);
    }
    // The scope is the innermost open class, or "" for the page. A class is defined before its own
    // name goes on m_class, so it counts in the scope around it.
    void define(const QString &name)
    {
        const QString scope = m_class.isEmpty() ? QString() : m_class.last();
        QSet<QString> &names = defined[scope];
        if (names.contains(name.toLower()))
            problems += u"%1 defined twice%2"_s.arg(name, scope.isEmpty() ? QString() : u" in "_s + scope);
        names.insert(name.toLower());
    }

    // Tests one statement against the patterns in order, and the order matters: definitions come
    // before declarations, or "Public Sub A" would be read as a variable list. A statement that
    // fits none, such as an assignment, is only kept for checkUses.
    void statement(const QString &s, bool render)
    {
        if (s.isEmpty())
            return;
        m_uses += s;
        static const QRegularExpression modifiers(
            u"^((public|private|protected|friend|shared|overrides|overridable|overloads|readonly|writeonly|default|"
            "shadows|partial)\\s+)*"_s,
            QRegularExpression::CaseInsensitiveOption);
        const QString bare = QString(s).remove(modifiers);
        const QString lower = bare.toLower();
        static const QRegularExpression definition(u"^(class|module|structure|sub|function|property)\\s+(\\w+)"_s,
                                                   QRegularExpression::CaseInsensitiveOption);
        static const QRegularExpression ending(
            u"^end\\s+(class|module|structure|sub|function|property|get|set|if|select|try|with|while)$"_s,
            QRegularExpression::CaseInsensitiveOption);
        static const QRegularExpression declared(u"^(dim|const|private|public)\\s+(.*)$"_s,
                                                 QRegularExpression::CaseInsensitiveOption);
        static const QRegularExpression parameter(u"\\b(?:byval|byref)\\s+(\\w+)"_s,
                                                  QRegularExpression::CaseInsensitiveOption);
        static const QRegularExpression loopVariable(u"^for\\s+each\\s+(\\w+)"_s,
                                                     QRegularExpression::CaseInsensitiveOption);
        // This stands ahead of the definition test, which returns: the parameters are on the same
        // line as the Sub or Function.
        for (auto it = parameter.globalMatch(s); it.hasNext();)
            variables.insert(it.next().captured(1).toLower());
        if (const auto v = loopVariable.match(s); v.hasMatch())
            variables.insert(v.captured(1).toLower());
        if (const auto d = definition.match(bare); d.hasMatch()) {
            const QString kind = d.captured(1).toLower();
            // ASP.NET allows no procedures or classes in a code block; they belong in a server
            // script.
            if (render)
                problems += u"%1 %2 in a code block"_s.arg(kind, d.captured(2));
            define(d.captured(2));
            // Module and structure are entered as class, here and at their End, so one kind covers
            // all three and m_class follows them alike.
            open(kind == u"module"_s || kind == u"structure"_s ? u"class"_s : kind, d.captured(2));
            if (kind == u"class"_s || kind == u"module"_s || kind == u"structure"_s)
                m_class += d.captured(2);
            return;
        }
        if (const auto e = ending.match(bare); e.hasMatch()) {
            const QString kind = e.captured(1).toLower();
            close(kind == u"module"_s || kind == u"structure"_s ? u"class"_s : kind, s);
            return;
        }
        if (const auto d = declared.match(s); d.hasMatch() && !lower.startsWith(u"exit"_s)) {
            static const QRegularExpression names(u"(?:^|,)\\s*(\\w+)"_s);
            // The cut at "=" keeps arguments of an initial value out: for Dim x = f(a, b) only x
            // is noted, while without the cut b would follow a comma and count as declared. "a As
            // String, b As New ArrayList()" gives a and b.
            const QString list = d.captured(2).section(u'=', 0, 0).remove(QRegularExpression(u"\\bas\\s+(new\\s+)?[\\w.]+(\\(\\))?"_s, QRegularExpression::CaseInsensitiveOption));
            for (auto it = names.globalMatch(list); it.hasNext();)
                variables.insert(it.next().captured(1).toLower());
            return;
        }
        // The word must stand alone or be followed by a blank or a parenthesis, so format(x) does
        // not pass for a For.
        const auto starts = [&lower](const QString &word) {
            return lower == word || lower.startsWith(word + u' ') || lower.startsWith(word + u'(');
        };
        const QList<Block> &blocks = stack();
        // Set opens a block only directly inside a Property, so elsewhere the word is let through.
        if (lower == u"get"_s || (starts(u"set"_s) && !blocks.isEmpty() && blocks.last().kind == u"property"_s)) {
            within(u"property"_s, s);
            open(lower == u"get"_s ? u"get"_s : u"set"_s);
        } else if (starts(u"if"_s)) {
            static const QRegularExpression blockIf(u"\\bthen$"_s, QRegularExpression::CaseInsensitiveOption);
            static const QRegularExpression anyThen(u"\\bthen\\b"_s, QRegularExpression::CaseInsensitiveOption);
            // Only an If whose line ends in Then needs an End If; "If a Then b = 1" is complete
            // and opens nothing. Comments and outer blanks are already gone, so Then is truly
            // last.
            if (!s.contains(anyThen))
                problems += u"If without Then: "_s + s;
            else if (s.contains(blockIf))
                open(u"if"_s);
        } else if (starts(u"elseif"_s) || lower == u"else"_s) {
            within(u"if"_s, s);
        } else if (starts(u"for"_s)) {
            open(u"for"_s);
        } else if (starts(u"next"_s)) {
            close(u"for"_s, s);
        } else if (starts(u"do"_s)) {
            open(u"do"_s);
        } else if (starts(u"loop"_s)) {
            close(u"do"_s, s);
        } else if (starts(u"while"_s)) {
            open(u"while"_s);
        } else if (lower.startsWith(u"select case"_s)) {
            open(u"select"_s);
        } else if (starts(u"case"_s)) {
            within(u"select"_s, s);
        } else if (lower == u"try"_s) {
            open(u"try"_s);
        } else if (starts(u"catch"_s) || lower == u"finally"_s) {
            within(u"try"_s, s);
        } else if (starts(u"with"_s)) {
            open(u"with"_s);
        } else if (lower == u"end"_s || lower.startsWith(u"end "_s)) {
            problems += u"unknown end: "_s + s;
        }
    }

    bool m_render = false;
    QList<Block> m_scriptOpen;
    QList<Block> m_renderOpen;
    QStringList m_class;
};

// The markup's tags: balanced, and the ids of its server elements.
QStringList checkMarkup(const QString &markup, QStringList &serverIds)
{
    // Elements that take no end tag. Others must be closed, even where HTML would let the end tag
    // go: a p element left open is reported.
    static const QSet<QString> voids = {u"area"_s, u"base"_s, u"br"_s, u"col"_s, u"embed"_s, u"hr"_s,
                                        u"img"_s,  u"input"_s, u"link"_s, u"meta"_s, u"param"_s, u"source"_s,
                                        u"track"_s, u"wbr"_s, u"basefont"_s};
    static const QRegularExpression tagName(u"^<(/?)([A-Za-z][\\w:-]*)"_s);
    static const QRegularExpression attribute(u"([\\w:-]+)\\s*=\\s*(\"[^\"]*\"|'[^']*'|[^\\s>]+)"_s);
    QStringList problems;
    QStringList open;
    qsizetype at = 0;
    while ((at = markup.indexOf(u'<', at)) >= 0) {
        if (markup.mid(at, 4) == u"<!--"_s) {
            const qsizetype end = markup.indexOf(u"-->"_s, at);
            if (end < 0) {
                problems += u"comment not closed"_s;
                break;
            }
            at = end + 3;
            continue;
        }
        const auto name = tagName.match(QStringView(markup).mid(at, 64));
        // A "<" that starts no tag name, as in "a < b" or a doctype, is plain text; the search
        // goes on one character later.
        if (!name.hasMatch()) {
            ++at;
            continue;
        }
        qsizetype end = at + name.capturedLength();
        // Looks for the ">" that ends the tag, passing over those in quotes, as in title="a>b". A
        // quote left open runs to the end of the markup and is reported as a tag not ended.
        QChar quote;
        for (; end < markup.size(); ++end) {
            const QChar c = markup.at(end);
            if (!quote.isNull()) {
                if (c == quote)
                    quote = QChar();
            } else if (c == u'"' || c == u'\'') {
                quote = c;
            } else if (c == u'>') {
                break;
            }
        }
        if (end >= markup.size()) {
            problems += u"tag not ended: "_s + markup.mid(at, 40);
            break;
        }
        const QString tag = markup.mid(at, end - at + 1);
        const QString element = name.captured(2).toLower();
        at = end + 1;
        if (name.captured(1) == u"/"_s) {
            // A wrong end tag takes nothing off the stack. For b, i, /b, /i the /b is reported
            // against the open i, /i then closes i, and b remains to be reported at the end.
            if (open.isEmpty() || open.last() != element)
                problems += u"</%1> closes %2"_s.arg(element, open.isEmpty() ? u"nothing"_s : u'<' + open.last() + u'>');
            else
                open.removeLast();
            continue;
        }
        QHash<QString, QString> attributes;
        for (auto it = attribute.globalMatch(tag); it.hasNext();) {
            const auto a = it.next();
            QString value = a.captured(2);
            if (value.startsWith(u'"') || value.startsWith(u'\''))
                value = value.mid(1, value.size() - 2);
            attributes.insert(a.captured(1).toLower(), value);
        }
        // Ids are kept and compared as written, letter case included. The list goes back to the
        // caller, for checkUses.
        if (attributes.value(u"runat"_s).compare(u"server"_s, Qt::CaseInsensitive) == 0) {
            const QString id = attributes.value(u"id"_s);
            if (id.isEmpty())
                problems += u"server element without id: "_s + tag;
            else if (serverIds.contains(id))
                problems += u"id %1 defined twice"_s.arg(id);
            else
                serverIds += id;
        }
        if (element == u"style"_s || element == u"script"_s) {
            // Style and script text may hold "<" that is no tag, so it is skipped. `at` stops on
            // the end tag, which the next turn reads and uses to close the element entered here.
            const qsizetype close = markup.indexOf(u"</"_s + element, at, Qt::CaseInsensitive);
            if (close < 0) {
                problems += u"<%1> not closed"_s.arg(element);
                break;
            }
            at = close;
            open += element;
            continue;
        }
        if (!voids.contains(element) && !tag.endsWith(u"/>"_s))
            open += element;
    }
    for (const QString &left : open)
        problems += u"<%1> not closed"_s.arg(left);
    return problems;
}

// The names called as subs or functions that the page neither defines nor declares, and the
// members and server elements it uses without defining them.
QStringList checkUses(const VbReader &vb, const QStringList &serverIds)
{
    // Lower-case names that may stand before a parenthesis without being defined on the page: VB
    // functions and keywords, page objects and types.
    static const QSet<QString> known = {
        u"cint"_s,   u"clng"_s,   u"cstr"_s,    u"cbool"_s,  u"cdbl"_s,    u"cdate"_s,  u"ctype"_s,    u"directcast"_s,
        u"isdbnull"_s, u"iif"_s,  u"trim"_s,    u"len"_s,    u"mid"_s,     u"left"_s,   u"right"_s,    u"ucase"_s,
        u"lcase"_s,  u"session"_s, u"request"_s, u"not"_s,   u"and"_s,     u"or"_s,     u"andalso"_s,  u"orelse"_s,
        u"if"_s,     u"while"_s,  u"until"_s,   u"return"_s, u"in"_s,      u"to"_s,     u"mod"_s,      u"is"_s,
        u"isnot"_s,  u"step"_s,   u"case"_s,    u"then"_s,   u"else"_s,    u"elseif"_s, u"new"_s,      u"as"_s,
        u"of"_s,     u"dim"_s,    u"sub"_s,     u"function"_s, u"property"_s, u"like"_s, u"xor"_s,   u"select"_s,
        u"typeof"_s, u"gettype"_s, u"arraylist"_s};
    // A name right before "(", unless a dot precedes it: in a.b(1) the b is a member of an object
    // whose type is not worked out here. The look-behind also keeps a match from starting in the
    // middle of a word.
    static const QRegularExpression call(u"(?<![.\\w])([A-Za-z_]\\w*)\\s*\\("_s);
    // After these words the name is a type or is just being defined, not called.
    static const QRegularExpression declaredBefore(u"\\b(new|as|sub|function|property|class)\\s+$"_s,
                                                   QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression member(u"\\.(p_\\w+)\\b"_s);
    static const QRegularExpression panel(u"\\b(\\w+)\\.visible\\b"_s, QRegularExpression::CaseInsensitiveOption);
    // The names of all scopes are pooled, so a sub of any class satisfies a call anywhere on the
    // page.
    QSet<QString> procedures;
    for (auto it = vb.defined.cbegin(); it != vb.defined.cend(); ++it)
        procedures.unite(it.value());
    QStringList problems;
    QSet<QString> told;
    // Each message is given once, however many times the name is used.
    const auto tell = [&](const QString &problem) {
        if (!told.contains(problem)) {
            told.insert(problem);
            problems += problem;
        }
    };
    for (const QString &use : vb.m_uses) {
        for (auto it = call.globalMatch(use); it.hasNext();) {
            const auto m = it.next();
            const QString name = m.captured(1).toLower();
            if (use.left(m.capturedStart()).contains(declaredBefore))
                continue;
            // Indexing an array looks like a call, which is why declared variables are accepted as
            // well.
            if (!known.contains(name) && !vb.variables.contains(name) && !procedures.contains(name))
                tell(m.captured(1) + u" is not defined"_s);
        }
        for (auto it = member.globalMatch(use); it.hasNext();) {
            const QString name = it.next().captured(1);
            // Only members whose name begins with p_ are checked; others, such as .Length, pass.
            if (!procedures.contains(name.toLower()))
                tell(u"member %1 is not defined"_s.arg(name));
        }
        for (auto it = panel.globalMatch(use); it.hasNext();) {
            const QString name = it.next().captured(1);
            if (!serverIds.contains(name))
                tell(u"server element %1 is not defined"_s.arg(name));
        }
    }
    return problems;
}

} // namespace

QString problems(const QString &page)
{
    // The messages come in the order of the checks: cutting, directives and includes, VB, markup,
    // used names.
    const Split parts = split(page);
    QStringList found = parts.problems;
    VbReader vb;
    static const QRegularExpression directive(
        u"^\\s*(Import|Page|Control|Register|Assembly|OutputCache)(\\s+\\w+\\s*=\\s*\"[^\"]*\")*\\s*$"_s,
        QRegularExpression::CaseInsensitiveOption);
    // Only the form is checked; the included file is not opened.
    static const QRegularExpression include(u"^<!--\\s*#include\\s+(file|virtual)\\s*=\\s*\"[^\"]+\"\\s*-->$"_s,
                                            QRegularExpression::CaseInsensitiveOption);
    for (const Segment &segment : parts.segments) {
        switch (segment.kind) {
        case Kind::Directive:
            if (!segment.text.contains(directive))
                found += u"unknown directive: "_s + segment.text.trimmed();
            break;
        case Kind::Include:
            if (!segment.text.contains(include))
                found += u"malformed include: "_s + segment.text;
            break;
        case Kind::Script:
            vb.read(segment.text, false);
            // Each server script must close its own blocks, while the code blocks are settled
            // together after the loop.
            vb.endOfUnit(false);
            break;
        case Kind::Code:
            vb.read(segment.text, true);
            break;
        case Kind::Expression:
            vb.expression(segment.text);
            break;
        }
    }
    vb.endOfUnit(true);
    found += vb.problems;
    QStringList serverIds;
    found += checkMarkup(parts.markup, serverIds);
    found += checkUses(vb, serverIds);
    return found.join(u'\n');
}

QStringList stringLiterals(const QString &page)
{
    // Directives and includes hold no VB and are passed over. Literals come in page order, with
    // doubled quotes already made single.
    QStringList literals;
    for (const Segment &segment : split(page).segments) {
        if (segment.kind != Kind::Script && segment.kind != Kind::Code && segment.kind != Kind::Expression)
            continue;
        for (const QString &line : logicalLines(segment.text)) {
            bool closed = true;
            withoutStrings(line, closed, &literals);
        }
    }
    return literals;
}

QStringList sqlStatements(const QString &page)
{
    // The verb must open the literal, in capitals and with a blank behind it, so of a statement
    // joined from several literals only the first piece counts.
    static const QRegularExpression statement(u"^(SELECT|INSERT|UPDATE|DELETE) "_s);
    QStringList statements;
    QStringList orders;
    for (const QString &literal : stringLiterals(page)) {
        if (literal.startsWith(u" ORDER BY "_s))
            orders += literal;
        else if (literal.contains(statement))
            statements += literal;
    }
    // Each ORDER BY piece is joined to the first statement of the page, which must therefore be
    // the one it belongs to. "SELECT a FROM t" with " ORDER BY a" gives three results: the bare
    // statement, the ordered one and the one with DESC. Without a statement the pieces are
    // dropped.
    if (!statements.isEmpty()) {
        const QString list = statements.first();
        for (const QString &order : orders)
            statements += {list + order, list + order + u" DESC"_s};
    }
    return statements;
}

} // namespace aspxcheck
