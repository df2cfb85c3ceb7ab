/*
 * Builds a small dialog of three stacked labels above a centred button that accepts it. The dialog
 * is the Qt parent of the widgets, so they are deleted with it.
 */
#include "designer/ui/AboutBox.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace pelmora::designer::ui {

using namespace Qt::StringLiterals;

AboutBox::AboutBox(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(u"AboutBox"_s);
    setWindowTitle(u"Sobre..."_s);
    auto *layout = new QVBoxLayout(this);
    for (const auto &[name, text] : {std::pair{u"ProductName"_s, u"Vastrino"_s},
                                     std::pair{u"Version"_s, u"Versão: 1.19"_s},
                                     std::pair{u"Comments"_s, u"Comentários"_s}}) {
        auto *label = new QLabel(text, this);
        // The object name lets findChild() reach each label separately from its text.
        label->setObjectName(name);
        layout->addWidget(label);
    }
    auto *ok = new QPushButton(u"OK"_s, this);
    ok->setObjectName(u"OKButton"_s);
    // Enter presses this button.
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    auto *buttons = new QHBoxLayout;
    // Equal stretches on both sides keep the button centred when the dialog is resized.
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addStretch();
    layout->addLayout(buttons);
}

} // namespace pelmora::designer::ui
