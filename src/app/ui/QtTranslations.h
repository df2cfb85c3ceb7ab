#pragma once

class QCoreApplication;

namespace pelmora::app::ui {

// Gives Qt's own texts (file dialogs, standard buttons, context menus) in Brazilian Portuguese,
// from the translations installed with Qt. Without them Qt speaks English and the program goes on.
void installQtTranslations(QCoreApplication &application);

} // namespace pelmora::app::ui
