#pragma once

#include "generation/php/ConversorQRP.h"

#include <QWidget>

class QLineEdit;
class QPlainTextEdit;

namespace pelmora::shell::ui {
class QtUserInterface;
}
namespace pelmora::designer {
class FirebirdAsp;
}

namespace pelmora::generation::ui {

// The report converter's window "Exportar DFM para PHP": the layout file's path and "Gerar" on top,
// the loaded layout on the left and the PHP skeleton, ready to copy, in the rest of the window.
class QrpPhpForm : public QWidget
{
    Q_OBJECT

public:
    QrpPhpForm(shell::UserInterface &ui, const QString &autor, QWidget *parent = nullptr);

private:
    void gerar();

    php::TQRP_PHP m_conversor;
    QLineEdit *m_arquivo;
    QPlainTextEdit *m_memoQRP;
    QPlainTextEdit *m_memoPHP;
};

// Makes the window known to the user interface: made on first use, then kept, and shown without
// waiting.
void registerConversorQRP(shell::ui::QtUserInterface &ui, designer::FirebirdAsp &window, QWidget *parent);

} // namespace pelmora::generation::ui
