/*
 * Maps Firebird column descriptions to the numeric field codes the data layer uses, and sorts
 * those codes into text and blob families. The mapping looks at character set, scale or blob
 * subtype only where the SQL type alone leaves the choice open.
 */
#include "FieldType.h"

#include <firebird/Interface.h>

namespace pelmora::db {

namespace {
constexpr unsigned CharSetOctets = 1;
}

FieldType fieldTypeOf(unsigned sqlType, int subType, int scale, unsigned charSet)
{
    switch (sqlType) {
    case SQL_TEXT:
        // Binary character data keeps its own code, so it is not treated as text.
        return charSet == CharSetOctets ? FieldType::Bytes : FieldType::WideString;
    case SQL_VARYING:
        return charSet == CharSetOctets ? FieldType::VarBytes : FieldType::WideString;
    case SQL_SHORT:
        // A negative scale means a decimal column stored as an integer: NUMERIC(4,2) holds 12.34
        // as 1234 with scale -2, hence BCD.
        return scale < 0 ? FieldType::BCD : FieldType::Smallint;
    case SQL_LONG:
        return scale < 0 ? FieldType::BCD : FieldType::Integer;
    case SQL_INT64:
        return scale < 0 ? FieldType::BCD : FieldType::Largeint;
    case SQL_FLOAT:
    case SQL_DOUBLE:
    case SQL_D_FLOAT:
        return FieldType::Float;
    case SQL_TYPE_DATE:
        return FieldType::Date;
    case SQL_TYPE_TIME:
        return FieldType::Time;
    case SQL_TIMESTAMP:
        return FieldType::DateTime;
    case SQL_BLOB:
        // Subtype 1 is Firebird's text blob; other subtypes stay binary.
        return subType == 1 ? FieldType::WideMemo : FieldType::Blob;
    case SQL_BOOLEAN:
        return FieldType::Boolean;
    case SQL_ARRAY:
        return FieldType::Array;
    default:
        return FieldType::Unknown;
    }
}

bool isTextType(FieldType type)
{
    switch (type) {
    case FieldType::String:
    case FieldType::FixedChar:
    case FieldType::WideString:
    case FieldType::FixedWideChar:
        return true;
    default:
        return false;
    }
}

bool isBlobType(FieldType type)
{
    switch (type) {
    case FieldType::Blob:
    case FieldType::Memo:
    case FieldType::Graphic:
    case FieldType::FmtMemo:
    case FieldType::WideMemo:
        return true;
    default:
        return false;
    }
}

} // namespace pelmora::db
