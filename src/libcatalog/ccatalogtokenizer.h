/*
 * Gives catalog reading its vocabulary of numbers: one enum for the kinds of row, one for the
 * names inside each kind except the root, and a static look-up for each enum. A caller asks for
 * the row's token, picks the matching look-up and compares the int it returns with the enumerators
 * of that same group. Each look-up reads the private table of its group through the single static
 * object, so no caller makes or holds a tokenizer.
 */
#pragma once

#include "libcatalog/libcatalog_export.h"
#include "libmisc/tokentable.h"

#include <QStringRef>

// The element names of the catalog file, one table per kind of element, looked up by string
// reference so that the reader's current name is never copied. One immutable instance, built
// when the library loads; the look-ups are safe from any thread.
class CCatalogTokenizer
{
public:
    // The values are written out, and 0 has a name in this enum alone; the enums below begin at 1
    // and so leave 0 free as well.
    enum CatalogToken : qint32 {
        CatalogUnknown = 0,
        CatalogRoot = 1,
        CatalogInfo = 2,
        CatalogProfile = 3,
        CatalogProfileExtension = 4,
        CatalogColumn = 5,
        CatalogListClass = 6,
        CatalogListItem = 7,
        CatalogCodeClass = 8,
        CatalogBaseCode = 9,
        CatalogCharacterExtension = 10,
        CatalogParameter = 11,
        CatalogParameterExtension = 12
    };
    // From the second name on, the value follows from the place in the list, which makes CAT_Style
    // 11. A name put in the middle raises all those after it, so code compiled against the former
    // header must be rebuilt.
    enum CatalogInfoToken : qint32 {
        CAT_PK = 1,
        CAT_Country,
        CAT_Language,
        CAT_ObjectType,
        CAT_BaseType,
        CAT_CustomType,
        CAT_Version,
        CAT_Description,
        CAT_Publisher,
        CAT_Copyright,
        CAT_Style
    };
    enum ProfileToken : qint32 {
        PRO_PK = 1,
        PRO_Format,
        PRO_ExportType,
        PRO_Description,
        PRO_SortOrder
    };
    enum ProfileExtensionToken : qint32 { CPX_PK = 1, CPX_Profile_FK, CPX_IsStart, CPX_IsTavrin };
    // The largest group: COL_SortOrder ends it at 22.
    enum ColumnToken : qint32 {
        COL_Profile_FK = 1,
        COL_Column_ID,
        COL_Export_ID,
        COL_Caption,
        COL_Transport,
        COL_Virtual,
        COL_Visible,
        COL_ReadOnly,
        COL_Mandatory,
        COL_DataType,
        COL_Length,
        COL_RangeFrom,
        COL_RangeTo,
        COL_Steps,
        COL_Precision,
        COL_Default,
        COL_Unit,
        COL_InputFmt,
        COL_DisplayFmt,
        COL_ListClass_REF,
        COL_ToolTip,
        COL_SortOrder
    };
    enum ListClassToken : qint32 {
        LC_PK = 1,
        LC_Profile_FK,
        LC_Class_ID,
        LC_Caption,
        LC_TypeFlags
    };
    enum ListItemToken : qint32 {
        LIST_PK = 1,
        LIST_Class_FK,
        LIST_Item,
        LIST_Caption,
        LIST_Internal,
        LIST_SortOrder,
        LIST_Param_ID
    };
    enum CodeClassToken : qint32 {
        CLASS_PK = 1,
        CLASS_SortOrder,
        CLASS_Item,
        CLASS_Remarks,
        CLASS_ChildCaption,
        CLASS_IsVirtual
    };
    // BC_IsVirtual, 15, has no counterpart among the character extension names.
    enum BaseCodeToken : qint32 {
        BC_PK = 1,
        BC_SortOrder,
        BC_Class_FK,
        BC_Item,
        BC_Remarks,
        BC_Code,
        BC_AltCode,
        BC_Follower,
        BC_ObsText,
        BC_ChildCaption,
        BC_CloseCode,
        BC_AutoPicture,
        BC_TypeFlags,
        BC_Construction,
        BC_IsVirtual
    };
    // Ends at 15 like the base code group, but with another name there: CE_Construction is 15,
    // BC_Construction is 14.
    enum CharacterExtensionToken : qint32 {
        CE_PK = 1,
        CE_SortOrder,
        CE_BaseCode_FK,
        CE_CharExt_REF,
        CE_Item,
        CE_Remarks,
        CE_Code,
        CE_AltCode,
        CE_Follower,
        CE_ObsText,
        CE_ChildCaption,
        CE_CloseCode,
        CE_AutoPicture,
        CE_TypeFlags,
        CE_Construction
    };
    enum ParameterToken : qint32 {
        PARAM_PK = 1,
        PARAM_SortOrder,
        PARAM_ID,
        PARAM_DataType,
        PARAM_Placeholder,
        PARAM_Caption,
        PARAM_Prefix,
        PARAM_Suffix,
        PARAM_Unit,
        PARAM_TypeFlags
    };
    // Several names match column fields under other numbers: PX_RangeFrom is 7, COL_RangeFrom is
    // 12.
    enum ParameterExtensionToken : qint32 {
        PX_PK = 1,
        PX_BaseCode_FK,
        PX_CharExt_FK,
        PX_Param_FK,
        PX_Mandatory,
        PX_Length,
        PX_RangeFrom,
        PX_RangeTo,
        PX_Steps,
        PX_Precision,
        PX_Default,
        PX_InputFmt,
        PX_DisplayFmt,
        PX_ClockType,
        PX_Column_ID,
        PX_ListClass_ID
    };

    // The export macro stands on each look-up and not on the class, so the constructor and the
    // tables are not marked for use outside the library.
    LIBCATALOG_EXPORT static int stringToCatalogToken(const QStringRef &name);
    LIBCATALOG_EXPORT static int stringToCatalogInfoToken(const QStringRef &name);
    LIBCATALOG_EXPORT static int stringToProfileToken(const QStringRef &name);
    LIBCATALOG_EXPORT static int stringToProfileExtensionToken(const QStringRef &name);
    LIBCATALOG_EXPORT static int stringToColumnToken(const QStringRef &name);
    LIBCATALOG_EXPORT static int stringToListClassToken(const QStringRef &name);
    LIBCATALOG_EXPORT static int stringToListItemToken(const QStringRef &name);
    LIBCATALOG_EXPORT static int stringToCodeClassToken(const QStringRef &name);
    LIBCATALOG_EXPORT static int stringToBaseCodeToken(const QStringRef &name);
    LIBCATALOG_EXPORT static int stringToCharacterExtensionToken(const QStringRef &name);
    LIBCATALOG_EXPORT static int stringToParameterToken(const QStringRef &name);
    LIBCATALOG_EXPORT static int stringToParameterExtensionToken(const QStringRef &name);

private:
    // Private, so outside code cannot build a second set of tables; the static member below may
    // still use it.
    CCatalogTokenizer();

    // Members are initialized in the order declared here, whatever the order of the constructor's
    // list. The two agree now, so put a new table at the same place in both.
    const Tavrin::Misc::TokenTable m_catalog;
    const Tavrin::Misc::TokenTable m_catalogInfo;
    const Tavrin::Misc::TokenTable m_profile;
    const Tavrin::Misc::TokenTable m_profileExtension;
    const Tavrin::Misc::TokenTable m_column;
    const Tavrin::Misc::TokenTable m_listClass;
    const Tavrin::Misc::TokenTable m_listItem;
    const Tavrin::Misc::TokenTable m_codeClass;
    const Tavrin::Misc::TokenTable m_baseCode;
    const Tavrin::Misc::TokenTable m_characterExtension;
    const Tavrin::Misc::TokenTable m_parameter;
    const Tavrin::Misc::TokenTable m_parameterExtension;

    // The class is still incomplete at this point, which a static member allows; the definition in
    // the source file creates the object.
    static const CCatalogTokenizer m_tokenizer;
};
