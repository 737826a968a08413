/*
 * Builds a catalog's XML in memory, table by table, and writes it to disk in one go. Rows refer to
 * each other through keys made from the loop counters, such as P2 for a profile, L7 for a value
 * list or B3_7 for a base code, so the loop bounds have to stay in step with the arithmetic that
 * picks a key. Captions and codes pass through s(), while keys, flags and sort orders are written
 * as they are.
 */
#pragma once
// A large generated catalog for the benchmarks: 5 profiles, 20 code classes, the given number of
// base codes per class with four characterisations each, parameters, columns and value lists.
#include "libcatalog/catalogtextscrambler.h"

#include <QFile>
#include <QString>

namespace BenchCatalog {

inline QString s(const QString &text)
{
    return Tavrin::Catalogs::scrambleCatalogText(text);
}

// Writes the catalog to the file and returns its path.
inline QString writeLargeCatalog(const QString &file, int baseCodesPerClass)
{
    QString xml = QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<KTCAT>\n");
    const int profiles = 5, classes = 20, charsPerBaseCode = 4;
    const int parameters = 30, columns = 12, listClasses = 20, entriesPerList = 12;
    for (int p = 0; p < profiles; ++p)
        xml += QStringLiteral("<CATPRO><PRO_PK>P%1</PRO_PK><PRO_SortOrder>%1</PRO_SortOrder>"
                              "<PRO_Description>Profile %1</PRO_Description></CATPRO>\n")
                       .arg(p);
    // This row refers to P2, so it needs at least three profiles.
    xml += QStringLiteral(
            "<CPX><CPX_PK>X</CPX_PK><CPX_Profile_FK>P2</CPX_Profile_FK>"
            "<CPX_IsStart>true</CPX_IsStart><CPX_IsTavrin>false</CPX_IsTavrin></CPX>\n");
    // The same column IDs are repeated in every profile, 12 x 5 = 60 rows, so a column is told
    // apart only together with its profile. Both scrambled texts go into one arg() call, so a
    // percent sign in the first is not read as the marker of the second.
    for (int c = 0; c < columns; ++c) {
        for (int p = 0; p < profiles; ++p)
            xml += QStringLiteral("<COL><COL_Profile_FK>P%1</COL_Profile_FK><COL_Column_ID>%2"
                                  "</COL_Column_ID><COL_Caption>%3</COL_Caption><COL_DataType>"
                                  "DEC</COL_DataType><COL_Visible>true</COL_Visible><COL_ReadOnly>"
                                  "false</COL_ReadOnly><COL_Length>10</COL_Length></COL>\n")
                           .arg(p)
                           .arg(s(QStringLiteral("OBS_Column%1").arg(c)),
                                s(QStringLiteral("Column %1").arg(c)));
    }
    // arg() replaces every occurrence of %1, so one counter fills four fields: parameter 3 gets
    // the key PA3, the placeholder @P3, sort order 3 and type flags 3.
    for (int a = 0; a < parameters; ++a)
        xml += QStringLiteral("<PARAM><PARAM_PK>PA%1</PARAM_PK><PARAM_Caption>%2</PARAM_Caption>"
                              "<PARAM_Placeholder>@P%1</PARAM_Placeholder><PARAM_DataType>DEC"
                              "</PARAM_DataType><PARAM_SortOrder>%1</PARAM_SortOrder>"
                              "<PARAM_Unit>mm</PARAM_Unit><PARAM_TypeFlags>%1</PARAM_TypeFlags></"
                              "PARAM>\n")
                       .arg(a)
                       .arg(s(QStringLiteral("Parameter %1").arg(a)));
    // Each profile gets four lists with the class IDs LC_0 to LC_3: list 7 is LC_3 of profile P1.
    // More than 4 x 5 = 20 lists would name profiles that were never written.
    for (int l = 0; l < listClasses; ++l) {
        xml += QStringLiteral("<LC><LC_PK>L%1</LC_PK><LC_Class_ID>%2</LC_Class_ID><LC_Profile_FK>"
                              "P%3</LC_Profile_FK><LC_TypeFlags>33</LC_TypeFlags></LC>\n")
                       .arg(l)
                       .arg(s(QStringLiteral("LC_%1").arg(l % 4)))
                       .arg(l / 4);
        for (int e = 0; e < entriesPerList; ++e)
            xml += QStringLiteral(
                           "<LIST><LIST_Class_FK>L%1</LIST_Class_FK><LIST_Item>I%2</LIST_Item>"
                           "<LIST_Caption>%3</LIST_Caption><LIST_Internal>N%2</LIST_Internal>"
                           "<LIST_SortOrder>%2</LIST_SortOrder></LIST>\n")
                           .arg(l)
                           .arg(e)
                           .arg(s(QStringLiteral("Entry %1 of list %2").arg(e).arg(l)));
    }
    // Counts on across all classes and base codes, because PX_PK has no other part that would keep
    // it unique.
    int extension = 0;
    for (int c = 0; c < classes; ++c) {
        xml += QStringLiteral("<CLASS><CLASS_PK>C%1</CLASS_PK><CLASS_Item>%2</CLASS_Item>"
                              "<CLASS_SortOrder>%1</CLASS_SortOrder></CLASS>\n")
                       .arg(c)
                       .arg(s(QStringLiteral("Code class %1").arg(c)));
        for (int b = 0; b < baseCodesPerClass; ++b) {
            const QString bc = QStringLiteral("B%1_%2").arg(c).arg(b);
            // The code is built from class and position: class 3, base code 7 gives B307. From 100
            // base codes per class on, codes repeat between classes (class 0, position 100 and
            // class 1, position 0 are both B100), while the keys B0_100 and B1_0 stay distinct.
            // The sort order runs against the file order: of 50 base codes the first gets 50 and
            // the last 1.
            xml += QStringLiteral(
                           "<BASECODE><BC_PK>%1</BC_PK><BC_Class_FK>C%2</BC_Class_FK>"
                           "<BC_Item>%3</BC_Item><BC_Code>%4</BC_Code><BC_ObsText>%5"
                           "</BC_ObsText><BC_SortOrder>%6</BC_SortOrder><BC_TypeFlags>8"
                           "</BC_TypeFlags><BC_AutoPicture>false</BC_AutoPicture></BASECODE>\n")
                           .arg(bc)
                           .arg(c)
                           .arg(s(QStringLiteral("Base code %1").arg(bc)),
                                s(QStringLiteral("B%1").arg(c * 100 + b)),
                                s(QStringLiteral("Defect @P1 at @P2, width @P3")))
                           .arg(baseCodesPerClass - b);
            for (int e = 0; e < charsPerBaseCode; ++e) {
                const QString ce = QStringLiteral("E%1_%2").arg(bc).arg(e);
                // The code is the base code's with a letter added, so the third characterisation
                // of B307 is B307C.
                xml += QStringLiteral(
                               "<CHAREXT><CE_PK>%1</CE_PK><CE_BaseCode_FK>%2</CE_BaseCode_FK>"
                               "<CE_Item>%3</CE_Item><CE_Code>%4</CE_Code><CE_SortOrder>%5"
                               "</CE_SortOrder></CHAREXT>\n")
                               .arg(ce, bc, s(QStringLiteral("Characterisation %1").arg(ce)),
                                    s(QStringLiteral("B%1%2").arg(c * 100 + b).arg(QChar('A' + e))))
                               .arg(e);
            }
            // The remainders keep each reference among the rows written above. Base code 11 gets
            // parameters PA3 to PA5 and the columns 11, 0 and 1. Only its third parameter names a
            // value list, here LC_3; the other two leave that field empty.
            for (int k = 0; k < 3; ++k) {
                const int column = (b + k) % columns;
                xml += QStringLiteral(
                               "<PARAMX><PX_PK>X%1</PX_PK><PX_BaseCode_FK>%2</PX_BaseCode_FK>"
                               "<PX_Param_FK>PA%3</PX_Param_FK><PX_Column_ID>OBS_Column%4"
                               "</PX_Column_ID><PX_RangeFrom>0</PX_RangeFrom><PX_RangeTo>"
                               "360</PX_RangeTo><PX_Mandatory>false</PX_Mandatory>"
                               "<PX_ListClass_ID>%5</PX_ListClass_ID></PARAMX>\n")
                               .arg(extension++)
                               .arg(bc)
                               .arg((b * 3 + k) % parameters)
                               .arg(column)
                               .arg(k == 2 ? QStringLiteral("LC_%1").arg(b % 4) : QString());
            }
        }
    }
    xml += QStringLiteral("</KTCAT>\n");
    // WriteOnly replaces an existing file, but the folder has to exist already. The destructor
    // flushes and closes the file on return, so the caller can read it at once.
    QFile out(file);
    out.open(QIODevice::WriteOnly);
    out.write(xml.toUtf8());
    return file;
}

} // namespace BenchCatalog
