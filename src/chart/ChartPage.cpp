#include "chart/ChartPage.h"

#include <QLabel>
#include <QVBoxLayout>

ChartPage::ChartPage(frmFinal &chart, ChartSlot slot)
    : QWidget(nullptr), m_chart(chart), m_slot(slot)
{
}

PlaceholderPage::PlaceholderPage(frmFinal &chart, ChartSlot slot)
    : ChartPage(chart, slot)
{
    setObjectName(QStringLiteral("placeholder_%1").arg(int(slot)));
    auto *layout = new QVBoxLayout(this);
    layout->addStretch(1);
}
