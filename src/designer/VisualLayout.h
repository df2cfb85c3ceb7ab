#pragma once

#include <QList>
#include <QObject>
#include <QPoint>
#include <QString>

namespace pelmora::designer {

class FieldBulkCommands;
class FieldRows;
class FirebirdAsp;

// One field panel of the layout: an edited field, placed inside its group box.
struct PainelCampo
{
    static constexpr int Height = 50;

    int indice = 0; // the field row's CAMPOS INDICE
    QString titulo;
    QString hint; // "Linha:<LINHA>, Coluna: <NUMERO>"
    int left = 0;
    int top = 0;
    int width = 0;

    friend bool operator==(const PainelCampo &, const PainelCampo &) = default;
};

// One group box of the layout: a field group (CAMPOS.GRUPO) with one row per line of its fields.
struct GrupoCampos
{
    static constexpr int Left = 15;
    static constexpr int Width = 1400;

    QString caption;
    int top = 0;
    int height = 20;
    QList<int> linhas; // the LINHA of each row of the box, from the first row
    QList<PainelCampo> panels;
};

enum class BotaoMouse { Esquerdo, Direito, Meio };

// The edit-page layout of the current page table on tab "Visual", computed without a display: one
// box per field group of the page, one row per line, one panel per edited field, sized by the
// field's width on the 12-column grid. Drawing writes each panel's left and width back to its
// field row; a panel dragged and dropped lands its field on the line it was dropped on, in the order
// of the panels' left positions, and the layout is drawn again.
class VisualLayout : public QObject
{
    Q_OBJECT

public:
    // Pixels inside a group box.
    static constexpr int RowPitch = 60;
    static constexpr int FirstRowTop = 20;
    static constexpr int FirstLeft = 15;
    static constexpr int Gap = 1;
    static constexpr int PixelsPerColumn = 100;

    VisualLayout(FirebirdAsp &window, FieldRows &rows);

    const QList<GrupoCampos> &grupos() const { return m_grupos; }
    // The panel of a field row, or none.
    const PainelCampo *painel(int indice) const;

    // Draws the layout of the current page table, leaving Campos filtered on the last group. On a
    // locked page the first position write-back is refused and the drawing ends there.
    void MontaTelaVisual();
    // Empties the layout.
    void LimpaUniverso();

    // The mouse on a panel, its position inside the panel: the left button starts a drag, a move
    // while dragging shifts the panel so that it follows the mouse, and the release of any button
    // drops the panel where it is.
    void PainelMouseDown(int indice, BotaoMouse botao, QPoint posicao);
    void PainelMouseMove(int indice, QPoint posicao);
    void PainelMouseUp(int indice);

    bool FDragging = false;
    QPoint FStartPos;

    // The line a panel dropped at that top lands on: the line of the box's row nearest to it, or,
    // below the last row, a new line as many lines below the last one.
    static int linhaDoDrop(const GrupoCampos &grupo, int top);

signals:
    // The layout was emptied or drawn (also a drawing that stopped part way).
    void layoutChanged();
    // A panel followed the mouse.
    void panelMoved(int indice);

private:
    PainelCampo *painelMovel(int indice);
    const GrupoCampos *grupoDoPainel(int indice) const;
    QStringList gruposDaPagina() const;
    void montaGrupo(const QString &grupo, int top);
    void solta(const GrupoCampos &grupo, const PainelCampo &painel);

    FirebirdAsp &m_window;
    FieldRows &m_rows;
    QList<GrupoCampos> m_grupos;
};

// Installs the layout on the window and returns it; the window owns it. Needs the field design
// installed. A second call returns the layout already installed.
VisualLayout &installVisualLayout(FirebirdAsp &window);

// The visual layout and the field bulk commands, both on the field rows of the current table.
struct LayoutDesign
{
    VisualLayout &layout;
    FieldBulkCommands &commands;
};

// Installs both (see installVisualLayout and installFieldBulkCommands).
LayoutDesign installLayoutDesign(FirebirdAsp &window);

} // namespace pelmora::designer
