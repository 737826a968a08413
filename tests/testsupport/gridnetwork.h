/*
 * Builds one SQL script as text: an update of the existing project, a job, then one multi-row
 * INSERT per table for nodes, sections, inspections and observations. Value tuples are gathered in
 * lists and joined with commas. Rows refer to each other by generated keys such as n3, s3, i3 and
 * o3_0, and the rows referred to are inserted first. The text depends on the three counts alone,
 * so equal counts give equal networks.
 */
#pragma once

#include <QString>
#include <QStringList>

namespace TestSupport {

// The rows of a large 3D network for the sqlite3 tool, shared by the 3D tests and benchmarks:
// nodes n0..n(N-1) on a grid of 20 m, 40 a row, in UTM 32N; section k from node k to the next (a
// ring), one positioned inspection each, and a number of observations along each.
inline QString gridNetworkRows(int nodeCount, int sectionCount, int observationsPerSection)
{
    QString rows = QStringLiteral("UPDATE PROJECT SET PRJ_Type = 'PRO3D';"
                                  "INSERT INTO JOB (JOB_PK, JOB_Key, JOB_Type, JOB_SortOrder) "
                                  "VALUES ('job', 'Job', 'TVI', 1);");
    // Node 45 is in column 5 of row 1: x is 500000 + 5 * 20 = 500100, y is 5700000 + 1 * 20 =
    // 5700020.
    const auto x = [](int node) {
        return 500000 + (node % 40) * 20;
    };
    const auto y = [](int node) {
        return 5700000 + (node / 40) * 20;
    };
    QStringList values;
    for (int n = 0; n < nodeCount; ++n)
        values << QStringLiteral("('n%1', (SELECT PRJ_PK FROM PROJECT), 'NOD', 'N%1', %1, "
                                 "'POINT ZM (%2 %3 100 8)')")
                          .arg(n)
                          .arg(x(n))
                          .arg(y(n));
    rows += QStringLiteral("INSERT INTO NODE (OBJ_PK, OBJ_Project_FK, OBJ_Type, OBJ_Key, "
                           "OBJ_SortOrder, OBJ_Shape_WKT) VALUES ")
            + values.join(QLatin1Char(',')) + QLatin1Char(';');
    // The list is reused for the sections; node rows left in it would end up in the SECTION
    // insert.
    values.clear();
    QStringList inspections;
    QStringList observations;
    for (int s = 0; s < sectionCount; ++s) {
        const int from = s % nodeCount;
        // The modulo closes the ring: with 100 nodes, section 99 runs from n99 to n0 and section
        // 100 starts over at n0. It needs a nodeCount above 0.
        const int to = (s + 1) % nodeCount;
        values << QStringLiteral("('s%1', (SELECT PRJ_PK FROM PROJECT), 'SEC', 'S%1', %1, 'n%2', "
                                 "'n%3', 300)")
                          .arg(s)
                          .arg(from)
                          .arg(to);
        inspections << QStringLiteral("('i%1', 's%1', 'SEC', 1, 1, 'LINESTRING ZM (%2 %3 99 132, "
                                      "%4 %5 99 0)')")
                               .arg(s)
                               .arg(x(from))
                               .arg(y(from))
                               .arg(x(to))
                               .arg(y(to));
        // Observation 12 lies at 1.5 * 13 = 19.5 with clock position 12 % 12 + 1 = 1, so positions
        // stay within 1 to 12.
        for (int o = 0; o < observationsPerSection; ++o)
            observations << QStringLiteral("('o%1_%2', 'i%1', %3, %4, %5)")
                                    .arg(s)
                                    .arg(o)
                                    .arg(o + 1)
                                    .arg(1.5 * (o + 1))
                                    .arg(o % 12 + 1);
    }
    // An INSERT without any value tuple is a syntax error, so empty tables get no statement.
    if (sectionCount <= 0)
        return rows;
    rows += QStringLiteral("INSERT INTO SECTION (OBJ_PK, OBJ_Project_FK, OBJ_Type, OBJ_Key, "
                           "OBJ_SortOrder, OBJ_FromNode_REF, OBJ_ToNode_REF, OBJ_Size1) VALUES ")
            + values.join(QLatin1Char(',')) + QLatin1Char(';');
    rows += QStringLiteral("INSERT INTO SECINSP (INS_PK, INS_Section_FK, INS_Type, "
                           "INS_SortOrder, INS_InspectionDir, INS_Shape_WKT) VALUES ")
            + inspections.join(QLatin1Char(',')) + QLatin1Char(';');
    if (observations.isEmpty())
        return rows;
    rows += QStringLiteral("INSERT INTO SECOBS (OBS_PK, OBS_Inspection_FK, OBS_SortOrder, "
                           "OBS_Distance, OBS_ClockPos1) VALUES ")
            + observations.join(QLatin1Char(',')) + QLatin1Char(';');
    return rows;
}

} // namespace TestSupport
