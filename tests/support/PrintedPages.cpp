#include "support/PrintedPages.h"

#include "platform/report/PagedDocument.h"

#include <QPainter>
#include <QTextItem>

#include <climits>

namespace testsupport {

LetterPages::LetterPages()
{
    device.setPageSize(QPageSize(QPageSize::Letter));
    device.setResolution(300);
}

void TextRecorder::drawTextItem(const QPointF &at, const QTextItem &item)
{
    texts << item.text();
    places << at;
}

QStringList RecordingDevice::take()
{
    QStringList texts = m_engine.texts;
    m_engine.texts.clear();
    m_engine.places.clear();
    return texts;
}

QList<QPointF> RecordingDevice::takePlaces()
{
    QList<QPointF> places = m_engine.places;
    m_engine.places.clear();
    return places;
}

int RecordingDevice::metric(PaintDeviceMetric metric) const
{
    switch (metric) {
    case PdmWidth: return m_like.width();
    case PdmHeight: return m_like.height();
    case PdmDpiX: case PdmPhysicalDpiX: return m_like.logicalDpiX();
    case PdmDpiY: case PdmPhysicalDpiY: return m_like.logicalDpiY();
    case PdmWidthMM: return m_like.widthMM();
    case PdmHeightMM: return m_like.heightMM();
    case PdmDepth: return 32;
    case PdmNumColors: return INT_MAX;
    case PdmDevicePixelRatio: return 1;
    case PdmDevicePixelRatioScaled: return int(devicePixelRatioFScale());
    default: return QPaintDevice::metric(metric);
    }
}

QList<PrintedText> printedTexts(const report::PagedDocument &pages, const QPagedPaintDevice &device)
{
    QList<PrintedText> printed;
    RecordingDevice recorder(device);
    for (int page = 1; page <= pages.pageCount(); ++page) {
        QPainter painter(&recorder);
        pages.paintPage(&painter, page);
        painter.end();
        const QList<QPointF> places = recorder.takePlaces();
        const QStringList texts = recorder.take();
        for (int i = 0; i < texts.size(); ++i)
            printed << PrintedText{page, places.value(i), texts[i]};
    }
    return printed;
}

} // namespace testsupport
