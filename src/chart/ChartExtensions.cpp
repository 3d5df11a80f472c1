/*
 * Holds the program's one chart record, built on first use, and binds F10 to the ICD check when a
 * search component exists.
 */
#include "chart/ChartExtensions.h"

#include "services/ProgramState.h"
#include "wider/ICDCodeSearch.h"

ChartExtensions &chartExtensions()
{
    static ChartExtensions extensions;
    return extensions;
}

void registerICDCheck(ChartExtensions &chart)
{
    chart.keys.insert(Qt::Key_F10, [](ChartContext &) {
        if (ICDCodeSearch *icd = session().ICDSearch)
            icd->ValidateICDCode();
    });
}
