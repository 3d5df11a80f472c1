#include "chart/ChartExtensions.h"

ChartExtensions &chartExtensions()
{
    static ChartExtensions extensions;
    return extensions;
}
