#pragma once

#include "chartengine.h"

#include <QByteArray>
#include <QString>

class CurveData;

// The main window's hidden process chart: the temperature curve against the
// left axis and the conductivity curve against the right one, over the time
// of the run along the bottom. The log reader's curves fill it; the batch
// report takes it as a picture.
class ProcessChart
{
public:
    // The chart's size on the form and the height its picture is set to.
    static constexpr int Width = 450;
    static constexpr int Height = 186;
    static constexpr int PictureHeight = 150;

    enum SeriesIndex
    {
        TemperatureSeries = 0,
        ConductivitySeries = 1
    };

    ProcessChart();

    ChartEngine &engine() { return m_engine; }
    const ChartEngine &engine() const { return m_engine; }

    // Takes the points of both curves and whether the conductivity curve is
    // shown.
    void setCurves(const CurveData &curves);
    void clearCurves();

    QString temperatureTitle() const;
    void setTemperatureTitle(const QString &title);
    QString conductivityTitle() const;
    void setConductivityTitle(const QString &title);
    QString timeTitle() const;
    void setTimeTitle(const QString &title);

    // The titles of the form, which hold until the first language switch.
    static QString formTemperatureTitle();
    static QString formConductivityTitle();
    static QString formTimeTitle();
    // A language switch titles the axes with the translated words and fixed
    // unit suffixes; the time unit differs from the form's ("[min]" for "[Min.]").
    void setTranslatedTitles(const QString &temperature, const QString &conductivity, const QString &time);

    // The chart as the batch report receives it: the whole chart as an SVG
    // picture whose height is set to `height`, the width kept.
    QByteArray picture(int height = PictureHeight) const { return m_engine.picture(height); }

private:
    ChartEngine m_engine;
};
