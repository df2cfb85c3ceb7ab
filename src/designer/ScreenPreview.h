#pragma once

#include "db/Connection.h"
#include "db/Dataset.h"
#include "db/DataSource.h"
#include "shell/Colour.h"
#include "shell/ControlRegistry.h"

#include <QHash>
#include <QObject>
#include <QPoint>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

namespace pelmora::designer {

class FirebirdAsp;

// One control the screen preview places on its data panel for an edit-page field.
struct PreviewControl
{
    enum class Kind { Label, ComboBox, RadioGroup, LookupComboBox, Edit, CheckBox, Image };

    Kind kind = Kind::Edit;
    // The kind's prefix followed by the field's CAMPO.
    QString name;
    QString campo;
    QString caption;
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    std::optional<shell::Colour> colour;
    // A radio group's items: the lines of the field's value list.
    QStringList items;
    // A check box's stored values.
    QString checkedValue;
    QString uncheckedValue;
    // The page's INDICE.
    int tag = 0;
    // The position, plus one, of the field's label among the panel's controls (0: no label).
    QString hint;

    // Edits, pictures, check boxes and lookup boxes can be moved and resized with the mouse.
    bool draggable() const;
};

// The prefix of a control's name: "vsLabel", "vsDbEdit" and so on.
QString prefixoDoControle(PreviewControl::Kind kind);

// The screen preview "Form1": the current page table as a live data-entry screen on the source
// database, over a connection and a dataset of its own. Every activation reconnects, rebuilds the
// table's statements from the edit-page field rows (Campos) and places one control per field by
// the rows' layout columns; moving or resizing a control with the mouse writes the new place or
// size back to the field row.
//
// Members: the move buttons Primeiro, Anterior, Proximo and Ultimo, the action buttons Incluir,
// Alterar and Excluir, the confirmations Confirmar and NaoConfirmar, the state label Estado and the
// title panel vsPanelTopo.
class ScreenPreview : public QObject
{
    Q_OBJECT

public:
    inline static const QString FormName = QStringLiteral("Form1");

    // The window owns the preview.
    explicit ScreenPreview(FirebirdAsp &window);

    shell::ControlRegistry &controls() { return m_controls; }

    db::Connection BancoDados;
    db::Transaction TransBancoDados {BancoDados};
    db::Dataset Tabela {BancoDados, &TransBancoDados, QStringLiteral("Tabela")};
    db::DataSource DataSource {&Tabela};

    // A move (Capturing) or a resize (Capturing1) is under way, from the press point ObjetoDownSpot.
    bool Capturing = false;
    bool Capturing1 = false;
    QPoint ObjetoDownSpot;

    QString caption() const { return m_caption; }
    void setCaption(const QString &caption);

    // The controls of the data panel, in the order they were created.
    const std::vector<PreviewControl> &vsPanelDados() const { return m_panel; }
    // The position of the named control on the data panel, or -1.
    int TestaComponente(const QString &nome) const;

    // Whether the picture figuras/<figura> exists beside the executable.
    bool CarregaFigura(const QString &figura) const;
    // The picture file of a button, found at creation; empty when it has none.
    QString figura(const QString &botao) const { return m_figuras.value(botao); }

    // How wide a label's caption is drawn; the display sets its own measure.
    using TextWidth = std::function<int(const QString &text)>;
    void setTextWidth(TextWidth measure) { m_textWidth = std::move(measure); }

    // The opener of the shortcut button "Tela de Exibição/Manipulação de Dados" for projects that
    // are not PHP projects: reopens the page's tables, filters Campos to the table's edit-page
    // fields, shows the form and sets its caption to the page's TITULO.
    void abre();

    // Every activation of the form. An error stops the building quietly and keeps the controls
    // placed before it. While the row is being edited or inserted the screen is left as it is.
    void FormActivate();

    // The mouse on a generated control, at a point of the control. A press with Ctrl starts a move,
    // with Shift a resize, while the focused control is of the pressed control's kind
    // (`focusOfKind`); each returns whether a move or a resize had the mouse.
    bool MouseDown(int index, Qt::KeyboardModifiers modifiers, QPoint at, bool focusOfKind);
    bool MouseMove(int index, QPoint at);
    bool MouseUp(int index, QPoint at);
    // A click on an edit moves Campos to its field's row.
    void EditClick(int index);

signals:
    void captionChanged(const QString &caption);
    // The data panel was emptied and built again.
    void panelChanged();
    // A control's place or size changed.
    void controlMoved(int index);

private:
    QString caminhoDaFigura(const QString &figura) const;
    void atualizaEstado();
    void conecta();
    void montaComandos();
    void colocaControles();
    PreviewControl &adiciona(PreviewControl control);
    void gravaNoCampo(const PreviewControl &control, const QList<std::pair<QString, QVariant>> &valores);
    PreviewControl *rotuloDe(const PreviewControl &control);

    FirebirdAsp &m_window;
    shell::ControlRegistry m_controls;
    QHash<QString, QString> m_figuras;
    QString m_caption;
    std::vector<PreviewControl> m_panel;
    TextWidth m_textWidth;
};

// Makes the screen preview and attaches it to the shortcut button Casa1, which in a "PHP" project
// opens the database manipulator modal instead; the window owns the preview. A
// second call returns the preview already installed.
ScreenPreview &installScreenPreview(FirebirdAsp &window);

} // namespace pelmora::designer
