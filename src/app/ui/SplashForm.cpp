/*
 * Builds a frameless splash of three centred labels and flashes it once during start-up.
 */
#include "app/ui/SplashForm.h"

#include <QLabel>
#include <QVBoxLayout>

namespace pelmora::app::ui {

using namespace Qt::StringLiterals;

SplashForm::SplashForm(QWidget *parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint)
{
    setObjectName(u"SplashForm"_s);
    setAttribute(Qt::WA_TranslucentBackground);
    auto *layout = new QVBoxLayout(this);
    const auto addLabel = [&](const QString &name, const QString &text, int pointSize) {
        auto *label = new QLabel(text, this);
        label->setObjectName(name);
        QFont font = label->font();
        font.setPointSize(pointSize);
        // Only sizes above 12 points are bold: the product name at 20 is, the two lines at 10 are
        // not.
        font.setBold(pointSize > 12);
        label->setFont(font);
        label->setAlignment(Qt::AlignCenter);
        layout->addWidget(label);
    };
    addLabel(u"ProductName"_s, u"Sistema Vastrino"_s, 20);
    addLabel(u"Version"_s, u"Versão: 1.0"_s, 10);
    addLabel(u"Status"_s, u"Abrindo Arquivos... Aguarde"_s, 10);
}

void SplashForm::flash()
{
    SplashForm splash;
    splash.show();
    // `repaint` draws immediately, while `update` would wait for an event loop that gets no turn
    // before `hide`.
    splash.repaint();
    splash.hide();
}

} // namespace pelmora::app::ui
