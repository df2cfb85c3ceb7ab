#pragma once

#include "db/DataSource.h"
#include "db/Dataset.h"

#include <QObject>
#include <QString>

namespace pelmora::designer {
class FirebirdAsp;
}

namespace pelmora::tools {

// The first occurrence of `antigo` in `texto` replaced by `novo`, ASCII letters compared without
// case; `texto` as it is when `antigo` does not occur.
QString TrocaPalavra(const QString &texto, const QString &antigo, const QString &novo);

// Whether a trimmed line of converted code takes a ";": not when it is blank, ends in one, or holds
// a word of a block or a tag of a page anywhere in it.
bool PrecisaPontoVirgula(const QString &linha);

// The language converter: the repository's word pairs of the language chosen in Origem applied to
// every line of the source text, terminators appended; the result saved per project in FONTES and
// exported into the project's folder.
class ConversorLG : public QObject
{
    Q_OBJECT

public:
    inline static const QString FormName = QStringLiteral("ConversorLG");

    explicit ConversorLG(designer::FirebirdAsp &window);

    db::Dataset Origem;
    db::DataSource xOrigem {&Origem};
    db::Dataset Destino;
    db::DataSource xDestino {&Destino};

    QString MemoOrigem;
    QString MemoDestino;
    QString w_Descricao = QStringLiteral("Descricao");
    QString w_Arquivo = QStringLiteral("Arquivo");

    void FormCreate();
    void FormActivate();
    void BitBtn1Click();        // "Converter"
    void BotaoSalvaFonteClick(); // "Salvar Fonte"
    void BitBtn2Click();        // "Exportar "
    void DBGrid5DblClick();     // the current saved text back into the memos

signals:
    // The memos or edits took new texts from the core.
    void textosChanged();
    // The page "Conversor" should be shown.
    void conversorRequested();

private:
    designer::FirebirdAsp &m_window;
};

// Makes the window's item "Conversor de Linguagens" hide the work area and the browser panel and
// show the converter, made on first use.
ConversorLG &installConversorLG(designer::FirebirdAsp &window);

} // namespace pelmora::tools
