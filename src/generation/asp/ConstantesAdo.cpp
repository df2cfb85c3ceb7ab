/*
 * Produces the text of an ASP include file that declares the ADO constants for VBScript, which
 * does not know them by itself. A table of groups holds each name with its value, and one pass
 * over it writes a heading and a Const line per entry between the script marks. The function takes
 * no input and saves nothing, so each call gives the same text and the caller decides where it
 * goes. To add a constant, extend the table; the loop needs no change.
 */
#include "generation/asp/ConstantesAdo.h"

#include "generation/support/LineBuffer.h"

#include <initializer_list>
#include <utility>

namespace pelmora::generation::asp {

using namespace Qt::StringLiterals;

namespace {

// One heading of the output with the constants below it. The list member is only a view of the
// array that the braces in the table create, so a Grupo must not be kept after that table has gone
// out of scope: copying it copies the view and not the entries.
struct Grupo
{
    // Appears in the heading comment only. No script refers to it, so it has no effect on how the
    // constants work.
    QString nome;
    // Name and value, both as text. The value is VBScript source, such as 3, -1 or &H0001, and is
    // written as it stands, so hexadecimal entries keep their notation and leading zeros. Both
    // parts must be plain Latin-1, since they are read as such when the line is built.
    std::initializer_list<std::pair<const char *, const char *>> constantes;
};

} // namespace

// Fills the whole table first and then turns it into lines, in the order in which the groups and
// their entries are listed.
QString constantesAdo()
{
    // A name may occur only once in the whole table, not just once in its group, because all the
    // Const lines share one script scope and VBScript rejects a second declaration. Values may
    // repeat: adXactBrowse and adXactReadUncommitted are both &H00000100. Some entries are
    // combinations of others in their group and must follow them: adModeReadWrite is 3, that is 1
    // for reading plus 2 for writing, adModeShareExclusive is &Hc, that is 4 plus 8, and
    // adParamInputOutput is 1 plus 2.
    const std::initializer_list<Grupo> grupos = {
        {u"CursorTypeEnum"_s,
         {{"adOpenForwardOnly", "0"}, {"adOpenKeyset", "1"}, {"adOpenDynamic", "2"}, {"adOpenStatic", "3"}}},
        {u"CursorOptionEnum"_s,
         {{"adHoldRecords", "&H00000100"}, {"adMovePrevious", "&H00000200"}, {"adAddNew", "&H01000400"},
          {"adDelete", "&H01000800"}, {"adUpdate", "&H01008000"}, {"adBookmark", "&H00002000"},
          {"adApproxPosition", "&H00004000"}, {"adUpdateBatch", "&H00010000"}, {"adResync", "&H00020000"},
          {"adNotify", "&H00040000"}, {"adFind", "&H00080000"}, {"adSeek", "&H00400000"}, {"adIndex", "&H00800000"}}},
        {u"LockTypeEnum"_s,
         {{"adLockReadOnly", "1"}, {"adLockPessimistic", "2"}, {"adLockOptimistic", "3"},
          {"adLockBatchOptimistic", "4"}}},
        {u"ExecuteOptionEnum"_s,
         {{"adAsyncExecute", "&H00000010"}, {"adAsyncFetch", "&H00000020"},
          {"adAsyncFetchNonBlocking", "&H00000040"}, {"adExecuteNoRecords", "&H00000080"}}},
        {u"ConnectOptionEnum"_s, {{"adAsyncConnect", "&H00000010"}}},
        {u"ObjectStateEnum"_s,
         {{"adStateClosed", "&H00000000"}, {"adStateOpen", "&H00000001"}, {"adStateConnecting", "&H00000002"},
          {"adStateExecuting", "&H00000004"}, {"adStateFetching", "&H00000008"}}},
        {u"CursorLocationEnum"_s, {{"adUseServer", "2"}, {"adUseClient", "3"}}},
        {u"DataTypeEnum"_s,
         {{"adEmpty", "0"},         {"adTinyInt", "16"},     {"adSmallInt", "2"},     {"adInteger", "3"},
          {"adBigInt", "20"},       {"adUnsignedTinyInt", "17"}, {"adUnsignedSmallInt", "18"},
          {"adUnsignedInt", "19"},  {"adUnsignedBigInt", "21"}, {"adSingle", "4"},   {"adDouble", "5"},
          {"adCurrency", "6"},      {"adDecimal", "14"},     {"adNumeric", "131"},    {"adBoolean", "11"},
          {"adError", "10"},        {"adUserDefined", "132"}, {"adVariant", "12"},    {"adIDispatch", "9"},
          {"adIUnknown", "13"},     {"adGUID", "72"},        {"adDate", "7"},         {"adDBDate", "133"},
          {"adDBTime", "134"},      {"adDBTimeStamp", "135"}, {"adBSTR", "8"},        {"adChar", "129"},
          {"adVarChar", "200"},     {"adLongVarChar", "201"}, {"adWChar", "130"},     {"adVarWChar", "202"},
          {"adLongVarWChar", "203"}, {"adBinary", "128"},    {"adVarBinary", "204"},  {"adLongVarBinary", "205"},
          {"adChapter", "136"},     {"adFileTime", "64"},    {"adPropVariant", "138"}, {"adVarNumeric", "139"}}},
        {u"FieldAttributeEnum"_s,
         {{"adFldMayDefer", "&H00000002"}, {"adFldUpdatable", "&H00000004"}, {"adFldUnknownUpdatable", "&H00000008"},
          {"adFldFixed", "&H00000010"}, {"adFldIsNullable", "&H00000020"}, {"adFldMayBeNull", "&H00000040"},
          {"adFldLong", "&H00000080"}, {"adFldRowID", "&H00000100"}, {"adFldRowVersion", "&H00000200"},
          {"adFldCacheDeferred", "&H00001000"}, {"adFldIsChapter", "&H00002000"}, {"adFldNegativeScale", "&H00004000"},
          {"adFldKeyColumn", "&H00008000"}, {"adFldIsRowURL", "&H00010000"}, {"adFldIsDefaultStream", "&H00020000"},
          {"adFldIsCollection", "&H00040000"}}},
        {u"EditModeEnum"_s,
         {{"adEditNone", "&H0000"}, {"adEditInProgress", "&H0001"}, {"adEditAdd", "&H0002"},
          {"adEditDelete", "&H0004"}}},
        {u"RecordStatusEnum"_s,
         {{"adRecOK", "&H0000000"}, {"adRecNew", "&H0000001"}, {"adRecModified", "&H0000002"},
          {"adRecDeleted", "&H0000004"}, {"adRecUnmodified", "&H0000008"}, {"adRecInvalid", "&H0000010"},
          {"adRecMultipleChanges", "&H0000040"}, {"adRecPendingChanges", "&H0000080"},
          {"adRecCanceled", "&H0000100"}, {"adRecCantRelease", "&H0000400"},
          {"adRecConcurrencyViolation", "&H0000800"}, {"adRecIntegrityViolation", "&H0001000"},
          {"adRecMaxChangesExceeded", "&H0002000"}, {"adRecObjectOpen", "&H0004000"},
          {"adRecOutOfMemory", "&H0008000"}, {"adRecPermissionDenied", "&H0010000"},
          {"adRecSchemaViolation", "&H0020000"}, {"adRecDBDeleted", "&H0040000"}}},
        {u"GetRowsOptionEnum"_s, {{"adGetRowsRest", "-1"}}},
        {u"PositionEnum"_s, {{"adPosUnknown", "-1"}, {"adPosBOF", "-2"}, {"adPosEOF", "-3"}}},
        {u"BookmarkEnum"_s, {{"adBookmarkCurrent", "0"}, {"adBookmarkFirst", "1"}, {"adBookmarkLast", "2"}}},
        {u"MarshalOptionsEnum"_s, {{"adMarshalAll", "0"}, {"adMarshalModifiedOnly", "1"}}},
        {u"AffectEnum"_s,
         {{"adAffectCurrent", "1"}, {"adAffectGroup", "2"}, {"adAffectAll", "3"}, {"adAffectAllChapters", "4"}}},
        {u"ResyncEnum"_s, {{"adResyncUnderlyingValues", "1"}, {"adResyncAllValues", "2"}}},
        {u"CompareEnum"_s,
         {{"adCompareLessThan", "0"}, {"adCompareEqual", "1"}, {"adCompareGreaterThan", "2"},
          {"adCompareNotEqual", "3"}, {"adCompareNotComparable", "4"}}},
        {u"FilterGroupEnum"_s,
         {{"adFilterNone", "0"}, {"adFilterPendingRecords", "1"}, {"adFilterAffectedRecords", "2"},
          {"adFilterFetchedRecords", "3"}, {"adFilterConflictingRecords", "5"}}},
        {u"SearchDirectionEnum"_s, {{"adSearchForward", "1"}, {"adSearchBackward", "-1"}}},
        {u"PersistFormatEnum"_s, {{"adPersistADTG", "0"}, {"adPersistXML", "1"}}},
        {u"StringFormatEnum"_s, {{"adClipString", "2"}}},
        {u"ConnectPromptEnum"_s,
         {{"adPromptAlways", "1"}, {"adPromptComplete", "2"}, {"adPromptCompleteRequired", "3"},
          {"adPromptNever", "4"}}},
        {u"ConnectModeEnum"_s,
         {{"adModeUnknown", "0"}, {"adModeRead", "1"}, {"adModeWrite", "2"}, {"adModeReadWrite", "3"},
          {"adModeShareDenyRead", "4"}, {"adModeShareDenyWrite", "8"}, {"adModeShareExclusive", "&Hc"},
          {"adModeShareDenyNone", "&H10"}, {"adModeRecursive", "&H400000"}}},
        {u"IsolationLevelEnum"_s,
         {{"adXactUnspecified", "&Hffffffff"}, {"adXactChaos", "&H00000010"},
          {"adXactReadUncommitted", "&H00000100"}, {"adXactBrowse", "&H00000100"},
          {"adXactCursorStability", "&H00001000"}, {"adXactReadCommitted", "&H00001000"},
          {"adXactRepeatableRead", "&H00010000"}, {"adXactSerializable", "&H00100000"},
          {"adXactIsolated", "&H00100000"}}},
        {u"XactAttributeEnum"_s, {{"adXactCommitRetaining", "&H00020000"}, {"adXactAbortRetaining", "&H00040000"}}},
        {u"PropertyAttributesEnum"_s,
         {{"adPropNotSupported", "&H0000"}, {"adPropRequired", "&H0001"}, {"adPropOptional", "&H0002"},
          {"adPropRead", "&H0200"}, {"adPropWrite", "&H0400"}}},
        {u"ErrorValueEnum"_s,
         {{"adErrInvalidArgument", "&Hbb9"}, {"adErrNoCurrentRecord", "&Hbcd"}, {"adErrIllegalOperation", "&Hc93"},
          {"adErrInTransaction", "&Hcae"}, {"adErrFeatureNotAvailable", "&Hcb3"},
          {"adErrItemNotFound", "&Hcc1"}, {"adErrObjectInCollection", "&Hd27"},
          {"adErrObjectNotSet", "&Hd5c"}, {"adErrDataConversion", "&Hd5d"}, {"adErrObjectClosed", "&He78"},
          {"adErrObjectOpen", "&He79"}, {"adErrProviderNotFound", "&He7a"}, {"adErrBoundToCommand", "&He7b"},
          {"adErrInvalidParamInfo", "&He7c"}, {"adErrInvalidConnection", "&He7d"}}},
        {u"ParameterAttributesEnum"_s,
         {{"adParamSigned", "&H0010"}, {"adParamNullable", "&H0040"}, {"adParamLong", "&H0080"}}},
        {u"ParameterDirectionEnum"_s,
         {{"adParamUnknown", "&H0000"}, {"adParamInput", "&H0001"}, {"adParamOutput", "&H0002"},
          {"adParamInputOutput", "&H0003"}, {"adParamReturnValue", "&H0004"}}},
        {u"CommandTypeEnum"_s,
         {{"adCmdUnknown", "&H0008"}, {"adCmdText", "&H0001"}, {"adCmdTable", "&H0002"},
          {"adCmdStoredProc", "&H0004"}, {"adCmdFile", "&H0100"}, {"adCmdTableDirect", "&H0200"}}},
        {u"EventStatusEnum"_s,
         {{"adStatusOK", "&H0000001"}, {"adStatusErrorsOccurred", "&H0000002"}, {"adStatusCantDeny", "&H0000003"},
          {"adStatusCancel", "&H0000004"}, {"adStatusUnwantedEvent", "&H0000005"}}},
        {u"EventReasonEnum"_s,
         {{"adRsnAddNew", "1"}, {"adRsnDelete", "2"}, {"adRsnUpdate", "3"}, {"adRsnUndoUpdate", "4"},
          {"adRsnUndoAddNew", "5"}, {"adRsnUndoDelete", "6"}, {"adRsnRequery", "7"}, {"adRsnResynch", "8"},
          {"adRsnClose", "9"}, {"adRsnMove", "10"}, {"adRsnFirstChange", "11"}, {"adRsnMoveFirst", "12"},
          {"adRsnMoveNext", "13"}, {"adRsnMovePrevious", "14"}, {"adRsnMoveLast", "15"}}},
        {u"SchemaEnum"_s,
         {{"adSchemaProviderSpecific", "-1"}, {"adSchemaAsserts", "0"}, {"adSchemaCatalogs", "1"},
          {"adSchemaCharacterSets", "2"}, {"adSchemaCollations", "3"}, {"adSchemaColumns", "4"},
          {"adSchemaCheckConstraints", "5"}, {"adSchemaConstraintColumnUsage", "6"},
          {"adSchemaConstraintTableUsage", "7"}, {"adSchemaKeyColumnUsage", "8"},
          {"adSchemaReferentialConstraints", "9"}, {"adSchemaTableConstraints", "10"},
          {"adSchemaColumnsDomainUsage", "11"}, {"adSchemaIndexes", "12"}, {"adSchemaColumnPrivileges", "13"},
          {"adSchemaTablePrivileges", "14"}, {"adSchemaUsagePrivileges", "15"}, {"adSchemaProcedures", "16"},
          {"adSchemaSchemata", "17"}, {"adSchemaSQLLanguages", "18"}, {"adSchemaStatistics", "19"},
          {"adSchemaTables", "20"}, {"adSchemaTranslations", "21"}, {"adSchemaProviderTypes", "22"},
          {"adSchemaViews", "23"}, {"adSchemaViewColumnUsage", "24"}, {"adSchemaViewTableUsage", "25"},
          {"adSchemaProcedureParameters", "26"}, {"adSchemaForeignKeys", "27"}, {"adSchemaPrimaryKeys", "28"},
          {"adSchemaProcedureColumns", "29"}}},
        {u"ADCPROP_UPDATECRITERIA_ENUM"_s,
         {{"adCriteriaKey", "0"}, {"adCriteriaAllCols", "1"}, {"adCriteriaUpdCols", "2"},
          {"adCriteriaTimeStamp", "3"}}},
        {u"ADCPROP_ASYNCTHREADPRIORITY_ENUM"_s,
         {{"adPriorityLowest", "1"}, {"adPriorityBelowNormal", "2"}, {"adPriorityNormal", "3"},
          {"adPriorityAboveNormal", "4"}, {"adPriorityHighest", "5"}}},
        {u"ADCPROP_AUTORECALC_ENUM"_s, {{"adRecalcUpFront", "0"}, {"adRecalcAlways", "1"}}},
    };
    // The shared routines of common.asp rely on several of these names, among them
    // adOpenForwardOnly, adLockReadOnly, adUseServer, adVarChar and adParamInput. In a page
    // without Option Explicit a missing name raises no error and reads as Empty, which counts as
    // 0, so adVarChar would silently ask for type 0 instead of 200. An entry should therefore not
    // be dropped or renamed without checking the scripts that use it.
    LineBuffer texto;
    // The opening mark comes first, since anything ahead of it would be sent to the browser as
    // page text. The title lines start with an apostrophe, which makes them VBScript comments.
    texto << u"<%"_s << u"'--------------------------------------------------------------------"_s
          << u"' Arquivo de inclusão das constantes do ADO para VBScript"_s
          << u"'--------------------------------------------------------------------"_s;
    // For CursorLocationEnum the loop gives an empty line, the heading "'---- CursorLocationEnum
    // Values ----", then "Const adUseServer = 2" and "Const adUseClient = 3". The groups are taken
    // by reference, as nothing in them is changed.
    for (const Grupo &grupo : grupos) {
        // The empty string makes a blank line ahead of each group, which also separates the first
        // group from the title. The heading needs its leading apostrophe, or VBScript would try to
        // run it.
        texto << QString() << u"'---- %1 Values ----"_s.arg(grupo.nome);
        // The value is put in without quotes so that VBScript reads a number; in quotes, &H0001
        // would become a string. Name and value go in through one arg call with two arguments, so
        // neither is searched for markers. The Latin-1 views state the encoding of the character
        // arrays and avoid a temporary string for each part.
        for (const auto &[nome, valor] : grupo.constantes)
            texto << u"Const %1 = %2"_s.arg(QLatin1StringView(nome), QLatin1StringView(valor));
    }
    // Closes the script block after the last group. Constants have to be written before this mark,
    // because lines after it would reach the browser as text and declare nothing.
    texto << u"%>"_s;
    return texto.text();
}

} // namespace pelmora::generation::asp
