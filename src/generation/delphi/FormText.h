#pragma once

#include "generation/support/LineBuffer.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace pelmora::generation::delphi {

// A form file in the text form of the VCL's form files, written object by object: each object's
// properties and children are indented two blanks below it.
class FormText
{
public:
    void begin(const QString &name, const QString &className);
    void end();

    // A property whose value is written as given: a number, an identifier, a set.
    void property(const QString &name, const QString &value);
    void property(const QString &name, int value);
    // A property holding a text, quoted.
    void text(const QString &name, const QString &value);
    // A string list property, one quoted line per value; nothing for an empty list.
    void strings(const QString &name, const QStringList &values);
    // A binary property (a bitmap), its bytes in hexadecimal.
    void binary(const QString &name, const QByteArray &bytes);
    // Left, Top, Width and Height.
    void bounds(int left, int top, int width, int height);
    // The Font properties of a font of the default character set.
    void font(const QString &color, int height, const QString &name, const QString &style = QStringLiteral("[]"));
    // A line written exactly as it stands.
    void literal(const QString &line);

    const QStringList &lines() const { return m_buffer.lines(); }

private:
    QString indent() const { return QString(2 * m_depth, u' '); }

    LineBuffer m_buffer;
    int m_depth = 0;
};

// The bytes of a form file's glyph: a 32 x 16 bitmap of 16 colours holding two 16 x 16 glyphs,
// the picture drawn in `cor` and the same picture greyed for the disabled button. The picture is
// 16 rows of 16 characters, "#" for a painted pixel. The bytes start with the bitmap's size, as the
// form file stores a picture.
QByteArray glifoDuplo(const QStringList &desenho, int cor);

} // namespace pelmora::generation::delphi
