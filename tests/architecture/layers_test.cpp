#include "support/TempDir.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringList>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

// The layers of src/, lowest first: each may include only its own headers and those of the layers
// below it. The programs (src/main.cpp, src/setup) stand on top. Only the ui folders
// (src/<layer>/ui) and the programs may include Qt Widgets; a core folder never includes a ui one.

namespace {

const QStringList Layers = {u"db"_s, u"platform"_s, u"shell"_s, u"repository"_s, u"designer"_s,
                            u"generation"_s, u"tools"_s, u"app"_s};
const int ProgramRank = Layers.size();

// The rank of a path below src/ ("designer/ui/X.h"), the programs above every layer; -1 for a
// folder that is no layer.
int rankOf(const QString &path)
{
    const QString first = path.section(u'/', 0, 0);
    if (first == u"setup"_s || !path.contains(u'/'))
        return ProgramRank;
    return Layers.indexOf(first);
}

bool inUiFolder(const QString &path)
{
    return path.section(u'/', 1, 1) == u"ui"_s;
}

// A header of the sources ("designer/FirebirdAsp.h"), whether written in quotes or angle brackets.
bool isProjectInclude(const QString &include)
{
    return include.contains(u'/') && Layers.contains(include.section(u'/', 0, 0));
}

// A header of one of the Qt Widgets modules, found in their include folders.
bool isWidgetsHeader(const QString &include, const QStringList &widgetsFolders)
{
    const QString module = include.section(u'/', 0, 0);
    for (const QString &folder : widgetsFolders) {
        if (include.contains(u'/') ? module == QFileInfo(folder).fileName()
                                   : QFileInfo::exists(folder + u'/' + include))
            return true;
    }
    return false;
}

// Every include of the sources below `src` that breaks the layers, as "<file>: <include>".
QStringList layerViolations(const QString &src, const QStringList &widgetsFolders)
{
    static const QRegularExpression include(u"^\\s*#\\s*include\\s*([<\"])([^>\"]+)[>\"]"_s,
                                            QRegularExpression::MultilineOption);
    QStringList violations;
    QDirIterator it(src, {u"*.h"_s, u"*.cpp"_s}, QDir::Files, QDirIterator::Subdirectories);
    QStringList files;
    while (it.hasNext())
        files << QDir(src).relativeFilePath(it.next());
    files.sort();
    for (const QString &file : files) {
        QFile source(src + u'/' + file);
        if (!source.open(QIODevice::ReadOnly))
            continue;
        const QString text = QString::fromUtf8(source.readAll());
        const int rank = rankOf(file);
        const bool program = rank == ProgramRank;
        for (const QRegularExpressionMatch &match : include.globalMatch(text)) {
            const QString name = match.captured(2);
            bool wrong = false;
            if (isProjectInclude(name)) {
                wrong = rankOf(name) > rank || (inUiFolder(name) && !inUiFolder(file) && !program);
            } else if (match.captured(1) == u"<"_s) {
                wrong = !inUiFolder(file) && !program && isWidgetsHeader(name, widgetsFolders);
            }
            if (wrong)
                violations << file + u": "_s + name;
        }
    }
    return violations;
}

QStringList widgetsFolders()
{
    return QString::fromUtf8(PELMORA_QT_WIDGETS_INCLUDE_DIRS).split(u'|', Qt::SkipEmptyParts);
}

void write(const QString &path, const QByteArray &text)
{
    ASSERT_TRUE(QDir().mkpath(QFileInfo(path).path()));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
}

} // namespace

TEST(Layers, NoIncludeOfTheSourcesGoesUpwardOrBringsWidgetsIntoTheCore)
{
    ASSERT_FALSE(widgetsFolders().isEmpty());
    EXPECT_EQ(layerViolations(QStringLiteral(PELMORA_SOURCE_DIR) + u"/src"_s, widgetsFolders()), QStringList());
}

TEST(Layers, AnUpwardIncludeOrAWidgetInTheCoreIsNamed)
{
    TempDir dir;
    const QString src = dir.file(u"src"_s);
    write(src + u"/shell/Control.h"_s, "#pragma once\n#include \"db/Dataset.h\"\n#include \"designer/FirebirdAsp.h\"\n");
    write(src + u"/shell/ui/ControlBinder.cpp"_s, "#include \"shell/Control.h\"\n#include <QWidget>\n");
    write(src + u"/repository/Dados.cpp"_s,
          "#include \"repository/Dados.h\"\n#include <QString>\n  #  include <QPushButton>\n#include <QtWidgets/QLabel>\n");
    write(src + u"/designer/FieldPanel.cpp"_s, "#include \"designer/ui/FieldPanelView.h\"\n#include \"shell/Control.h\"\n");
    write(src + u"/designer/ui/FieldPanelView.cpp"_s,
          "#include \"shell/ui/ControlBinder.h\"\n#include \"app/ui/LoginForm.h\"\n#include <QWebEngineView>\n");
    write(src + u"/generation/php/ListaPHP.cpp"_s,
          "#include \"designer/FirebirdAsp.h\"\n#include \"app/Startup.h\"\n#include <tools/NovaTabela.h>\n");
    write(src + u"/app/ui/QtDesktop.cpp"_s, "#include \"designer/ui/FirebirdAspWindow.h\"\n");
    write(src + u"/main.cpp"_s, "#include \"app/ui/QtDesktop.h\"\n#include <QApplication>\n");

    EXPECT_EQ(layerViolations(src, widgetsFolders()),
              QStringList({u"designer/FieldPanel.cpp: designer/ui/FieldPanelView.h"_s,
                           u"designer/ui/FieldPanelView.cpp: app/ui/LoginForm.h"_s,
                           u"generation/php/ListaPHP.cpp: app/Startup.h"_s,
                           u"generation/php/ListaPHP.cpp: tools/NovaTabela.h"_s,
                           u"repository/Dados.cpp: QPushButton"_s,
                           u"repository/Dados.cpp: QtWidgets/QLabel"_s,
                           u"shell/Control.h: designer/FirebirdAsp.h"_s}));
}
