/*
 * Answers the shell's requests for messages, questions, input and choices with modal Qt dialogs,
 * so that callers get plain values back. Questions go through ask, and opening and saving share
 * runFileDialog. A file, text, font or colour dialog that is not accepted gives an empty optional.
 * The state kept between calls is the table of modal forms: a form has to be registered under its
 * name before showModal can run it. A progress window does not block like the others; it lives as
 * long as the object handed to the caller.
 */
#include "shell/ui/QtUserInterface.h"

#include "shell/ApplicationTitle.h"

#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QFontDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QProgressDialog>
#include <QPushButton>

#include <stdexcept>

namespace pelmora::shell::ui {

using namespace Qt::StringLiterals;
using shell::Choice;
using shell::MessageKind;

namespace {

// Looked up anew for each dialog, so one opened from inside a modal form sits over that form. With
// no active window it is null and the dialog has no parent.
QWidget *dialogParent()
{
    return QApplication::activeWindow();
}

QString titleOf(MessageKind kind)
{
    switch (kind) {
    case MessageKind::Information:
        return u"Informação"_s;
    case MessageKind::Warning:
        return u"Aviso"_s;
    case MessageKind::Error:
        return u"Erro"_s;
    // A plain message has no word for its kind, so it leaves the switch and takes the
    // application's title.
    case MessageKind::Plain:
        break;
    }
    return shell::ApplicationTitle;
}

QMessageBox::Icon iconOf(MessageKind kind)
{
    switch (kind) {
    case MessageKind::Information:
        return QMessageBox::Information;
    case MessageKind::Warning:
        return QMessageBox::Warning;
    case MessageKind::Error:
        return QMessageBox::Critical;
    case MessageKind::Plain:
        break;
    }
    return QMessageBox::NoIcon;
}

struct Answer
{
    QString caption;
    QMessageBox::ButtonRole role;
    Choice choice;
};

// A question with the given answers, the first one the default; Esc gives the last one.
Choice ask(const QString &text, const QList<Answer> &answers)
{
    QMessageBox box(QMessageBox::Question, u"Confirmação"_s, text, QMessageBox::NoButton, dialogParent());
    QList<QPushButton *> buttons;
    for (const Answer &answer : answers)
        buttons.append(box.addButton(answer.caption, answer.role));
    box.setDefaultButton(buttons.constFirst());
    box.setEscapeButton(buttons.constLast());
    box.exec();
    // When the box closes without one of these buttons, indexOf finds nothing and returns -1,
    // which becomes the last answer: index 2, Cancel, in the question with three answers.
    const qsizetype clicked = buttons.indexOf(qobject_cast<QPushButton *>(box.clickedButton()));
    return answers.at(clicked < 0 ? answers.size() - 1 : clicked).choice;
}

std::optional<QString> runFileDialog(const shell::FileDialog &design, QFileDialog::AcceptMode mode)
{
    QFileDialog dialog(dialogParent(), design.title, design.folder, design.filter);
    dialog.setAcceptMode(mode);
    // Opening demands a file that exists, while saving has to accept a name not yet on the disk.
    dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    dialog.setDefaultSuffix(design.defaultSuffix);
    if (!design.fileName.isEmpty())
        dialog.selectFile(design.fileName);
    dialog.setLabelText(QFileDialog::Accept, mode == QFileDialog::AcceptOpen ? u"Abrir"_s : u"Salvar"_s);
    dialog.setLabelText(QFileDialog::Reject, u"Cancelar"_s);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().constFirst();
}

class ProgressWindow : public shell::Progress
{
public:
    ProgressWindow(const QString &caption, int total)
        : m_dialog(QString(), u"Cancelar"_s, 0, total, dialogParent())
    {
        m_dialog.setWindowTitle(caption);
        // Modal, so that nothing but the cancel button takes input while events run between steps.
        m_dialog.setWindowModality(Qt::ApplicationModal);
        // Without this Qt waits a few seconds first, and does not show the window for a run it
        // expects to be short.
        m_dialog.setMinimumDuration(0);
        // Reaching the total must neither close nor reset the window: it stays until the object is
        // destroyed.
        m_dialog.setAutoClose(false);
        m_dialog.setAutoReset(false);
        m_dialog.setValue(0);
    }

    // Returns true once the user has cancelled. Nothing stops by itself: the caller has to end its
    // run on that answer.
    bool report(int done, const QString &text) override
    {
        m_dialog.setLabelText(text);
        m_dialog.setValue(done);
        // The caller's loop holds the thread, so events are run here to let a click on the button
        // count before the answer is read.
        QApplication::processEvents();
        return m_dialog.wasCanceled();
    }

private:
    QProgressDialog m_dialog;
};

} // namespace

void QtUserInterface::registerModalForm(const QString &formName, ModalForm form)
{
    m_forms.insert(formName, std::move(form));
}

void QtUserInterface::showMessage(MessageKind kind, const QString &text)
{
    QMessageBox box(iconOf(kind), titleOf(kind), text, QMessageBox::NoButton, dialogParent());
    // The only button is the escape button too, so Esc dismisses the message just as OK does.
    box.setEscapeButton(box.addButton(u"OK"_s, QMessageBox::AcceptRole));
    box.exec();
}

void QtUserInterface::showErrorDialog(const QString &text)
{
    showMessage(MessageKind::Error, text);
}

bool QtUserInterface::confirm(const QString &text)
{
    // No stands last in the list, so Esc counts as a refusal.
    return ask(text, {{u"Sim"_s, QMessageBox::YesRole, Choice::Yes}, {u"Não"_s, QMessageBox::NoRole, Choice::No}})
        == Choice::Yes;
}

Choice QtUserInterface::confirmOrCancel(const QString &text)
{
    return ask(text, {{u"Sim"_s, QMessageBox::YesRole, Choice::Yes},
                      {u"Não"_s, QMessageBox::NoRole, Choice::No},
                      {u"Cancelar"_s, QMessageBox::RejectRole, Choice::Cancel}});
}

std::optional<QString> QtUserInterface::inputBox(const QString &caption, const QString &prompt,
                                                 const QString &defaultText)
{
    QInputDialog dialog(dialogParent());
    dialog.setWindowTitle(caption);
    dialog.setLabelText(prompt);
    dialog.setTextValue(defaultText);
    dialog.setOkButtonText(u"OK"_s);
    dialog.setCancelButtonText(u"Cancelar"_s);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    // An accepted empty text comes back as an empty string, which the caller can tell from the
    // empty optional of a cancelled dialog.
    return dialog.textValue();
}

std::optional<QString> QtUserInterface::openFile(const shell::FileDialog &dialog)
{
    return runFileDialog(dialog, QFileDialog::AcceptOpen);
}

std::optional<QString> QtUserInterface::saveFile(const shell::FileDialog &dialog)
{
    return runFileDialog(dialog, QFileDialog::AcceptSave);
}

std::optional<shell::FontChoice> QtUserInterface::chooseFont(const shell::FontChoice &initial)
{
    QFont font(initial.name, initial.size);
    font.setBold(initial.bold);
    font.setItalic(initial.italic);
    QFontDialog dialog(font, dialogParent());
    dialog.setWindowTitle(u"Fonte"_s);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    const QFont chosen = dialog.selectedFont();
    // The dialog's font carries no colour, so the one passed in goes back unchanged.
    return shell::FontChoice{chosen.family(), chosen.pointSize(), chosen.bold(), chosen.italic(), initial.colour};
}

std::optional<shell::Colour> QtUserInterface::chooseColour(const shell::Colour &initial)
{
    const QColor chosen = QColorDialog::getColor(QColor(initial.red(), initial.green(), initial.blue()),
                                                 dialogParent(), u"Cor"_s);
    if (!chosen.isValid())
        return std::nullopt;
    return shell::Colour(chosen.red(), chosen.green(), chosen.blue());
}

shell::ModalResult QtUserInterface::showModal(const QString &formName)
{
    const auto form = m_forms.constFind(formName);
    if (form == m_forms.constEnd())
        throw std::invalid_argument(QStringLiteral("Formulário desconhecido: %1").arg(formName).toStdString());
    return (*form)();
}

std::unique_ptr<shell::Progress> QtUserInterface::startProgress(const QString &caption, int total)
{
    // The caller owns the window; destroying the object closes it.
    return std::make_unique<ProgressWindow>(caption, total);
}

} // namespace pelmora::shell::ui
