/*
 * Converts source text from one language to another by replacing words line by line, then stores
 * or exports the result. BitBtn1Click turns MemoOrigem into MemoDestino with the word pairs of
 * DefLinguagem; from there BotaoSalvaFonteClick writes both texts to Fontes and BitBtn2Click
 * writes MemoDestino to disk, while DBGrid5DblClick brings a saved row back. Apart from Origem and
 * Destino the datasets are the window's shared ones, and FormCreate has to open them before a
 * conversion can run.
 */
#include "tools/ConversorLG.h"

#include "db/Error.h"
#include "designer/FirebirdAsp.h"
#include "generation/support/GenerationError.h"
#include "generation/support/OutputFolder.h"
#include "platform/Windows1252.h"
#include "repository/Dados.h"
#include "shell/ControlRegistry.h"
#include "shell/Controls.h"
#include "shell/UserInterface.h"

#include <QFile>

namespace pelmora::tools {

using namespace Qt::StringLiterals;

namespace {

// Changes a to z and nothing else, so the result has the same length as the input and a position
// found in it is valid in the original text. A full upper-casing could turn "ß" into "SS" and
// shift what follows.
QString maiusculasAscii(QString texto)
{
    for (QChar &c : texto)
        if (c >= u'a' && c <= u'z')
            c = QChar(c.unicode() - (u'a' - u'A'));
    return texto;
}

// Matched with case and anywhere in the line: "for" also covers "foreach", and "<BR>" does not
// cover "<br>".
const QStringList SemTerminador = {
    u"<?php"_s,   u"if "_s,      u"else"_s,     u"{"_s,         u"}"_s,        u"<html>"_s,  u"<head>"_s,
    u"while"_s,   u"for"_s,      u"function"_s, u"<tr>"_s,      u"</tr>"_s,    u"</td>"_s,   u"<table>"_s,
    u"</table>"_s, u"</body>"_s, u"</html>"_s,  u"</script>"_s, u"</style>"_s, u"<BR>"_s,    u"<body>"_s,
    u"<H1>"_s,    u"</head>"_s,  u"<!DOCTYPE html>"_s, u".css\">"_s};

} // namespace

QString TrocaPalavra(const QString &texto, const QString &antigo, const QString &novo)
{
    // An empty search text would be found at position 0 and put the new word in front of the line.
    if (antigo.isEmpty())
        return texto;
    const qsizetype p = maiusculasAscii(texto).indexOf(maiusculasAscii(antigo));
    if (p < 0)
        return texto;
    // With "x Echo y", "echo" and "print", p is 2: "x " is kept, "print" is added, and the rest is
    // taken from position 6, giving "x print y".
    return texto.left(p) + novo + texto.mid(p + antigo.size());
}

bool PrecisaPontoVirgula(const QString &linha)
{
    for (const QString &palavra : SemTerminador)
        if (linha.contains(palavra))
            return false;
    return !linha.isEmpty() && !linha.endsWith(u';');
}

ConversorLG::ConversorLG(designer::FirebirdAsp &window)
    : QObject(&window)
    , Origem(window.dados().BancoProjeto, &window.dados().TransBancoProjeto, u"Origem"_s)
    , Destino(window.dados().BancoProjeto, &window.dados().TransBancoProjeto, u"Destino"_s)
    , m_window(window)
{
    Origem.selectSql().setLines({u"SELECT INDICE, DESCRICAO "_s, u"FROM LINGUAGEM"_s, u"ORDER BY DESCRICAO"_s, u"ASC"_s});
    Destino.selectSql().setLines({u"SELECT INDICE, DESCRICAO "_s, u"FROM LINGUAGEM"_s, u"WHERE DESCRICAO = 'PHP'"_s,
                                  u"ORDER BY DESCRICAO"_s, u"ASC"_s});
}

void ConversorLG::FormCreate()
{
    repository::Dados &d = m_window.dados();
    // Linguagem and DefLinguagem are shared with the rest of the window and may be open already;
    // the check leaves their current row alone.
    for (db::Dataset *dataset : {&d.Linguagem, &d.DefLinguagem, &Origem, &Destino})
        if (!dataset->isActive())
            dataset->open();
}

void ConversorLG::FormActivate()
{
    db::Dataset &fontes = m_window.dados().Fontes;
    if (!fontes.isActive())
        fontes.open();
}

void ConversorLG::BitBtn1Click()
{
    repository::Dados &d = m_window.dados();
    if (!Origem.isActive() || Origem.isEmpty())
        return;
    // Linguagem is moved to the chosen language before the pairs are read. The loop below puts no
    // language condition of its own on DefLinguagem, so this order has to stay.
    if (!d.Linguagem.locate(u"INDICE"_s, Origem.fieldByName(u"INDICE"_s).value()))
        return;
    db::Dataset &pares = d.DefLinguagem;
    // Starting again from the source text keeps a second conversion from working on the result of
    // the first.
    MemoDestino = MemoOrigem;
    // Pairs apply in dataset order, each to the output of the one before, so a word put in by one
    // pair can be replaced by a later one.
    for (pares.first(); !pares.eof(); pares.next()) {
        const QString antigo = maiusculasAscii(pares.fieldByName(u"PALAVRAO"_s).asString());
        const QString novo = pares.fieldByName(u"PALAVRAD"_s).asString();
        QStringList linhas = MemoDestino.split(u'\n');
        for (QString &linha : linhas) {
            // TrocaPalavra replaces one occurrence per call, so a line gets at most eight
            // replacements per pair. The fixed bound also ends the loop when the new word contains
            // the old one.
            for (int vez = 0; vez < 8; ++vez)
                linha = TrocaPalavra(linha, antigo, novo);
            // Tested again after each pair; a line that already got its ";" ends in one and is not
            // given a second.
            if (PrecisaPontoVirgula(linha.trimmed()))
                linha += u';';
        }
        MemoDestino = linhas.join(u'\n');
    }
    emit textosChanged();
}

void ConversorLG::BotaoSalvaFonteClick()
{
    repository::Dados &d = m_window.dados();
    const QVariant projeto = d.Projeto.isActive() && !d.Projeto.isEmpty() ? d.Projeto.fieldByName(u"PROJETO"_s).value()
                                                                         : QVariant();
    // A missing, blank or "0" project is refused before anything is written, because the saved row
    // is found again by its project and description.
    if (projeto.isNull() || projeto.toString().trimmed().isEmpty() || projeto.toString() == u"0"_s) {
        m_window.ui().showMessage(shell::MessageKind::Information, u"Precisa Abrir um Projeto Primeiro"_s);
        return;
    }
    // A separate dataset looks up the ID, so the search leaves the statement behind Fontes
    // untouched; locate then moves Fontes to that row for editing.
    db::Dataset procura(d.BancoProjeto, &d.TransBancoProjeto);
    procura.selectSql().setLines(
        {u"SELECT ID"_s, u"FROM FONTES"_s, u"WHERE PROJETO = :PROJETO AND DESCRICAO = :DESCRICAO"_s});
    procura.param(u"PROJETO"_s).setValue(projeto);
    procura.param(u"DESCRICAO"_s).setValue(w_Descricao);
    procura.open();
    db::Dataset &fontes = d.Fontes;
    if (!fontes.isActive())
        fontes.open();
    if (!procura.isEmpty() && fontes.locate(u"ID"_s, procura.fieldByName(u"ID"_s).value())) {
        fontes.edit();
    } else {
        // Project and description are set on a new row alone; an existing row was found by these
        // same two values.
        fontes.append();
        fontes.fieldByName(u"PROJETO"_s).setValue(projeto);
        fontes.fieldByName(u"DESCRICAO"_s).setValue(w_Descricao);
    }
    fontes.fieldByName(u"ARQUIVO"_s).setValue(w_Arquivo);
    fontes.fieldByName(u"ORIGEM"_s).setValue(MemoOrigem);
    fontes.fieldByName(u"CONTEUDO"_s).setValue(MemoDestino);
    fontes.post();
}

void ConversorLG::BitBtn2Click()
{
    repository::Dados &d = m_window.dados();
    const QString caminho = d.Projeto.isActive() && !d.Projeto.isEmpty() ? d.Projeto.fieldByName(u"CAMINHO"_s).asString()
                                                                         : QString();
    QString destino;
    try {
        // The path is resolved before a file is opened, so a refused folder or name leaves the
        // disk unchanged.
        destino = generation::OutputFolder(caminho).below({w_Arquivo});
    } catch (const generation::GenerationError &error) {
        m_window.ui().showMessage(shell::MessageKind::Error, error.message());
        return;
    }
    QFile arquivo(destino);
    // The file is opened without text translation, so the line ends are written out here: "a\nb"
    // becomes "a\r\nb\r\n". Writes are buffered and a full disk may show up only at flush, hence
    // its check before success is reported.
    if (!arquivo.open(QIODevice::WriteOnly | QIODevice::Truncate)
        || arquivo.write(platform::toWindows1252(MemoDestino.split(u'\n').join(u"\r\n"_s) + u"\r\n"_s)) < 0
        || !arquivo.flush()) {
        m_window.ui().showMessage(shell::MessageKind::Error,
                                  u"Não foi possível gravar o arquivo %1: %2"_s.arg(destino, arquivo.errorString()));
        return;
    }
    arquivo.close();
    m_window.ui().showMessage(shell::MessageKind::Information, u"Arquivo Criado com Sucesso. \n"_s + destino);
}

void ConversorLG::DBGrid5DblClick()
{
    db::Dataset &fontes = m_window.dados().Fontes;
    if (!fontes.isActive() || fontes.isEmpty())
        return;
    MemoOrigem = fontes.fieldByName(u"ORIGEM"_s).asString();
    MemoDestino = fontes.fieldByName(u"CONTEUDO"_s).asString();
    w_Arquivo = fontes.fieldByName(u"ARQUIVO"_s).asString();
    w_Descricao = fontes.fieldByName(u"DESCRICAO"_s).asString();
    // The texts are announced before the page is requested, so the page comes up with the loaded
    // row.
    emit textosChanged();
    emit conversorRequested();
}

ConversorLG &installConversorLG(designer::FirebirdAsp &window)
{
    // The window owns the converter as a direct child, which is how a second call finds it and
    // returns without setting the click handler again.
    if (auto *installed = window.findChild<ConversorLG *>(QString(), Qt::FindDirectChildrenOnly))
        return *installed;
    auto *conversor = new ConversorLG(window);
    window.controls().button(u"ConversordeLinguagens1"_s).setOnClick([&window](shell::Control &) {
        shell::ControlRegistry &controls = window.controls();
        controls.pageControl(u"PageControl1"_s).setVisible(false);
        controls.panel(u"PanelWeb"_s).setVisible(false);
        window.ui().showModal(ConversorLG::FormName);
    });
    return *conversor;
}

} // namespace pelmora::tools
