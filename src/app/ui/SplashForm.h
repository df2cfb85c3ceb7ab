#pragma once

#include <QWidget>

namespace pelmora::app::ui {

// The splash of the start-up: product, version and what the program is doing, over a transparent
// background.
class SplashForm : public QWidget
{
    Q_OBJECT

public:
    explicit SplashForm(QWidget *parent = nullptr);

    // Shows a splash, paints it at once, hides it and frees it.
    static void flash();
};

} // namespace pelmora::app::ui
