#include "chart/ChartPage.h"

#include "platform/ui/UnsavedEntries.h"

#include <QVBoxLayout>

ChartPage::ChartPage(ChartContext &chart, ChartSlot slot, QWidget *parent)
    : QWidget(parent), m_chart(chart), m_slot(slot)
{
}

bool ChartPage::mayReload() const
{
    return !loadDropsEntries() || ui::confirmDiscard();
}

PlaceholderPage::PlaceholderPage(ChartContext &chart, ChartSlot slot)
    : ChartPage(chart, slot)
{
    setObjectName(QStringLiteral("placeholder_%1").arg(int(slot)));
    auto *layout = new QVBoxLayout(this);
    layout->addStretch(1);
}
