/*
 * Builds a temporary repository with one project, system and page, and offers helpers to change it
 * and to read generated PHP. Rows are written as SQL text through the observer connection, while
 * the code under test works through dados and context. A test therefore seeds or updates first,
 * adds fields if it needs them, and then calls openPage(), which loads the datasets from what is
 * stored. The free functions at the end work on files alone and need no fixture.
 */
#include "generation_fixture.h"

#include "repository/RepositoryFilters.h"
#include "repository/RepositorySchema.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>

using namespace pelmora;
using namespace Qt::StringLiterals;

namespace {

// Null becomes NULL, integers stay bare and everything else is quoted with inner quotes doubled,
// so d'Ouro becomes 'd''Ouro'.
QString literal(const QVariant &value)
{
    if (value.isNull())
        return u"NULL"_s;
    if (value.typeId() == QMetaType::Int || value.typeId() == QMetaType::LongLong)
        return value.toString();
    return u'\'' + value.toString().replace(u'\'', u"''"_s) + u'\'';
}

} // namespace

void GenerationTest::SetUp()
{
    const QString repository = dir.file(u"PROJETOS.FDB"_s);
    repository::createRepository(repository);
    QFile config(dir.file(u"config.ini"_s));
    ASSERT_TRUE(config.open(QIODevice::WriteOnly));
    config.write(u"[main]\r\nusuario=SYSDBA\r\nsenha=\r\nprojeto=%1\r\nautor=Equipe \"Pelmora\"\r\n"_s.arg(repository).toUtf8());
    // Closing writes out the buffered text before dados is built over this folder.
    config.close();
    ASSERT_TRUE(QDir().mkpath(programPath() + u"/figuras"_s));
    ASSERT_TRUE(QDir().mkpath(sitePath() + u"/cadastros"_s));

    observer.setDatabaseName(repository);
    observer.setParams({u"user_name=SYSDBA"_s, u"password="_s});
    // Keys inserted as 0 are later addressed as 1, 2, 3 in order of insertion, so the sequence of
    // these rows matters: CLIENTE, ITEM and ENDERECO are tables 1, 2 and 3 for addField().
    seed(u"INSERT INTO USUARIOS (ID, NOME, ATIVO) VALUES (0, 'Ana', 'S');\n"
         "INSERT INTO PROJETO (PROJETO, NOME, TIPO, CAMINHO) VALUES (0, 'Loja', 'PHP', %1);\n"
         "INSERT INTO PROJETO_USUARIO (ID, PROJETO, USUARIO) VALUES (0, 1, 1);\n"
         "INSERT INTO SISTEMA (INDICE, PROJETO, DESCRICAO) VALUES (1, 1, 'Vendas');\n"
         "INSERT INTO PAGINAS (INDICE, PROJETO, SISTEMA, TITULO, TIPO, NOMEARQUIVO, TABELAPADRAO, CAMINHO, "
         "CONTROLEACESSO) VALUES (0, 1, 1, 'Clientes d''Ouro', 'Banco de Dados', 'Clientes', 'CLIENTE', 'Cadastros', "
         "'Cadastro de Clientes');\n"
         "INSERT INTO TABELAS (INDICE, PROJETO, PAGINA, NOME, TIPO, ORDEM, EDITAVEL, BOTAOEXCLUSAO, LINHAPAGINA, "
         "STRINGSQL) VALUES (0, 1, 1, 'CLIENTE', 'M', 1, 'S', 'S', 10, "
         "'SELECT * FROM CLIENTE A WHERE A.ATIVO=''S'' ORDER BY A.NOME');\n"
         "INSERT INTO TABELAS (INDICE, PROJETO, PAGINA, NOME, TIPO, ORDEM, CAMPOLIGACAO) "
         "VALUES (0, 1, 1, 'ITEM', 'D', 2, 'CLIENTE');\n"
         "INSERT INTO TABELAS (INDICE, PROJETO, PAGINA, NOME, TIPO, ORDEM, CAMPOLIGACAO) "
         "VALUES (0, 1, 1, 'ENDERECO', 'D', 3, 'CLIENTE');\n"
         "INSERT INTO FUNCOESPADROES (INDICE, NOME, FUNCAO, ARQUIVO) "
         "VALUES (0, 'valida', 'function valida(campo) {\r\n    return campo !== '''';\r\n}\r\n', 'Valida.JS');\n"
         "INSERT INTO JAVASCRIPT (ID, PAGINA, FUNCAO) VALUES (0, 1, 1);\n"_s.arg(literal(sitePath())));

    dados = std::make_unique<repository::Dados>(ui, dir.path());
    context = std::make_unique<generation::GenerationContext>(*dados, memo, ui, programPath());
}

// The context was built on *dados, so it has to go first.
void GenerationTest::TearDown()
{
    context.reset();
    dados.reset();
}

void GenerationTest::seed(const QString &script)
{
    repository::runSqlScript(observer, script);
}

// Only the values are quoted; table, key and column names go into the statement as given. The
// column list must not be empty, or SET would have nothing after it.
void GenerationTest::update(const QString &table, const QString &key, int id, const QList<Coluna> &columns)
{
    QStringList sets;
    for (const auto &[column, value] : columns)
        sets += column + u" = "_s + literal(value);
    seed(u"UPDATE %1 SET %2 WHERE %3 = %4;\n"_s.arg(table, sets.join(u", "_s), key).arg(id));
}

void GenerationTest::addField(int table, const QString &campo, const QString &tipo, const QList<Coluna> &columns)
{
    // Defaults for a visible, marked field titled with its own name. The line counter advances
    // even when the caller gives LINHA, so after OBS with 999 the next field continues the normal
    // numbering.
    QList<Coluna> all = {{u"MARCADO"_s, u"S"_s}, {u"MARCADO1"_s, u"S"_s}, {u"VISIVEL"_s, u"S"_s},
                         {u"LINHA"_s, ++m_line}, {u"TITULO"_s, campo}};
    // A given column replaces the default of the same name, because an INSERT may not list a
    // column twice. For the same reason callers must not pass the fixed names listed below.
    for (const Coluna &column : columns) {
        auto same = std::find_if(all.begin(), all.end(), [&](const Coluna &c) { return c.first == column.first; });
        if (same != all.end())
            same->second = column.second;
        else
            all += column;
    }
    QStringList names = {u"INDICE"_s, u"PROJETO"_s, u"PAGINA"_s, u"TABELA"_s, u"CAMPO"_s, u"TIPO"_s, u"NUMERO"_s};
    QStringList values = {u"0"_s, u"1"_s, u"1"_s, QString::number(table), literal(campo), literal(tipo), u"1"_s};
    for (const auto &[column, value] : all) {
        names += column;
        values += literal(value);
    }
    seed(u"INSERT INTO CAMPOS (%1) VALUES (%2);\n"_s.arg(names.join(u", "_s), values.join(u", "_s)));
}

void GenerationTest::addCustomerFields()
{
    addField(1, u"ID"_s, u"INTEIRO"_s, {{u"CHAVEPRIMARIA"_s, u"S"_s}, {u"MARCADO1"_s, u"N"_s}, {u"TITULO"_s, u"Código"_s}});
    // The title holds a tag and an apostrophe, so generated pages have to cope with both in HTML
    // and in quoted text.
    addField(1, u"NOME"_s, u"TEXTO"_s,
             {{u"OBRIGATORIO"_s, u"S"_s}, {u"DROPDOWNCOUNT"_s, 3}, {u"TITULO"_s, u"Nome <b>d'Ouro</b>"_s}});
    addField(1, u"NASCIMENTO"_s, u"DATA"_s);
    addField(1, u"CPF"_s, u"CPF"_s, {{u"DROPDOWNCOUNT"_s, 1}});
    addField(1, u"CIDADE"_s, u"LISTA"_s,
             {{u"VISIVEL"_s, u"N"_s}, {u"TABELAORIGEM"_s, u"CIDADE"_s}, {u"CAMPOCHAVE"_s, u"ID"_s},
              {u"MOSTRARCAMPO"_s, u"NOME"_s}, {u"TITULO"_s, u"Cidade"_s}});
    addField(1, u"ATIVO"_s, u"ONOFF"_s);
    addField(1, u"FOTO"_s, u"FOTO"_s, {{u"CAMPOCHAVE"_s, u"JPG"_s}});
    addField(1, u"CADASTRO"_s, u"TIMESTAMP"_s, {{u"MARCADO"_s, u"N"_s}});
    addField(1, u"OBS"_s, u"TEXTO"_s, {{u"LINHA"_s, 999}});
    addField(1, u"CAMPOHASH"_s, u"TEXTO"_s, {{u"MARCADO1"_s, u"N"_s}});
    addField(1, u"VIRTUAL"_s, u"TEXTO"_s, {{u"VALORPADRAO"_s, u"Ver"_s}, {u"MARCADO1"_s, u"N"_s}, {u"TITULO"_s, u"Ação extra"_s}});

    addField(2, u"ID"_s, u"INTEIRO"_s, {{u"CHAVEPRIMARIA"_s, u"S"_s}, {u"MARCADO1"_s, u"N"_s}});
    // LIGACAO names the master's column that this detail column refers to, matching the
    // CAMPOLIGACAO set for the table.
    addField(2, u"CLIENTE"_s, u"INTEIRO"_s, {{u"LIGACAO"_s, u"ID"_s}});
    addField(2, u"DESCRICAO"_s, u"TEXTO"_s);
    addField(2, u"QUANTIDADE"_s, u"NUMERO"_s);

    addField(3, u"ID"_s, u"INTEIRO"_s, {{u"CHAVEPRIMARIA"_s, u"S"_s}, {u"MARCADO1"_s, u"N"_s}});
    addField(3, u"CLIENTE"_s, u"OCULTO"_s, {{u"LIGACAO"_s, u"ID"_s}});
    addField(3, u"CIDADE"_s, u"LISTA"_s);
}

void GenerationTest::openPage()
{
    using namespace repository::filters;
    refilter(dados->Projeto, 3, projectsOfUser(1));
    refilter(dados->Paginas, 1, pagesOfSystem(1, 1));
    // Set before Tabelas is opened, so that reaching the first table already loads its fields. A
    // null field means the record as a whole changed; edits of a single column do not reload the
    // list.
    dados->xTabelas.onDataChange = [this](db::DataSource &, db::Field *field) {
        if (!field)
            refilter(dados->Campos, 1,
                     fieldRows(dados->Paginas.fieldByName(u"INDICE"_s).value(),
                               dados->Tabelas.fieldByName(u"INDICE"_s).value(), FieldSelection::All));
    };
    dados->Tabelas.params().at(0).setValue(1);
    dados->Tabelas.params().at(1).setValue(1);
    dados->Tabelas.open();
    dados->Tabelas.first();
}

QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Generated PHP must start with the UTF-8 byte order mark. Its three bytes are cut off so that
// tests compare the text alone; when the mark is absent the test fails but still continues.
QString phpText(const QString &path)
{
    const QByteArray bytes = fileBytes(path);
    EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBF")) << path.toStdString();
    return QString::fromUtf8(bytes.mid(3));
}

// Paths are relative to the folder and sorted, as the directory iterator promises no order and
// tests need a stable list.
QStringList phpFilesBelow(const QString &folder)
{
    QStringList files;
    QDirIterator it(folder, {QStringLiteral("*.php")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << QDir(folder).relativeFilePath(it.next());
    files.sort();
    return files;
}

// An empty result means the syntax is valid. Otherwise it holds PHP's output, with both streams
// merged so that the message is kept wherever PHP prints it. A PHP that cannot start is reported
// like one that exceeds 30 seconds.
QString phpLintErrors(const QString &path)
{
    QProcess php;
    php.setProcessChannelMode(QProcess::MergedChannels);
    php.start(u"php"_s, {u"-l"_s, path});
    if (!php.waitForFinished(30000))
        return u"php -l did not finish"_s;
    return php.exitCode() == 0 ? QString() : QString::fromUtf8(php.readAll());
}
